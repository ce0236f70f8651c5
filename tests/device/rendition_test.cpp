// Every device action draws on copies: the rendition that the caller passes comes back as it went in.

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <korvo/korvo.h>

#include "support/image_device.h"

namespace korvo::test {
namespace {

using enum KT_Action;

constexpr KT_RGB32 red(255, 0, 0), green(0, 255, 0), blue(0, 0, 255);

/// What an action could change in a rendition without copying it first.
struct Snapshot {
  // Keeps the addresses of the records as well as samples of their contents. A record replaced by
  // a copy shows as a new address even when the copy is equal, and one written in place shows as a
  // new change id or in the fields sampled here.
  explicit Snapshot(const KT_Rendition& rendition)
      : net(&rendition.net()),
        records{&rendition.transform(), &rendition.color(),           &rendition.line(), &rendition.face(),
                &rendition.marker(),    &rendition.text_attributes(), &rendition.misc()},
        // The transform record renews its change id when it fills a cache, so only its contents are compared.
        change_ids{rendition.color().change_id(),
                   rendition.line().change_id(),
                   rendition.face().change_id(),
                   rendition.marker().change_id(),
                   rendition.text_attributes().change_id(),
                   rendition.misc().change_id()},
        front(rendition.color().front_color.rgb),
        hard_clip(rendition.hard_clip()),
        complex_clip(rendition.transform().complex_clip.data()),
        fields{rendition.line().pattern,  rendition.line().weight,        rendition.face().pattern,
               rendition.face().z_offset, rendition.misc().pattern_flags, rendition.marker().symbol} {}

  // Compares member by member, so the pointers compare by address: a clip with the same corners in
  // another block counts as a change.
  bool operator==(const Snapshot&) const = default;

  const void* net;
  std::vector<const void*> records;
  std::vector<std::uint32_t> change_ids;
  KT_RGB32 front;
  KT_Int_Rectangle hard_clip;
  const void* complex_clip;
  // Plain numbers that tell of a write which leaves the change id alone.
  std::vector<int> fields;
};

using Draw = std::function<void(Image_Device&, const KT_Rendition*)>;

// Lists the actions as a name for the failure message and a call with fixed arguments. The arrays
// are static because the lambdas use them without capturing, after this function has returned. DC
// actions take float points and DCI ones integer points, with the same coordinates.
std::vector<std::pair<std::string, Draw>> device_actions() {
  // Four points give strips of two triangles or lines of three segments, each point with its own
  // depth.
  static const KT_Point f[] = {{10, 10, 5}, {60, 15, 9}, {30, 70, 2}, {80, 80, 4}};
  static const KT_DCI_Point i[] = {{10, 10, 5}, {60, 15, 9}, {30, 70, 2}, {80, 80, 4}};
  static const KT_RGB32 colors[] = {red, green, blue, red};
  static const KT_Vector normals[] = {{0, 0, 1}, {0, 1, 0}, {1, 0, 0}, {0, 0, 1}};
  static const KT_Parameter parameters[] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}};
  static const KT_Point radii(20, 12, 0);
  // Six pixels make two rows of three: the DCI image runs from column 10 to 12 and from row 21
  // down to 20, with 3 * 4 = 12 bytes a row.
  static const KT_RGB32 row[] = {red, green, blue, red, green, blue};
  static const KT_Point row_end(12, 20, 0);
  static const KT_DCI_Point row_end_i(12, 20, 0);
  static const KT_Packing packing;
  return {
      {"DC polytriangle", [](Image_Device& d, auto r) { d.action<Draw_DC_Polytriangle>()(r, 4, f); }},
      {"DCI polytriangle", [](Image_Device& d, auto r) { d.action<Draw_DCI_Polytriangle>()(r, 4, i); }},
      {"DC colorized polytriangle",
       [](Image_Device& d, auto r) { d.action<Draw_DC_Colorized_Polytriangle>()(r, 4, f, colors, false); }},
      {"DCI colorized polytriangle",
       [](Image_Device& d, auto r) { d.action<Draw_DCI_Colorized_Polytriangle>()(r, 4, i, colors, true); }},
      {"DC Gouraud polytriangle",
       [](Image_Device& d, auto r) { d.action<Draw_DC_Gouraud_Polytriangle>()(r, 4, f, colors); }},
      {"DCI Gouraud polytriangle",
       [](Image_Device& d, auto r) { d.action<Draw_DCI_Gouraud_Polytriangle>()(r, 4, i, colors); }},
      {"DC Phong polytriangle",
       [](Image_Device& d, auto r) {
         // The DC form gets colors here and the DCI form below gets none, so the pair tries the
         // action with and without the optional array. The textured pair and the Phong polylines
         // do the same.
         d.action<Draw_DC_Phong_Polytriangle>()(r, 4, f, normals, colors, nullptr, nullptr);
       }},
      {"DCI Phong polytriangle",
       [](Image_Device& d, auto r) {
         d.action<Draw_DCI_Phong_Polytriangle>()(r, 4, i, normals, nullptr, nullptr, nullptr);
       }},
      {"DC textured polytriangle",
       [](Image_Device& d, auto r) {
         d.action<Draw_DC_Textured_Polytriangle>()(r, 4, f, colors, parameters, 1, nullptr, normals);
       }},
      {"DCI textured polytriangle",
       [](Image_Device& d, auto r) {
         d.action<Draw_DCI_Textured_Polytriangle>()(r, 4, i, nullptr, parameters, 1, nullptr, nullptr);
       }},
      {"DC polyline", [](Image_Device& d, auto r) { d.action<Draw_DC_Polyline>()(r, 4, f); }},
      {"DCI polyline", [](Image_Device& d, auto r) { d.action<Draw_DCI_Polyline>()(r, 4, i); }},
      {"DC colorized polyline",
       [](Image_Device& d, auto r) { d.action<Draw_DC_Colorized_Polyline>()(r, 4, f, colors, false); }},
      {"DCI colorized polyline",
       [](Image_Device& d, auto r) { d.action<Draw_DCI_Colorized_Polyline>()(r, 4, i, colors, true); }},
      {"DC Gouraud polyline", [](Image_Device& d, auto r) { d.action<Draw_DC_Gouraud_Polyline>()(r, 4, f, colors); }},
      {"DCI Gouraud polyline", [](Image_Device& d, auto r) { d.action<Draw_DCI_Gouraud_Polyline>()(r, 4, i, colors); }},
      {"DC Phong polyline",
       [](Image_Device& d, auto r) { d.action<Draw_DC_Phong_Polyline>()(r, 4, f, normals, colors, f, nullptr); }},
      {"DCI Phong polyline",
       [](Image_Device& d, auto r) {
         d.action<Draw_DCI_Phong_Polyline>()(r, 4, i, normals, nullptr, nullptr, nullptr);
       }},
      {"DC polymarker", [](Image_Device& d, auto r) { d.action<Draw_DC_Polymarker>()(r, 4, f); }},
      {"DCI colorized polymarker",
       [](Image_Device& d, auto r) { d.action<Draw_DCI_Colorized_Polymarker>()(r, 4, i, colors, false); }},
      {"DC polygon", [](Image_Device& d, auto r) { d.action<Draw_DC_Polygon>()(r, 4, f, &red); }},
      {"DCI polygon", [](Image_Device& d, auto r) { d.action<Draw_DCI_Polygon>()(r, 4, i, nullptr); }},
      {"DC ellipse",
       [](Image_Device& d, auto r) { d.action<Draw_DC_Ellipse>()(r, &f[2], &radii, 0, 6.283, 0.3, &green); }},
      {"DCI ellipse",
       [](Image_Device& d, auto r) {
         const KT_DCI_Point axes(20, 12, 0);
         d.action<Draw_DCI_Ellipse>()(r, &i[2], &axes, 0.5, 4, 0, nullptr);
       }},
      {"DC elliptical arc",
       [](Image_Device& d, auto r) { d.action<Draw_DC_Elliptical_Arc>()(r, &f[2], &radii, 0.5, 4, 0.2, &blue); }},
      {"DC dot", [](Image_Device& d, auto r) { d.action<Draw_DC_Dot>()(r, &f[1], nullptr); }},
      {"DCI RGB32 image",
       [](Image_Device& d, auto r) {
         const KT_DCI_Point start(10, 21, 3);
         d.action<Draw_DCI_RGB32_Image>()(r, &start, &row_end_i, 12, row, 256, &packing);
       }},
      {"DC RGB32 image",
       [](Image_Device& d, auto r) {
         const KT_Point start(10, 21, 3);
         d.action<Draw_DC_RGB32_Image>()(r, &start, &row_end, 12, row, 256, &packing);
       }},
  };
}

struct Setting {
  const char* name;
  std::function<void(KT_Rendition&)> apply;
};

std::vector<Setting> settings() {
  // The corners live on this call's stack, so the contour set has to copy them to outlast it.
  const auto clip = [](KT_Rendition& r) {
    const KT_Point corners[] = {{0, 0, 0}, {50, 0, 0}, {50, 90, 0}, {0, 90, 0}};
    r.set_complex_clip(KT_Contour_Set(4, corners, /*copy=*/true));
  };
  // The line's ends are round and its dashes' ends square, so drawing cannot treat the two alike.
  const auto wide_dashes = [](KT_Rendition& r) {
    KT_Line_Data& line = r.writable_line();
    line.weight = 7;
    line.pattern = 1;
    line.start_cap = line.end_cap = KT_Line_Cap::round;
    line.dash_start_cap = line.dash_end_cap = KT_Line_Cap::square;
    line.join = KT_Line_Join::round;
  };
  // The line set is local and gets copied, while its dash lengths are static and stay valid
  // however deep that copy goes. The code selects hatching and the pattern supplies the lines.
  const auto hatch = [](KT_Rendition& r) {
    static const float dashes[] = {3, 2};
    const KT_Parallel_Line_Set lines(0, 0, 0.7f, 4, 1, 2, dashes);
    r.set_face_pattern(KT_Face_Pattern::hatch);
    r.writable_face().hatch_pattern = KT_Hatch_Pattern(1, &lines, /*copy=*/true);
  };
  return {
      {"default", [](KT_Rendition&) {}},
      {"complex clip", clip},
      {"wide dashes with opaque gaps and a face pattern",
       [=](KT_Rendition& r) {
         wide_dashes(r);
         r.writable_misc().pattern_flags = KT_Pattern_Flags::opaque;
         r.set_face_pattern(70);
         // Gives values to z_offset and, below, the marker symbol, two of the fields that Snapshot
         // samples.
         r.writable_face().z_offset = 7;
         r.writable_marker().symbol = 9;
       }},
      {"thin dashes, a transparent face pattern and a complex clip",
       [=](KT_Rendition& r) {
         r.writable_line().pattern = 3;
         r.set_face_pattern(69);
         // Lets the lines take the face pattern as well, so the polylines meet pattern, dashes
         // and, with the last step, the clip together.
         r.writable_line().use_face_pattern = true;
         r.writable_marker().symbol = 3;
         clip(r);
       }},
      {"hatch over a solid fill",
       [=](KT_Rendition& r) {
         hatch(r);
         r.writable_misc().pattern_flags = KT_Pattern_Flags::opaque;
         wide_dashes(r);
         r.writable_line().use_face_pattern = true;
       }},
      {"inverted hatch under a complex clip",
       [=](KT_Rendition& r) {
         hatch(r);
         // The inverted flag joins the opaque one here, in the only setting that has it.
         r.writable_misc().pattern_flags = KT_Pattern_Flags::opaque | KT_Pattern_Flags::inverted;
         clip(r);
       }},
  };
}

TEST(Device_Actions, LeaveTheCallersRenditionAsItWas) {
  for (const KT_Color_System system : {KT_Color_System::Direct, KT_Color_System::Gray}) {
    Image_Device device(100, 100, system);
    device.allow_strays();
    for (const Setting& setting : settings()) {
      // A rendition serves one setting and all of its actions. It is not renewed between actions,
      // since an action that keeps the contract leaves it fit for the next.
      KT_Rendition rendition(&device);
      setting.apply(rendition);
      for (const auto& [name, draw] : device_actions()) {
        // Taken anew before each action, so a change is blamed on the action that made it and does
        // not fail all those after it.
        const Snapshot before(rendition);
        draw(device, &rendition);
        EXPECT_EQ(Snapshot(rendition), before) << name << ", " << setting.name;
      }
      // Without this check the test would also pass if nothing were drawn. It covers a setting as
      // a whole and not each action, and the clearing below stops one setting's drawing from
      // counting for the next.
      EXPECT_FALSE(device.drawn().empty()) << setting.name;
      device.clear();
    }
  }
}

}  // namespace
}  // namespace korvo::test
