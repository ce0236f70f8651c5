// What every transformed primitive starts from: its points on the device, and the way down.
#pragma once

#include <algorithm>
#include <cmath>
#include <concepts>
#include <optional>

#include <korvo/math/clip.h>
#include <korvo/renderer/rendition.h>
#include <korvo/scene/point_set.h>

#include "stage3d/screen_planes.h"
#include "stage3d/sink.h"
#include "stage3d/strip.h"

namespace korvo::stage3d {

template <class Point>
const Point* object_points(const KT_Point_Set_Data& set) {
  if constexpr (std::same_as<Point, KT_Point>) {
    return set.points;
  } else {
    return set.points_d;
  }
}

/// Calls `draw` with the set's points, in the precision that it holds, when there are at least `minimum` of them.
template <class Set, class Draw>
void with_points(const Set& set, int minimum, Draw draw) {
  if (!set || set->count < minimum) {
    return;
  }
  if (const KT_Point* points = set->points) {
    draw(points);
  } else {
    draw(static_cast<const KT_Point_D*>(set->points_d));
  }
}

/// Such a device point has the clip code of one inside, but would be rounded to the origin.
template <class Point>
bool is_nowhere(const Point& point) {
  return std::isnan(point.x) || std::isnan(point.y);
}

/// The 2DW points and clip codes of one primitive, and its sink.
///
/// The sink starts with the caller's rendition. The first change gives it a private copy.
template <class Point>
class Frame {
public:
  Frame(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, int count, const Point* points,
        Double_Phong double_phong = Double_Phong::With_Positions)
      : planes_(*rendition),
        sink_{renderer, rendition, planes_.span(), double_phong},
        count_(count),
        points_(count),
        w_(count),
        codes_(count) {
    clip_result_ = KD_Transform_And_Clip(rendition, count, points, points_.data(), w_.data(), codes_.data(), &union_);
  }

  const Sink& sink() const { return sink_; }
  const KT_Rendition& rendition() const { return *sink_.rendition; }

  const Point* points() const { return points_.data(); }
  const float* w() const { return w_.data(); }
  int code(int index) const { return codes_[index]; }

  bool is_rejected() const { return clip_result_ == clip_rejected; }

  /// Double points always need the 2D stage.
  Extent extent() const {
    const bool inside = std::same_as<Point, KT_Point> && clip_result_ == count_ &&
                        std::none_of(points_.begin(), points_.end(), is_nowhere<Point>);
    return inside ? Extent::Inside : Extent::Anywhere;
  }

  /// Whether the points can go down as they are: none is behind the w limit, and no plane cuts.
  bool is_clear() const { return !(union_ & KT_Clip::behind) && !sink_.cuts(); }

  /// Takes the cutting planes off the rendition that the actions below receive. The sink goes on cutting by them.
  void hide_planes() {
    if (rendition().misc().cutting_planes) {
      own_rendition().clear_cutting_planes();
    }
  }

  void set_material(const KT_Material& material) { own_rendition().set_material(material); }

private:
  KT_Rendition& own_rendition() {
    if (!copy_) {
      sink_.rendition = &copy_.emplace(*sink_.rendition);
    }
    return *copy_;
  }

  std::optional<KT_Rendition> copy_;
  Screen_Planes planes_;
  Sink sink_;
  int count_;
  int clip_result_ = clip_rejected;
  KT_Clip_Code union_ = KT_Clip::inside;
  Point_Scratch<Point> points_;
  Point_Scratch<float> w_;
  Point_Scratch<KT_Clip_Code> codes_;
};

}  // namespace korvo::stage3d
