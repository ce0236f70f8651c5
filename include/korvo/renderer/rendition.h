#pragma once

#include <cstddef>

#include <korvo/core/object.h>
#include <korvo/core/pointer.h>
#include <korvo/math/clip.h>
#include <korvo/platform/api.h>
#include <korvo/renderer/attributes.h>
#include <korvo/renderer/clip_region.h>
#include <korvo/renderer/transform_data.h>

class KT_Renderer;
class KT_Renderer_Data;

/// The seven records of a rendition, all of which are always present. A copy shares them.
struct KORVO_API KT_Net_Data : korvo::Cloneable<KT_Net_Data> {
  /// Default records for `renderer`, which may be null.
  explicit KT_Net_Data(const KT_Renderer_Data* renderer);

  KT_Pointer<KT_Transform_Data> transform;
  KT_Pointer<KT_Color_Data> color;
  KT_Pointer<KT_Line_Data> line;
  KT_Pointer<KT_Face_Data> face;
  KT_Pointer<KT_Marker_Data> marker;
  KT_Pointer<KT_Text_Attribute_Data> text_attributes;
  KT_Pointer<KT_Misc_Data> misc;
};

/// The drawing state that goes with every action: transform, clips, colours and attributes.
///
/// Copying a rendition shares its records, and a change copies only the record that it touches. With `in_place`
/// nothing is copied, so every rendition that shares the record sees the change. Actions never change the rendition
/// that they are given. A rendition does not keep its renderer alive.
class KORVO_API KT_Rendition {
public:
  /// The default state for drawing on `renderer`, by the options that it has in force. It may be null.
  explicit KT_Rendition(const KT_Renderer_Data* renderer);
  explicit KT_Rendition(const KT_Renderer& renderer);

  // There is no move, which would leave a rendition without records.
  KT_Rendition(const KT_Rendition&) = default;
  KT_Rendition& operator=(const KT_Rendition&) = default;

  /// \name Reading
  /// A reference is good until the rendition is next changed.
  /// \{
  const KT_Net_Data& net() const { return *net_; }
  const KT_Transform_Data& transform() const { return *net_->transform; }
  const KT_Color_Data& color() const { return *net_->color; }
  const KT_Line_Data& line() const { return *net_->line; }
  const KT_Face_Data& face() const { return *net_->face; }
  const KT_Marker_Data& marker() const { return *net_->marker; }
  const KT_Text_Attribute_Data& text_attributes() const { return *net_->text_attributes; }
  const KT_Misc_Data& misc() const { return *net_->misc; }

  const KT_Camera& camera() const { return transform().camera; }
  const KT_Matrix& modelling_matrix() const { return transform().modelling_matrix; }
  const KT_Matrix& viewing_matrix() const { return transform().viewing_matrix; }
  KT_Handedness handedness() const { return transform().handedness; }
  const KT_Int_Rectangle& hard_clip() const { return transform().hard_clip; }
  const KT_Light_Set& light_set() const { return color().light_set; }
  const KT_Material& front_material() const { return color().front_material; }

  /// Modelling, viewing and projection, without the mirror or the screen matrix. Built on first use.
  const KT_Matrix& object_to_projected() const;
  /// The complex clip as `KD_Shift_Contour_Set` moves it by the viewport's origin. Built on first use.
  const KT_Contour_Set& shifted_complex_clip() const;
  /// \}

  /// \name Changing a record directly
  /// Each makes its record writable. Use the reference at once: it must not be written through after the rendition
  /// has been copied. Of the transform record only `has_z_buffer` is safe to change this way.
  /// \{
  KT_Transform_Data& writable_transform(bool in_place = false) { return writable(&KT_Net_Data::transform, in_place); }
  KT_Color_Data& writable_color(bool in_place = false) { return writable(&KT_Net_Data::color, in_place); }
  KT_Line_Data& writable_line(bool in_place = false) { return writable(&KT_Net_Data::line, in_place); }
  KT_Face_Data& writable_face(bool in_place = false) { return writable(&KT_Net_Data::face, in_place); }
  KT_Marker_Data& writable_marker(bool in_place = false) { return writable(&KT_Net_Data::marker, in_place); }
  KT_Text_Attribute_Data& writable_text_attributes(bool in_place = false) {
    return writable(&KT_Net_Data::text_attributes, in_place);
  }
  KT_Misc_Data& writable_misc(bool in_place = false) { return writable(&KT_Net_Data::misc, in_place); }
  /// \}

  /// \name Colours
  /// The forms are those of `KT_Driver_Color`: a colour to be looked up in the renderer's palette, a colour with its
  /// palette index, or an index alone. A later change of the palette does not reach a colour that is already set.
  /// `set_color` and `set_color_index` set both the front and the back colour.
  /// \{
  void set_color(const KT_RGB32& rgb, bool in_place = false, bool exact = false);
  void set_color(const KT_RGB32& rgb, int index, bool in_place = false);
  void set_color_index(int index, bool in_place = false);
  void set_front_color(const KT_RGB32& rgb, bool in_place = false);
  void set_front_color(const KT_RGB32& rgb, int index, bool in_place = false);
  void set_front_color_index(int index, bool in_place = false);
  void set_back_color(const KT_RGB32& rgb, bool in_place = false);
  void set_back_color(const KT_RGB32& rgb, int index, bool in_place = false);
  void set_back_color_index(int index, bool in_place = false);
  void set_contrast_color(const KT_RGB32& rgb, bool in_place = false);
  void set_contrast_color(const KT_RGB32& rgb, int index, bool in_place = false);
  void set_contrast_color_index(int index, bool in_place = false);
  void set_background_color(const KT_RGB32& rgb, bool in_place = false);
  void set_background_color(const KT_RGB32& rgb, int index, bool in_place = false);
  void set_background_color_index(int index, bool in_place = false);
  /// \}

  /// \name Attributes
  /// \{
  /// Sets both the front and the back material.
  void set_material(const KT_Material& material, bool in_place = false);
  /// Exchanges the front and back colours, and the front and back materials.
  void swap_backface_color();
  /// Exchanges the front and contrast colours.
  void swap_contrast_color();
  void clear_light_set(bool in_place = false);
  void clear_cutting_planes(bool in_place = false);
  /// A new code also drops the user pattern, the hatch pattern and the fill shape; the same code changes nothing.
  void set_face_pattern(int code, bool in_place = false);
  /// A new code also drops the dash pattern and the line shape; the same code changes nothing.
  void set_line_pattern(int code, bool in_place = false);
  void set_advanced_options(const KT_Advanced_Options& options, bool in_place = false);
  /// Prepares for drawing the pieces of another primitive: solid lines of `weight`, no z offset and, unless the line
  /// record has `use_face_pattern`, solid faces and no pattern flags. Records that already agree are not copied.
  void use_plain_form(int weight);
  /// \}

  /// \name Transform
  /// \{
  /// Does nothing for an empty handle, or for the present camera if it has not changed since it was set.
  void set_camera(const KT_Camera& camera, bool in_place = false);
  void set_modelling_matrix(const KT_Matrix& matrix, bool in_place = false);
  void set_viewport(const KT_Int_Rectangle& viewport, bool in_place = false);
  void set_handedness(const KT_Handedness& handedness, bool in_place = false);
  /// Moves to `renderer`, or rereads its options: the hard clip becomes its window, as does the viewport unless one
  /// has been set. Does nothing for null.
  void renew_renderer(const KT_Renderer_Data* renderer, bool in_place = false);
  /// \}

  /// \name Clipping
  /// Clamping moves each bound by itself, so a rectangle that misses its limits becomes a strip along their edge.
  /// \{
  /// Takes `rectangle`, clamped into the renderer's window.
  void set_hard_clip(const KT_Int_Rectangle& rectangle, bool in_place = false);
  void set_hard_clip_unrestricted(const KT_Int_Rectangle& rectangle, bool in_place = false);
  /// Clamps the present hard clip into `limits`.
  void restrict_hard_clip(const KT_Int_Rectangle& limits, bool in_place = false);
  /// Takes the renderer's window; does nothing when there is no renderer.
  void reset_hard_clip(bool in_place = false);
  /// Shares `region`, which is in device coordinates; one in double precision is copied to single.
  void set_complex_clip(const KT_Contour_Set& region, bool in_place = false);
  /// Removes the complex clip.
  void set_complex_clip(std::nullptr_t, bool in_place = false);
  /// The hard clip intersected with the complex clip, for drivers that clip by themselves. Built on first use.
  const KT_Contour_Set& hard_complex_clip() const;
  /// \}

protected:
  /// Rebuilds the transform record's hard complex clip, without copying the record.
  void validate_hard_complex_clip() const;

private:
  template <class Record>
  Record& writable(KT_Pointer<Record> KT_Net_Data::*record, bool in_place) {
    return *(net_.make_writable(in_place)->*record).make_writable(in_place);
  }

  /// The transform record with a fresh change id but never a copy, to have one of its caches filled.
  KT_Transform_Data& transform_for_caching() const;

  mutable KT_Pointer<KT_Net_Data> net_;
};

/// \name Transforming and classifying points
/// Takes `count` points from object to device coordinates and stores the w of each; `w` must be given. A point at or
/// behind the scaled w limit stays undivided and gets `KT_Clip::behind`; the others are classified against the hard
/// clip. `code_union`, unless null, receives the union of the codes.
/// \return The clip result, as from `KD_Clip`; `korvo::clip_undecided` when `codes` is null.
/// \{
KORVO_API int KD_Transform_And_Clip(const KT_Rendition* rendition, int count, const KT_Point* in, KT_Point* out,
                                    float* w, KT_Clip_Code* codes, KT_Clip_Code* code_union);
KORVO_API int KD_Transform_And_Clip(const KT_Rendition* rendition, int count, const KT_Point_D* in, KT_Point_D* out,
                                    float* w, KT_Clip_Code* codes, KT_Clip_Code* code_union);
KORVO_API int KD_Transform_And_Clip(const KT_Rendition* rendition, int count, const KT_Point_D* in, KT_Point* out,
                                    float* w, KT_Clip_Code* codes, KT_Clip_Code* code_union);
/// \}
