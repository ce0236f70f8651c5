#pragma once

/// @file
/// A quick classification of one polygon in space, by which callers choose how to cut it up.

#include <cstdint>

#include <korvo/math/point.h>
#include <korvo/platform/api.h>

/// How hard a polygon is to fill. Only Convex is a promise; the other two do not tell whether edges cross.
class KT_Polygon_Rank {
public:
  enum Code : std::int32_t {
    Convex = 0,   ///< Every turn goes the same way, once round.
    Concave = 1,  ///< It turns both ways, or an edge runs straight back.
    Complex = 2,  ///< Its edges change their direction along the axes more than six times.
  };

  constexpr KT_Polygon_Rank(Code code) : code_(code) {}
  constexpr operator Code() const { return code_; }

private:
  Code code_;
};

/// @name Ranking
/// The polygon closes by itself and may lie in any plane. Comparisons are exact; repeated points and points in the
/// middle of a straight edge make no difference. Three points or fewer are always convex.
/// @{
KORVO_API KT_Polygon_Rank KD_Rank_Polygon(int count, const KT_Point* points);
KORVO_API KT_Polygon_Rank KD_Rank_Polygon(int count, const KT_Point_D* points);
/// `face` holds a count and then that many indices into `points`; `face_end` lies just past the last of them.
KORVO_API KT_Polygon_Rank KD_Rank_Polygon(const KT_Point* points, const int* face, const int* face_end);
/// @}
