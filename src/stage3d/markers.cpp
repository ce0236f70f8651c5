// The 3D polymarker, markerstrip and text: primitives that are drawn whole at a point, or not at all.
#include <algorithm>
#include <numbers>
#include <span>

#include <korvo/renderer/action.h>
#include <korvo/scene/primitives.h>

#include "scene/end_mark.h"
#include "stage3d/frame.h"
#include "stage3d/screen_planes.h"

using namespace korvo::stage3d;
using korvo::unmarked;

namespace {

/// The float device points of a set, whatever its precision. The hard clip is left to the 2D stage, which knows how
/// far a marker reaches.
class Marker_Points {
public:
  Marker_Points(const KT_Rendition* rendition, const KT_Point_Set& set)
      : planes_(*rendition),
        w_limit_(static_cast<float>(rendition->transform().scaled_wlimit)),
        points_(set->count),
        w_(set->count) {
    with_points(set, 1, [&](const auto* points) {
      KD_Transform_And_Clip(rendition, set->count, points, points_.data(), w_.data(), nullptr, nullptr);
    });
  }

  /// Null for a point that is behind the w limit or cut away.
  const KT_Point* visible(int index) const {
    return w_[index] > w_limit_ && !KD_Point_Is_Cut(points_[index], planes_.span()) ? &points_[index] : nullptr;
  }

private:
  Screen_Planes planes_;
  float w_limit_;
  Point_Scratch<KT_Point> points_;
  Point_Scratch<float> w_;
};

/// The entries of a marker list up to its first end mark, which is a complemented index, or else all of them.
std::span<const int> first_run(const int* list, int length) {
  const int* end = list + std::max(length, 0);
  const int* mark = std::find_if(list, end, [](int entry) { return entry < 0; });
  return {list, mark == end ? end : mark + 1};
}

}  // namespace

void KD_Standard_Draw_3D_Polymarker(const KT_Renderer_Data* renderer, const KT_Rendition* rendition,
                                    const KT_Polymarker* polymarker) {
  if (!*polymarker || (*polymarker)->count < 1) {
    return;
  }
  const Marker_Points points(rendition, *polymarker);
  const int weight = rendition->line().weight;
  for (int i = 0; i < (*polymarker)->count; ++i) {
    const KT_Point* point = points.visible(i);
    if (!point) {
      continue;
    }
    if (weight > 1) {
      constexpr double full_turn = 2 * std::numbers::pi_v<float>;
      // A whole number of pixels, so an even weight draws the same disc as the odd weight below it.
      const int whole_radius = (weight - 1) / 2;
      const auto radius = static_cast<float>(whole_radius);
      const KT_Point radii(radius, radius, 0);
      renderer->action<KT_Action::Draw_2D_Ellipse>()(rendition, point, &radii, 0.0, full_turn, 0.0, nullptr);
    } else {
      renderer->action<KT_Action::Draw_2D_Polymarker>()(rendition, 1, point);
    }
  }
}

void KD_Standard_Draw_3D_Markerstrip(const KT_Renderer_Data* renderer, const KT_Rendition* rendition,
                                     const KT_Markerstrip* markerstrip) {
  if (!*markerstrip || (*markerstrip)->count < 1) {
    return;
  }
  markerstrip->validate_vertex_rgb32();
  const KT_Vertex_Set_Data& set = *markerstrip->data();
  const KT_RGB32* colors = set.vertex_colors_32;
  const Marker_Points points(rendition, *markerstrip);

  const auto draw = [&](int index) {
    const KT_Point* point = points.visible(index);
    if (point && colors) {
      renderer->action<KT_Action::Draw_2D_Colorized_Polymarker>()(rendition, 1, point, &colors[index], true);
    } else if (point) {
      renderer->action<KT_Action::Draw_2D_Polymarker>()(rendition, 1, point);
    }
  };

  // A complex set that is drawn as markers may have fewer colours than points.
  const int usable = colors ? std::min(set.count, set.vertex_color_count) : set.count;
  if (set.indices) {
    const std::span<const int> run = first_run(set.indices, set.index_count);
    if (std::all_of(run.begin(), run.end(), [&](int entry) { return unmarked(entry) < usable; })) {
      std::for_each(run.begin(), run.end(), [&](int entry) { draw(unmarked(entry)); });
    }
  } else if (usable == set.count) {
    for (int index = 0; index < set.count; ++index) {
      draw(index);
    }
  }
}

void KD_Standard_Draw_3D_Text(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, const KT_Text* text) {
  if (!*text) {
    return;
  }
  const KT_Text_Data& data = *text->data();
  KT_Point anchor;
  const auto lands_inside = [&](const auto* position) {
    float w;
    KT_Clip_Code code;
    return position && KD_Transform_And_Clip(rendition, 1, position, &anchor, &w, &code, nullptr) == 1;
  };
  const KT_Point* position = data.position;
  const KT_Point_D* position_d = data.position_d;
  if (!(position ? lands_inside(position) : lands_inside(position_d)) || is_nowhere(anchor)) {
    return;
  }

  if (const wchar_t* wide = data.wide_text) {
    renderer->action<KT_Action::Draw_2D_Text_Wide>()(rendition, &anchor, wide, data.length);
  } else {
    renderer->action<KT_Action::Draw_2D_Text>()(rendition, &anchor, data.text, data.length);
  }
}
