// Building a rendition, and the setters of its colours and attributes.

#include <utility>

#include <korvo/renderer/renderer.h>
#include <korvo/renderer/rendition.h>

KT_Color_Data::KT_Color_Data() : front_material(KT_Basic_Material()), back_material(front_material) {}

KT_Net_Data::KT_Net_Data(const KT_Renderer_Data* renderer)
    : transform(korvo::make_object<KT_Transform_Data>(renderer)),
      color(korvo::make_object<KT_Color_Data>()),
      line(korvo::make_object<KT_Line_Data>()),
      face(korvo::make_object<KT_Face_Data>()),
      marker(korvo::make_object<KT_Marker_Data>()),
      text_attributes(korvo::make_object<KT_Text_Attribute_Data>()),
      misc(korvo::make_object<KT_Misc_Data>()) {}

KT_Rendition::KT_Rendition(const KT_Renderer_Data* renderer) : net_(korvo::make_object<KT_Net_Data>(renderer)) {
  set_color(KT_Color_Data::black.rgb);
  set_contrast_color(KT_Color_Data::white.rgb);
  set_background_color(KT_Color_Data::white.rgb);
}

KT_Rendition::KT_Rendition(const KT_Renderer& renderer) : KT_Rendition(renderer.data()) {}

void KT_Rendition::set_color(const KT_RGB32& rgb, bool in_place, bool exact) {
  KT_Color_Data& colors = writable_color(in_place);
  colors.front_color.set_rgb(rgb, transform().renderer, exact);
  colors.back_color = colors.front_color;
}

void KT_Rendition::set_color(const KT_RGB32& rgb, int index, bool in_place) {
  KT_Color_Data& colors = writable_color(in_place);
  colors.front_color.set_rgb(rgb, index, transform().renderer);
  colors.back_color = colors.front_color;
}

void KT_Rendition::set_color_index(int index, bool in_place) {
  KT_Color_Data& colors = writable_color(in_place);
  colors.front_color.set_index(index, transform().renderer);
  colors.back_color = colors.front_color;
}

void KT_Rendition::set_front_color(const KT_RGB32& rgb, bool in_place) {
  writable_color(in_place).front_color.set_rgb(rgb, transform().renderer);
}

void KT_Rendition::set_front_color(const KT_RGB32& rgb, int index, bool in_place) {
  writable_color(in_place).front_color.set_rgb(rgb, index, transform().renderer);
}

void KT_Rendition::set_front_color_index(int index, bool in_place) {
  writable_color(in_place).front_color.set_index(index, transform().renderer);
}

void KT_Rendition::set_back_color(const KT_RGB32& rgb, bool in_place) {
  writable_color(in_place).back_color.set_rgb(rgb, transform().renderer);
}

void KT_Rendition::set_back_color(const KT_RGB32& rgb, int index, bool in_place) {
  writable_color(in_place).back_color.set_rgb(rgb, index, transform().renderer);
}

void KT_Rendition::set_back_color_index(int index, bool in_place) {
  writable_color(in_place).back_color.set_index(index, transform().renderer);
}

void KT_Rendition::set_contrast_color(const KT_RGB32& rgb, bool in_place) {
  writable_color(in_place).contrast_color.set_rgb(rgb, transform().renderer);
}

void KT_Rendition::set_contrast_color(const KT_RGB32& rgb, int index, bool in_place) {
  writable_color(in_place).contrast_color.set_rgb(rgb, index, transform().renderer);
}

void KT_Rendition::set_contrast_color_index(int index, bool in_place) {
  writable_color(in_place).contrast_color.set_index(index, transform().renderer);
}

void KT_Rendition::set_background_color(const KT_RGB32& rgb, bool in_place) {
  writable_color(in_place).background_color.set_rgb(rgb, transform().renderer);
}

void KT_Rendition::set_background_color(const KT_RGB32& rgb, int index, bool in_place) {
  writable_color(in_place).background_color.set_rgb(rgb, index, transform().renderer);
}

void KT_Rendition::set_background_color_index(int index, bool in_place) {
  writable_color(in_place).background_color.set_index(index, transform().renderer);
}

void KT_Rendition::set_material(const KT_Material& material, bool in_place) {
  KT_Color_Data& colors = writable_color(in_place);
  colors.front_material = colors.back_material = material;
}

void KT_Rendition::swap_backface_color() {
  KT_Color_Data& colors = writable_color();
  std::swap(colors.front_color, colors.back_color);
  std::swap(colors.front_material, colors.back_material);
}

void KT_Rendition::swap_contrast_color() {
  KT_Color_Data& colors = writable_color();
  std::swap(colors.front_color, colors.contrast_color);
}

void KT_Rendition::clear_light_set(bool in_place) {
  writable_color(in_place).light_set = {};
}

void KT_Rendition::clear_cutting_planes(bool in_place) {
  writable_misc(in_place).cutting_planes = {};
}

void KT_Rendition::set_face_pattern(int code, bool in_place) {
  if (face().pattern == code) return;
  KT_Face_Data& record = writable_face(in_place);
  record.pattern = code;
  record.user_pattern = {};
  record.hatch_pattern = {};
  record.fill_shape = {};
}

void KT_Rendition::set_line_pattern(int code, bool in_place) {
  if (line().pattern == code) return;
  KT_Line_Data& record = writable_line(in_place);
  record.pattern = code;
  record.dash_pattern = {};
  record.shape = {};
}

void KT_Rendition::set_advanced_options(const KT_Advanced_Options& options, bool in_place) {
  if (misc().advanced_options != options) writable_misc(in_place).advanced_options = options;
}

void KT_Rendition::use_plain_form(int weight) {
  if (line().pattern != KT_Line_Pattern::solid || line().weight != weight) {
    KT_Line_Data& record = writable_line();
    record.pattern = KT_Line_Pattern::solid;
    record.weight = weight;
  }
  if (face().z_offset != 0) writable_face().z_offset = 0;

  if (line().use_face_pattern) return;
  if (face().pattern != KT_Face_Pattern::solid) writable_face().pattern = KT_Face_Pattern::solid;
  if (misc().pattern_flags != 0) writable_misc().pattern_flags = 0;
}
