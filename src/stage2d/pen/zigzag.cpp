// Solid triangles and quadrilaterals, covered by strokes parallel to their longest edge.

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <utility>

#include "core/scratch.h"
#include "stage2d/pen/pen.h"

namespace korvo {
namespace {

struct Edge {
  std::int64_t x, y;

  bool is_zero() const { return x == 0 && y == 0; }
  double length() const {
    const auto dx = static_cast<double>(x), dy = static_cast<double>(y);
    return std::sqrt(dx * dx + dy * dy);
  }
};

/// Corners in the integer-safe rectangle, where a turn just fits 64 bits. Indices wrap round.
template <int n>
struct Outline {
  const KT_DCI_Point& corner(int i) const { return corners[static_cast<std::size_t>(i % n)]; }

  Edge edge(int i) const {
    return {std::int64_t{corner(i + 1).x} - corner(i).x, std::int64_t{corner(i + 1).y} - corner(i).y};
  }

  /// Positive for a left turn.
  std::int64_t turn(int i) const {
    const Edge in = edge(i + n - 1), out = edge(i);
    return in.x * out.y - in.y * out.x;
  }

  std::array<KT_DCI_Point, n> corners;
};

/// The longest edge of a convex outline, above which heights are measured.
template <class Real>
struct Base {
  template <int n>
  explicit Base(const Outline<n>& outline) {
    const auto length_of = [&](int i) { return static_cast<Real>(outline.edge(i).length()); };
    index = length_of(0) > length_of(1) ? 0 : 1;
    for (int i = 2; i < n; ++i) {
      if (length_of(i) > length_of(index)) index = i;
    }
    start = outline.corner(index);
    const Edge edge = outline.edge(index);
    const Real length = outline.turn(0) < 0 ? -length_of(index) : length_of(index);
    inwards = {static_cast<Real>(-edge.y) / length, static_cast<Real>(edge.x) / length, 0};
  }

  Real rise(const Edge& edge) const {
    return static_cast<Real>(edge.x) * inwards.x + static_cast<Real>(edge.y) * inwards.y;
  }
  Real height_of(int x, int y) const { return rise({std::int64_t{x} - start.x, std::int64_t{y} - start.y}); }

  int index;
  KT_DCI_Point start;
  Basic_Vector<Real> inwards;
};

/// The ends of successive strokes on one edge.
template <class Real>
class Stroke_Ends {
public:
  Stroke_Ends() = default;

  /// They are `fraction` of the edge apart, and the first lies `lead` such steps from its start.
  Stroke_Ends(const KT_DCI_Point& from, const KT_DCI_Point& to, Real fraction, Real lead = 1)
      : step_((Basic_Point<Real>(to) - Basic_Point<Real>(from)) * fraction),
        next_(Basic_Point<Real>(from) + step_ * lead) {}

  void skip(std::int64_t strokes) {
    if (strokes > 0) next_ = next_ + step_ * static_cast<Real>(strokes);
  }

  KT_DCI_Point take() { return rounded(std::exchange(next_, next_ + step_)); }

private:
  Basic_Vector<Real> step_{};
  Basic_Point<Real> next_{};
};

/// Strokes 1 to `count`, `spacing` apart. Each has one end on the high side. The other is on the low side up to stroke
/// `low_count`, which runs towards it, and after that on the top edge.
template <class Real>
struct Zigzag {
  Zigzag(const Base<Real>& base_edge, Real height, int weight)
      : base(base_edge),
        count(strokes_below(height, static_cast<Real>(weight))),
        low_count(count),
        spacing(height / static_cast<Real>(count + 1)) {}

  static std::int64_t strokes_below(Real height, Real distance) {
    return std::max<std::int64_t>(1, truncate_to<std::int64_t>(std::ceil(height / distance))) - 1;
  }

  /// The first and last stroke that may meet `clip`, or be connected to one that does.
  std::pair<std::int64_t, std::int64_t> strokes_near(const KT_Int_Rectangle& clip) const {
    const auto [lowest, highest] =
        std::minmax({base.height_of(clip.x_min, clip.y_min), base.height_of(clip.x_max, clip.y_min),
                     base.height_of(clip.x_min, clip.y_max), base.height_of(clip.x_max, clip.y_max)});
    constexpr Real rounding = 1;
    return {std::max<std::int64_t>(1, strokes_below(lowest - rounding, spacing)),
            std::min(count - 1, strokes_below(highest + rounding, spacing)) + 1};
  }

  /// Double precision serves the areas that reach far, and only those are trimmed.
  void draw(const Pen& pen) {
    if (count < 1) return;
    const auto [first, last] =
        std::same_as<Real, double> ? strokes_near(pen.clip()) : std::pair{std::int64_t{1}, count};
    if (first > last) return;
    high.skip(first - 1);
    low.skip(first - 1);
    top.skip(first - 1 - low_count);

    Scratch<KT_DCI_Point> points;
    for (std::int64_t k = first; k <= last; ++k) {
      KT_DCI_Point from = high.take(), to = (k <= low_count ? low : top).take();
      if ((low_count - k) % 2 != 0) std::swap(from, to);
      points.push_back(from);
      points.push_back(to);
    }
    pen.draw({points.data(), points.size()});
  }

  Base<Real> base;
  std::int64_t count, low_count;
  Real spacing;
  Stroke_Ends<Real> high, low, top;
};

template <class Real>
void fill_convex(const Pen& pen, const Outline<3>& triangle, int weight) {
  const Base<Real> base(triangle);
  const int i = base.index;
  Zigzag<Real> zigzag(base, base.rise(triangle.edge(i + 1)), weight);
  const Real fraction = 1 / static_cast<Real>(zigzag.count + 1);
  zigzag.high = {triangle.corner(i), triangle.corner(i + 2), fraction};
  zigzag.low = {triangle.corner(i + 1), triangle.corner(i + 2), fraction};
  zigzag.draw(pen);
}

template <class Real>
void fill_convex(const Pen& pen, const Outline<4>& quad, int weight) {
  struct Side {
    KT_DCI_Point foot, head;
    Real height;
  };
  const Base<Real> base(quad);
  const int i = base.index;
  Side low{quad.corner(i + 1), quad.corner(i + 2), base.rise(quad.edge(i + 1))};
  Side high{quad.corner(i), quad.corner(i + 3), -base.rise(quad.edge(i + 3))};
  if (low.height > high.height) std::swap(low, high);
  if (low.height < 0) return;

  Zigzag<Real> zigzag(base, high.height, weight);
  if (zigzag.count < 1) return;
  const Real spacing = zigzag.spacing;
  zigzag.low_count = std::min(zigzag.strokes_below(low.height, spacing), zigzag.count);
  zigzag.high = {high.foot, high.head, spacing / high.height};
  if (zigzag.low_count > 0) zigzag.low = {low.foot, low.head, spacing / low.height};
  if (zigzag.low_count < zigzag.count) {
    const Real lead = static_cast<Real>(zigzag.low_count + 1) - low.height / spacing;
    zigzag.top = {low.head, high.head, spacing / (high.height - low.height), lead};
  }
  zigzag.draw(pen);
}

template <int n>
void fill_in_fitting_precision(const Pen& pen, const Outline<n>& outline, int weight) {
  if (pen.reaches_far(outline.corners)) {
    fill_convex<double>(pen, outline, weight);
  } else {
    fill_convex<float>(pen, outline, weight);
  }
}

}  // namespace

void KD_Stroke_Fill_Triangle(const Pen& pen, const KT_DCI_Point& p0, const KT_DCI_Point& p1, const KT_DCI_Point& p2,
                             int weight) {
  const Outline<3> triangle{{p0, p1, p2}};
  if (triangle.turn(0) != 0) fill_in_fitting_precision(pen, triangle, weight);
}

void KD_Stroke_Fill_Quad(const Pen& pen, const KT_DCI_Point* points, int weight) {
  const Outline<4> quad{{points[0], points[1], points[2], points[3]}};
  const auto fill_triangle = [&](int a, int b, int c) {
    KD_Stroke_Fill_Triangle(pen, points[a], points[b], points[c], weight);
  };

  // A corner without a turn is dropped.
  if (quad.edge(0).is_zero()) return fill_triangle(1, 2, 3);
  if (quad.edge(3).is_zero()) return fill_triangle(0, 1, 2);
  if (quad.turn(0) == 0) return fill_triangle(1, 2, 3);
  if (quad.turn(2) == 0) return fill_triangle(0, 1, 3);
  if (quad.turn(1) == 0) return fill_triangle(0, 2, 3);
  if (quad.turn(3) == 0) return fill_triangle(0, 1, 2);

  // Only the diagonal through a reflex corner lies inside.
  const auto turn_alike = [&](int a, int b) { return (quad.turn(a) < 0) == (quad.turn(b) < 0); };
  if (turn_alike(1, 3) && !turn_alike(0, 2)) {
    fill_triangle(0, 1, 2);
    fill_triangle(0, 2, 3);
  } else if (!turn_alike(1, 3) || !turn_alike(0, 1)) {
    fill_triangle(0, 1, 3);
    fill_triangle(1, 3, 2);
  } else {
    fill_in_fitting_precision(pen, quad, weight);
  }
}

}  // namespace korvo
