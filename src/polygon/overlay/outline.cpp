/*
 * Reads a contour set into projected loops of sites, builds the edge tree over them, and keeps the
 * result with the set where that pays. A reader fills arrays allocated once at their greatest
 * possible size, and the tree is built from the finished loops. A kept outline is used again until
 * the axes or the borrowed arrays differ.
 */
#include "polygon/overlay/outline.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "polygon/contours.h"
#include "polygon/processing_info.h"

namespace korvo::overlay {
namespace {

// Reading a set this small again costs less than allocating room to keep it.
constexpr int most_points_not_kept = 16;

/// Turns contours into loops of sites.
template <class Point>
class Outline_Reader {
public:
  // Each loop repeats its first site, hence one more site per contour than there are points. Only
  // open lines can leave isolated points, at most one per contour.
  Outline_Reader(const Contours<Point>& contours, KT_Projection_Axes axes, Contour_Form form, Heap_Arena& arena)
      : contours_(contours),
        in_(axes),
        open_(form == Contour_Form::open),
        sites_(arena.array<Site>(contours.points.size() + contours.counts.size())),
        loops_(arena.array<Loop>(contours.counts.size())),
        isolated_points_(arena.array<Site>(open_ ? contours.counts.size() : 0)) {}

  void read_into(Outline& outline) {
    std::span<const Point> unread = contours_.points;
    // Counts and points are both taken from the back: with counts 3 and 4, the last 4 points are
    // read first. This matches them up only if the positive counts add up to the number of points.
    for (auto count = contours_.counts.rbegin(); count != contours_.counts.rend(); ++count) {
      if (*count <= 0) continue;
      read(unread.last(static_cast<std::size_t>(*count)));
      unread = unread.first(unread.size() - static_cast<std::size_t>(*count));
    }
    outline.sites = {sites_, site_count_};
    outline.loops = {loops_, loop_count_};
    outline.isolated_points = {isolated_points_, isolated_count_};
  }

private:
  Planar projected(const Point& point) const { return {in_.u(point), in_.v(point)}; }
  static bool is_finite(Planar point) { return std::isfinite(point.u) && std::isfinite(point.v); }

  void read(std::span<const Point> contour) {
    // Such a contour bounds nothing. Taken in, its edges would meet others nowhere and everywhere, and spoil the
    // result.
    if (!std::ranges::all_of(contour, [this](const Point& point) { return is_finite(projected(point)); })) return;

    // An open line whose ends are the same point is a full loop, so its last edge is a real one.
    const bool closed = !open_ || contour.front() == contour.back();
    // Drops the repeated start, as A B C A becomes B C A. The ends are compared as projected,
    // since points that differ only in depth would still give an edge without length.
    while (closed && contour.size() > 2 && projected(contour.front()) == projected(contour.back())) {
      contour = contour.subspan(1);
    }
    if (!open_ && contour.size() <= 2) return;

    Site* const loop = sites_ + site_count_;
    std::size_t count = 0;
    for (const Point& point : contour) {
      if (count > 0 && projected(point) == loop[count - 1]) continue;
      // `point` must refer to the caller's array, not to a copy, because its index is found from
      // its address.
      loop[count++] = {projected(point), in_.dropped(point), contours_.index_of(&point)};
    }

    if (count > 1) {
      loop[count] = loop[0];
      // Marks the edge that leads back to the repeated first site.
      loop[count - 1].ends_line = !closed;
      loops_[loop_count_++] = {loop, count + 1};
      // The count moves on only for a finished loop, so the sites of a rejected contour are
      // overwritten by the next one.
      site_count_ += count + 1;
    } else if (open_) {
      isolated_points_[isolated_count_++] = loop[0];
    }
  }

  Contours<Point> contours_;
  Projection<Point> in_;
  bool open_;
  Site* sites_;
  Loop* loops_;
  Site* isolated_points_;
  std::size_t site_count_ = 0;
  std::size_t loop_count_ = 0;
  std::size_t isolated_count_ = 0;
};

std::span<const std::byte> count_bytes(const KT_Contour_Set_Data& set) {
  return std::as_bytes(std::span(set.counts(), static_cast<std::size_t>(set.contour_count())));
}

std::span<const std::byte> point_bytes(const KT_Contour_Set_Data& set) {
  return set.points() ? std::as_bytes(contours_of<KT_Point>(set).points)
                      : std::as_bytes(contours_of<KT_Point_D>(set).points);
}

// An empty copy stands for arrays that the set owns, and `unchanged` then compares nothing.
Vector<std::byte> copy_if_borrowed(const KT_Contour_Set_Data& set, std::span<const std::byte> bytes) {
  return set.owns_arrays() ? Vector<std::byte>() : Vector<std::byte>(bytes.begin(), bytes.end());
}

// Comparing bytes lets a NaN match itself. It also tells 0 from -0, which costs no more than
// reading the set again.
bool unchanged(const Vector<std::byte>& copy, std::span<const std::byte> bytes) {
  return copy.empty() || std::memcmp(copy.data(), bytes.data(), copy.size()) == 0;
}

}  // namespace

Outline::Outline(const KT_Contour_Set_Data& set, KT_Projection_Axes axes, Contour_Form form, Heap_Arena& arena) {
  if (set.points()) {
    Outline_Reader(contours_of<KT_Point>(set), axes, form, arena).read_into(*this);
  } else {
    Outline_Reader(contours_of<KT_Point_D>(set), axes, form, arena).read_into(*this);
  }
  tree = Edge_Tree::build(loops, arena);
}

// The outline points into `arena_`, which is declared before it and so is built first and
// destroyed last.
Kept_Outline::Kept_Outline(const KT_Contour_Set_Data& set, KT_Projection_Axes axes)
    : axes_(axes),
      outline_(set, axes, Contour_Form::closed, arena_),
      borrowed_counts_(copy_if_borrowed(set, count_bytes(set))),
      borrowed_points_(copy_if_borrowed(set, point_bytes(set))) {}

bool Kept_Outline::is_current(const KT_Contour_Set_Data& set, KT_Projection_Axes axes) const {
  return axes == axes_ && unchanged(borrowed_counts_, count_bytes(set)) &&
         unchanged(borrowed_points_, point_bytes(set));
}

const Outline& outline_of(const KT_Contour_Set_Data& set, KT_Projection_Axes axes, Contour_Form form, Arena& arena) {
  if (form == Contour_Form::open || set.total_points() <= most_points_not_kept) {
    return *arena.make<Outline>(set, axes, form, arena);
  }
  std::optional<Kept_Outline>& kept = set.processing_info().outline;
  // Replacing the kept outline frees the old one, so a reference returned earlier for the same set
  // ends here, for instance when the axes change.
  if (!kept || !kept->is_current(set, axes)) kept.emplace(set, axes);
  return kept->outline();
}

}  // namespace korvo::overlay
