#pragma once

#include <korvo/math/clip.h>

#include "device/wide/dash_walker.h"

namespace korvo {

/// The clip policy of the dash walker for lines that may lie anywhere. It only saves work: it leaves out what lies
/// further from the hard clip than a cap or a miter reaches, and the 2D actions clip the rest.
class Margin_Clip {
public:
  static constexpr KT_Coordinates thin_coordinates = KT_Coordinates::In_2D;

  Margin_Clip(const KT_Int_Rectangle& hard_clip, float line_width);

  /// Whether every point keeps the margin from the border of the hard clip, on its inner side.
  template <class T>
  bool is_well_inside(int count, const Basic_Point<T>* points) const {
    return inner_.x_min < inner_.x_max && inner_.y_min < inner_.y_max && all_lie_in(inner_, count, points);
  }

  /// Whether all points lie beyond the margin on one side.
  template <class T>
  bool rejects(int count, const Basic_Point<T>* points) const {
    int shared = ~0;
    for (int i = 0; i < count && shared != 0; ++i) shared &= clip_code(outer_, points[i]);
    return shared != 0;
  }

  bool shows(const KT_Point& point) const { return clip_code(outer_, point) == KT_Clip::inside; }

  bool trim(Line_Segment& segment) const {
    if ((clip_code(outer_, segment.start) & clip_code(outer_, segment.end)) != 0) return false;
    return !segment.is_far || trim_far(segment);
  }

  float entry_distance(const Line_Segment& segment) const;
  float diameter() const;

  Piece_Visibility visibility(const KT_Point& from, const KT_Point& to, const KT_Vector& direction) const {
    const int shared = clip_code(outer_, from) & clip_code(outer_, to);
    if (shared == 0) return Piece_Visibility::Visible;

    const bool is_leaving = (shared & KT_Clip::left)    ? direction.x < 0
                            : (shared & KT_Clip::right) ? direction.x > 0
                            : (shared & KT_Clip::below) ? direction.y < 0
                                                        : direction.y > 0;
    return is_leaving ? Piece_Visibility::Hidden_For_Good : Piece_Visibility::Hidden;
  }

private:
  bool trim_far(Line_Segment& segment) const;

  KT_Int_Rectangle inner_;  ///< The hard clip less the margin; it may be empty.
  KT_Int_Rectangle outer_;  ///< The hard clip and the margin.
};

}  // namespace korvo
