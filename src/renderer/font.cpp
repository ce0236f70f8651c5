/*
 * Sets the names of a font, creating its data when the handle is still empty.
 */
#include <korvo/renderer/font.h>

void KT_Font::create_empty_data() {
  pointer_ = korvo::make_object<KT_Font_Data>(nullptr);
}

KT_Font_Data& KT_Font::data_to_name() {
  if (!pointer_) create_empty_data();
  return *pointer_.make_writable(/*modify_in_place=*/true);
}

void KT_Font::set_name(const wchar_t* name) {
  KT_Font_Data& font = data_to_name();
  font.name = KT_String(name);
  // Records that the name was given explicitly; set_full_name does not touch the mask.
  font.set_mask |= KT_Font_Data::name_set;
}

void KT_Font::set_full_name(const wchar_t* full_name) {
  data_to_name().full_name = KT_String(full_name);
}
