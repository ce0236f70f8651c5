// A ball bearing opened by cutting planes, with its edges, hatched sections, markers and labels.

#include <cmath>
#include <vector>

#include "support/scenery.h"

using namespace korvo::example;

namespace {

/// A corner of a ring's section: its distance from the axis, and its height.
struct Corner {
  float radius, height;
};
using Section = std::vector<Corner>;

// Both grooves are arcs of `ball_radius` about the same pitch circle that carries the balls, so a
// change to either value moves balls and rings together.
constexpr float pitch_radius = 3, ball_radius = 0.62f, half_width = 0.85f, chamfer = 0.12f;
constexpr int ball_count = 12, circle_steps = 120, groove_steps = 12;

// The axis is y. Angle 0 lies along +x and a quarter turn along +z, so {3, 0} at `turn / 4` lands
// at about (0, 0, 3).
KT_Point revolved(Corner corner, float angle) {
  return {corner.radius * std::cos(angle), corner.height, corner.radius * std::sin(angle)};
}

/// The section of the outer ring for `side` 1 and of the inner ring for -1. Its groove comes first.
Section ring_section(float side) {
  constexpr float groove_angle = 0.9f;
  Section section;
  for (int i = 0; i <= groove_steps; ++i) {
    // The angle runs from -0.9 to 0.9. Halfway, at i = 6, it is 0, and the groove is at its
    // deepest: radius 3.62 in the outer ring, 2.38 in the inner.
    const float angle = groove_angle * (2 * static_cast<float>(i) / groove_steps - 1);
    section.push_back({pitch_radius + side * ball_radius * std::cos(angle), ball_radius * std::sin(angle)});
  }
  // `land` is the radius at which the groove ends. `side` flips the signs, so one list serves both
  // rings: the back is at 4.2 or 1.8, and its chamfer starts at 4.08 or 1.92. The last corner
  // joins the first without being repeated.
  const float land = section.back().radius, back = pitch_radius + side * 1.2f;
  section.insert(section.end(), {{land, half_width},
                                 {back - side * chamfer, half_width},
                                 {back, half_width - chamfer},
                                 {back, chamfer - half_width},
                                 {back - side * chamfer, -half_width},
                                 {land, -half_width}});
  return section;
}

void draw_polyline(const Canvas& canvas, KT_Rendition rendition, const std::vector<KT_Point>& points) {
  rendition.set_color(colors::ink);
  const KT_Polyline line(static_cast<int>(points.size()), points.data(), /*copy=*/false);
  canvas.draw<KT_Action::Draw_3D_Polyline>(rendition, &line);
}

void draw_ring(const Canvas& canvas, const KT_Rendition& rendition, const Section& section) {
  const KT_Shell groove = grid_shell(circle_steps, groove_steps, [&](float u, float v) {
    // Rounding, not truncation, picks the corner, since the product may fall just short of a whole
    // number.
    const KT_Point point = revolved(section[korvo::round_to_int(v * groove_steps)], u * turn);
    return Surface_Point{point, revolved({pitch_radius, 0}, u * turn) - point};
  });
  canvas.draw<KT_Action::Draw_3D_Shell>(rendition, &groove);

  // The groove's last corner starts the first flat band, and the modulo leads the last band back
  // to corner 0. Each band is a shell of its own, so no normals are shared and the edges between
  // bands stay sharp.
  for (std::size_t i = groove_steps; i < section.size(); ++i) {
    const Corner from = section[i], to = section[(i + 1) % section.size()];
    const KT_Shell band = grid_shell(circle_steps, 1, [&](float u, float v) {
      const KT_Point normal = revolved({to.height - from.height, from.radius - to.radius}, u * turn);
      return Surface_Point{revolved(v == 0 ? from : to, u * turn), normal - KT_Point{}};
    });
    canvas.draw<KT_Action::Draw_3D_Shell>(rendition, &band);
  }

  // Circles are drawn only where flat bands meet or border the groove: corners 12 to 18, then
  // corner 0 through the modulo. The corners inside the groove are left out because it is shaded
  // as one smooth surface.
  for (std::size_t i = groove_steps; i <= section.size(); ++i) {
    std::vector<KT_Point> edge;
    for (int step = 0; step <= circle_steps; ++step) {
      edge.push_back(revolved(section[i % section.size()], turn * static_cast<float>(step) / circle_steps));
    }
    draw_polyline(canvas, rendition, edge);
  }
}

/// Cutting leaves a shell open, so the cut face is drawn as a polygon of its own.
void draw_section(const Canvas& canvas, KT_Rendition rendition, const Section& section, float angle) {
  std::vector<KT_Point> points;
  for (const Corner& corner : section) points.push_back(revolved(corner, angle));
  const KT_Polygon face(static_cast<int>(points.size()), points.data(), /*copy=*/true);

  constexpr int diagonal_lines = 69;
  rendition.set_color({238, 120, 100});
  rendition.set_contrast_color({165, 50, 45});
  rendition.set_face_pattern(diagonal_lines);
  rendition.writable_misc().pattern_flags = KT_Pattern_Flags::opaque;
  canvas.draw<KT_Action::Draw_3D_Polygon>(rendition, &face);

  // A polygon closes itself but a polyline does not, so the outline needs its first point again.
  points.push_back(points.front());
  draw_polyline(canvas, rendition, points);
}

void draw_callout(const Canvas& canvas, KT_Rendition rendition, KT_Point spot, KT_Point end, const char* text) {
  // Without the depth test nothing drawn earlier can hide a callout, and for the same reason
  // callouts must come last.
  rendition.writable_transform().has_z_buffer = false;
  draw_polyline(canvas, rendition, {spot, end});

  const KT_Polymarker marker(1, &spot, /*copy=*/false);
  rendition.writable_marker().symbol = KT_Marker_Symbol::filled_circle;
  rendition.writable_marker().size = 4;
  canvas.draw<KT_Action::Draw_3D_Polymarker>(rendition, &marker);

  const KT_Text label(&end, text, -1, /*copy=*/false);
  rendition.writable_text_attributes().size = 14;
  canvas.draw<KT_Action::Draw_3D_Text>(rendition, &label);
}

}  // namespace

int main() {
  Canvas canvas(960, 600, colors::paper, 24);
  draw_backdrop(canvas, {222, 226, 233}, colors::paper);

  KT_Rendition scene = canvas.rendition();
  // The field of 11.4 by 7.125 has the canvas's own ratio, 960 to 600, or 1.6. Change them
  // together or the rings look oval.
  scene.set_camera(camera({10, 11, -13}, {0.45f, -0.15f, 0.3f}, 11.4f, 7.125f));
  scene.set_material(glossy(0.45f, 24));
  scene.writable_misc().lighting_interpolation = KT_Lighting_Interpolation::phong;
  scene.writable_face().z_offset = 1500;  // Faces give way to the edges that lie in them.
  scene.writable_color().light_set = lights({
      colored(KT_Ambient_Light(), {0.36f, 0.37f, 0.4f}),
      colored(KT_Distant_Light({-0.3f, 1, -0.8f}), {0.62f, 0.6f, 0.56f}),
      colored(KT_Distant_Light({1, 0.1f, 0.1f}), {0.25f, 0.27f, 0.32f}),
  });

  // What planes leave is convex, so three quarters are drawn as a half and a quarter.
  KT_Rendition half = scene, quarter = scene;
  // This half keeps z >= 0, and the quarter keeps z <= 0 with x <= 0, which leaves the part with x
  // > 0 and z < 0 open.
  half.writable_misc().cutting_planes.add(KT_Cutting_Plane(KT_Plane(0, 0, -1, 0)));
  quarter.writable_misc().cutting_planes.add(KT_Cutting_Plane(KT_Plane(0, 0, 1, 0)));
  quarter.writable_misc().cutting_planes.add(KT_Cutting_Plane(KT_Plane(1, 0, 0, 0)));

  for (const Section& section : {ring_section(1), ring_section(-1)}) {
    for (KT_Rendition part : {half, quarter}) {
      part.set_color({196, 210, 230});
      draw_ring(canvas, part, section);
    }
    // Angles 0 and `-turn / 4` are the two sides of the opening, along +x and -z. The sections use
    // `scene`, which has no cutting planes, because they lie in those planes themselves.
    for (const float angle : {0.0f, -turn / 4}) draw_section(canvas, scene, section, angle);
  }

  KT_Rendition brass = scene;
  brass.set_color(colors::amber);
  brass.set_material(glossy(0.7f, 30));
  // The balls are whole and closed, so their back faces never show. The rings are cut open and do
  // show theirs, so they are drawn without culling.
  brass.writable_misc().backface_culling = true;
  for (int i = 0; i < ball_count; ++i) {
    const KT_Shell ball = sphere(revolved({pitch_radius, 0}, turn * static_cast<float>(i) / ball_count), ball_radius);
    canvas.draw<KT_Action::Draw_3D_Shell>(brass, &ball);
  }

  draw_callout(canvas, scene, revolved({3.75f, half_width}, 0.9f), revolved({4.9f, 1.6f}, 0.95f), " Outer ring");
  draw_callout(canvas, scene, revolved({2.25f, half_width}, 1.6f), revolved({4.4f, 1.3f}, 1.45f), " Inner ring");
  draw_callout(canvas, scene, revolved({3.4f, 0.2f}, -turn / 12), revolved({4.9f, -0.4f}, -0.42f), " Ball");
  draw_callout(canvas, scene, revolved({3.9f, -0.2f}, 0), revolved({5.2f, -0.4f}, 0.12f), " Section");

  return canvas.save("cutaway");
}
