/*
 * Registers three pointer options in a table and keeps the returned pointers, so the setters write
 * to the entries without a search by name.
 */
#include <korvo/renderer/device_options.h>

namespace {

KT_Option* add_local_pointer(KT_Option_Table& table, const wchar_t* name) {
  // Local scope keeps the entry out of KT_Option_Table::inherit, which passes on global options
  // only.
  return table.add(KT_Option(name, KT_Option::Scope::Local, nullptr));
}

}  // namespace

KT_Device_Options::KT_Device_Options(KT_Option_Table& table)
    : window_id_(add_local_pointer(table, L"Window ID")),
      context_id_(add_local_pointer(table, L"Context ID")),
      colormap_id_(add_local_pointer(table, L"Colormap ID")) {}

void KT_Device_Options::set_window_id(const void* id) {
  window_id_->set(KT_Option_Value(id));
}

void KT_Device_Options::set_context_id(const void* id) {
  context_id_->set(KT_Option_Value(id));
}

void KT_Device_Options::set_colormap_id(const void* id) {
  colormap_id_->set(KT_Option_Value(id));
}
