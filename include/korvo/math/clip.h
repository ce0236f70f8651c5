/// @file
/// Clip codes: on which sides of a rectangle a device point lies.
#pragma once

#include <korvo/math/point.h>
#include <korvo/math/rectangle.h>
#include <korvo/platform/api.h>

/// A set of the bits in `KT_Clip`. A primitive whose points all share a bit cannot be seen.
using KT_Clip_Code = short;

/// The bits of a clip code.
struct KT_Clip {
  static constexpr KT_Clip_Code inside = 0;
  static constexpr KT_Clip_Code left = 1;     ///< x < x_min
  static constexpr KT_Clip_Code above = 2;    ///< y > y_max
  static constexpr KT_Clip_Code right = 4;    ///< x > x_max
  static constexpr KT_Clip_Code below = 8;    ///< y < y_min
  static constexpr KT_Clip_Code behind = 16;  ///< w at or below the w limit; never joined by another bit
};

namespace korvo {

/// The clip result of a primitive that cannot be seen: no point is inside, and all codes share a bit.
inline constexpr int clip_rejected = 0;

/// The clip result of a primitive that may cross the rectangle although none of its points is inside.
inline constexpr int clip_undecided = -1;

/// The code of one point, compared in the point's own type. A NaN coordinate is outside no bound.
template <class T>
constexpr KT_Clip_Code clip_code(const KT_Int_Rectangle& rectangle, const Basic_Point<T>& point) {
  const KT_Clip_Code x_part = point.x < static_cast<T>(rectangle.x_min)   ? KT_Clip::left
                              : point.x > static_cast<T>(rectangle.x_max) ? KT_Clip::right
                                                                          : KT_Clip::inside;
  const KT_Clip_Code y_part = point.y < static_cast<T>(rectangle.y_min)   ? KT_Clip::below
                              : point.y > static_cast<T>(rectangle.y_max) ? KT_Clip::above
                                                                          : KT_Clip::inside;
  return static_cast<KT_Clip_Code>(x_part | y_part);
}

}  // namespace korvo

/// \name Classifying points
/// Writes the code of each of `count` points to `codes`, which must be given. Only x and y are tested.
/// \return The clip result: the number of points inside when there are any; else `korvo::clip_rejected` (0) when
///   all codes share a bit or `count` is below 1; else `korvo::clip_undecided` (-1).
/// \{
KORVO_API int KD_Clip(const KT_Int_Rectangle& rectangle, int count, const KT_DCI_Point* points, KT_Clip_Code* codes);
KORVO_API int KD_Clip(const KT_Int_Rectangle& rectangle, int count, const KT_Point* points, KT_Clip_Code* codes);
KORVO_API int KD_Clip(const KT_Int_Rectangle& rectangle, int count, const KT_Point_D* points, KT_Clip_Code* codes);
/// \}
