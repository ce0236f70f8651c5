/*
 * Removes repeated points and zero-width spikes from contours in place, in single or double
 * precision. Each contour alternates between dropping duplicates and collapsing spikes until no
 * spike is left, since one removal can expose another. The surviving points are then packed
 * together at the front of the array, and counts is rewritten to match.
 */
#include <algorithm>

#include <korvo/polygon/contour_set.h>

namespace korvo {
namespace {

template <class Point>
int remove_duplicate_points(Point* points, int count) {
  if (count == 0) return 0;
  int kept = 1;
  for (int i = 1; i < count; ++i) {
    if (points[i] != points[kept - 1]) points[kept++] = points[i];
  }
  // A contour of one distinct point also matches itself here and ends with count 0.
  return points[kept - 1] == points[0] ? kept - 1 : kept;
}

// Pulls the tip of each spike back onto its foot, where it becomes a duplicate.
template <class Point>
bool collapse_spikes(Point* points, int count) {
  if (count < 2) return false;
  bool changed = false;
  const auto collapse = [&](int tip, int foot, int other_foot) {
    if (points[foot] != points[other_foot]) return;
    points[tip] = points[foot];
    changed = true;
  };
  for (int i = 1; i + 1 < count; ++i) collapse(i, i - 1, i + 1);
  // The ends wrap round: A B C B becomes B B B B, which then shrinks to nothing.
  collapse(0, 1, count - 1);
  collapse(count - 1, 0, count - 2);
  return changed;
}

template <class Point>
void clean_up(int contour_count, int* counts, Point* points) {
  if (!counts || !points) return;
  Point* contour = points;
  Point* kept_end = points;
  for (int i = 0; i < contour_count; ++i) {
    const int given = std::max(counts[i], 0);
    int count = remove_duplicate_points(contour, given);
    while (collapse_spikes(contour, count)) count = remove_duplicate_points(contour, count);

    // kept_end never passes contour, so the forward copy overwrites no point still to be read.
    if (kept_end != contour) std::copy_n(contour, count, kept_end);
    kept_end += count;
    contour += given;
    counts[i] = count;
  }
}

}  // namespace
}  // namespace korvo

void cleanup_contour_set(int contour_count, int* counts, KT_Point* points) {
  korvo::clean_up(contour_count, counts, points);
}

void cleanup_contour_set(int contour_count, int* counts, KT_Point_D* points) {
  korvo::clean_up(contour_count, counts, points);
}
