/*
 * Fills in the record of one loaded module, cutting an overlong name or path so that each array's
 * last element stays unwritten.
 */
#include <string_view>

#include <korvo/core/dynamic_load.h>

DLL_Info::DLL_Info(const wchar_t* module_name, const wchar_t* full_path, void* module_handle, bool may_unload)
    : module(module_handle), unloadable(may_unload) {
  std::wstring_view(module_name).copy(name, name_capacity - 1);
  std::wstring_view(full_path).copy(path, path_capacity - 1);
}

System_Info::System_Info() : KT_PtrList(true) {}

System_Info::~System_Info() = default;
