#include "device/wide/caps_and_joins.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "device/optional_color.h"

namespace korvo {
namespace {

constexpr float pi = std::numbers::pi_v<float>;

/// The most steps in which an arc covers a half turn.
constexpr int most_arc_steps = 36;

/// A quarter turn clockwise.
KT_Vector normal_of(const KT_Vector& direction) {
  return {direction.y, -direction.x, 0};
}

/// A polygon round its first point, all at that point's depth.
class Fan {
public:
  explicit Fan(const KT_Point& hub) { points_[0] = hub; }

  /// Adds the point at `offset` from the hub, moved on by `further`.
  void add(const KT_Vector& offset, const KT_Vector& further = {}) {
    const KT_Point& hub = points_[0];
    points_[count_++] = {hub.x + offset.x + further.x, hub.y + offset.y + further.y, hub.z};
  }

  /// Adds `count` points of a circle, starting one `step` after the unit vector `from` and turning towards `towards`.
  void add_arc(float radius, const KT_Vector& from, const KT_Vector& towards, float step, int count) {
    float angle = 0;
    for (int k = 0; k < count; ++k) {
      angle += step;
      add(radius * (std::cos(angle) * from + std::sin(angle) * towards));
    }
  }

  void draw(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, const KT_RGB32* color) const {
    renderer->action<KT_Action::Draw_2D_Polygon>()(rendition, count_, points_.data(), color);
    if (rendition->line().no_outline) return;
    send_in_color<KT_Primitive::Polyline, KT_Coordinates::In_2D>(renderer, rendition, count_ - 1, &points_[1], color);
  }

private:
  std::array<KT_Point, most_arc_steps + 2> points_;
  int count_ = 1;
};

/// The outer side of a vertex.
struct Corner {
  KT_Vector arriving, leaving;
  KT_Vector first_side, last_side;  ///< Unit vectors from the vertex to the outer edges of the two segments.
  float turn;                       ///< Its magnitude.
  float half_width;
};

void add_miter(Fan& fan, const Corner& corner, const KT_Line_Data& line) {
  if (pi - line.miter_angle < corner.turn) return;

  const float sine = std::sin(corner.turn / 2);
  const float cosine = std::cos(corner.turn / 2);
  // The edges of a line that turns straight back never meet.
  if (cosine <= 0) return;

  // The tip lies at w / cosine from the vertex and the bevel at w x cosine; the limit allows 2 w x miter_limit.
  const float w = corner.half_width;
  if (line.miter_limit > 0.5f / cosine) {
    fan.add(w * corner.first_side, w * (sine / cosine) * corner.arriving);
  } else if (line.miter_limit > 0.5f * cosine) {
    const float reach = w * (2 * line.miter_limit - cosine) / sine;
    fan.add(w * corner.first_side, reach * corner.arriving);
    fan.add(w * corner.last_side, -reach * corner.leaving);
  }
}

void add_round_join(Fan& fan, const Corner& corner) {
  const int steps = std::clamp(to_int(4 * std::sqrt(corner.half_width)), 4, most_arc_steps);
  const float step = pi / static_cast<float>(steps);
  fan.add_arc(corner.half_width, corner.first_side, corner.arriving, step,
              std::min(to_int(corner.turn / step), steps) - 1);
}

void add_apex(Fan& fan, const Corner& corner) {
  const KT_Vector outwards(corner.arriving.x - corner.leaving.x, corner.arriving.y - corner.leaving.y, 0);
  if (const float length = outwards.length(); length != 0) {
    fan.add({corner.half_width * outwards.x / length, corner.half_width * outwards.y / length, 0});
  }
}

}  // namespace
}  // namespace korvo

using namespace korvo;

void KD_Draw_Line_Cap(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, int kind, const KT_Point& point,
                      const KT_Vector& direction, float half_width, const KT_RGB32* color) {
  if (kind == KT_Line_Cap::none) return;

  const KT_Vector normal = normal_of(direction);
  const KT_Vector side = half_width * normal;
  const KT_Vector outwards = -half_width * direction;

  Fan fan(point);
  fan.add(side);
  if (kind == KT_Line_Cap::square) {
    fan.add(side, outwards);
    fan.add(-side, outwards);
  } else if (kind == KT_Line_Cap::round) {
    const int steps = std::clamp(round_to_int(2 * std::sqrt(std::abs(half_width))), 2, most_arc_steps);
    fan.add_arc(half_width, normal, -direction, pi / static_cast<float>(steps), steps - 1);
  } else {
    fan.add(outwards);
  }
  fan.add(-side);
  fan.draw(renderer, rendition, color);
}

void KD_Draw_Line_Join(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, int kind, const KT_Point& point,
                       const KT_Vector& arriving, float turn, const KT_Vector& leaving, float half_width,
                       const KT_RGB32* color) {
  if (kind == KT_Line_Join::none) return;

  const float outer = turn > 0 ? 1.0f : -1.0f;
  const Corner corner{arriving,       leaving,   outer * normal_of(arriving), outer * normal_of(leaving),
                      std::abs(turn), half_width};

  Fan fan(point);
  fan.add(half_width * corner.first_side);
  if (kind == KT_Line_Join::miter) {
    add_miter(fan, corner, rendition->line());
  } else if (kind == KT_Line_Join::round) {
    add_round_join(fan, corner);
  } else if (kind == KT_Line_Join::triangle) {
    add_apex(fan, corner);
  }
  fan.add(half_width * corner.last_side);
  fan.draw(renderer, rendition, color);
}
