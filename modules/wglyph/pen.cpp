#include "pen.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <span>

#include <korvo/math/convert.h>
#include <korvo/renderer/action.h>

namespace wglyph {
namespace {

/// Strokes grow a pixel wider for every so many pixels of size.
constexpr float size_per_weight = 9;

/// Wide lines have their corners on whole pixels, which makes narrow ones uneven. Up to this weight a stroke is drawn
/// as thin lines side by side instead, one for each pixel of a nib.
constexpr int widest_nib = 3;

std::span<const KT_Vector> nib_of(int weight) {
  static constexpr KT_Vector square[] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}};
  static constexpr KT_Vector cross[] = {{0, 0, 0}, {-1, 0, 0}, {1, 0, 0}, {0, -1, 0}, {0, 1, 0}};
  if (weight == 2) return square;
  if (weight == widest_nib) return cross;
  return std::span(square).first(1);
}

/// How strongly a corner pulls its curve: 0.707 would give a quarter ellipse and 1 a parabola. Bowls that are a little
/// fuller than ellipses stay open at small sizes.
constexpr double corner_pull = 0.8;

/// With three segments even the smallest bowl has a clean diagonal at each corner.
constexpr int fewest_curve_segments = 3;
constexpr int most_curve_segments = 16;

/// Removes the text up to the first `separator`, and that too, and returns the former.
std::string_view take_until(std::string_view& text, char separator) {
  const std::string_view head = text.substr(0, text.find(separator));
  text.remove_prefix(std::min(head.size() + 1, text.size()));
  return head;
}

double number_in(std::string_view text) {
  double number = 0;
  std::from_chars(text.data(), text.data() + text.size(), number);
  return number;
}

}  // namespace

Pen::Pen(const KT_Renderer_Data& renderer, const KT_Rendition& rendition, const KT_DCI_Point& anchor)
    : renderer_(renderer),
      rendition_(rendition),
      anchor_(anchor),
      cosine_(std::cos(double{rendition.text_attributes().rotation})),
      sine_(std::sin(double{rendition.text_attributes().rotation})),
      weight_(std::max(1, korvo::to_int(rendition.text_attributes().size / size_per_weight))),
      scale_(std::max(0.0, double{rendition.text_attributes().size} - weight_) / Glyph::capital_height) {
  // Text looks the same whatever the host has chosen for its lines and faces.
  KT_Line_Data line;
  line.start_cap = line.end_cap = KT_Line_Cap::round;
  line.join = KT_Line_Join::round;
  rendition_.writable_line() = line;
  // The outline of a wide line adds a pixel to it.
  rendition_.use_plain_form(weight_ <= widest_nib ? 1 : weight_ - 1);
}

void Pen::write(const Glyph& glyph) {
  for (std::string_view rest = glyph.strokes; !rest.empty();) trace(take_until(rest, ';'));
  advance_ += std::round(glyph.width * scale_) + std::floor(Glyph::gap * scale_);
}

void Pen::trace(std::string_view stroke) {
  std::optional<Place> corner;
  while (!stroke.empty()) {
    std::string_view word = take_until(stroke, ' ');
    if (word.empty()) continue;
    const bool is_corner = word.starts_with('(');
    if (is_corner) word.remove_prefix(1);

    // On whole pixels, stems stay straight and bowls meet them squarely.
    const double along = std::round(number_in(take_until(word, ',')) * scale_);
    const Place place{along, std::round(number_in(word) * scale_)};

    if (corner) {
      curve_to(*corner, is_corner ? Place{(corner->along + place.along) / 2, (corner->up + place.up) / 2} : place);
    } else if (!is_corner) {
      line_to(place);
    }
    corner = is_corner ? std::optional(place) : std::nullopt;
  }
  lift();
}

void Pen::curve_to(const Place& corner, const Place& end) {
  const Place start = place_;
  // A chord strays from its arc by the square of its length, so the segments need grow only with the root.
  const double chord = std::hypot(end.along - start.along, end.up - start.up);
  const int segments = std::clamp(korvo::round_to_int(std::sqrt(chord)), fewest_curve_segments, most_curve_segments);

  for (int i = 1; i <= segments; ++i) {
    const double t = static_cast<double>(i) / segments;
    const double from = (1 - t) * (1 - t);
    const double pull = 2 * corner_pull * t * (1 - t);
    const double to = t * t;
    line_to({(from * start.along + pull * corner.along + to * end.along) / (from + pull + to),
             (from * start.up + pull * corner.up + to * end.up) / (from + pull + to)});
  }
}

void Pen::line_to(const Place& place) {
  if (point_count_ == std::ssize(points_)) {
    lift();
    points_[point_count_++] = points_.back();
  }
  place_ = place;
  const double along = advance_ + place.along;
  points_[point_count_++] = KT_Point(KT_Point_D(anchor_.x + along * cosine_ - place.up * sine_,
                                                anchor_.y + along * sine_ + place.up * cosine_, anchor_.z));
}

void Pen::lift() {
  for (const KT_Vector& offset : nib_of(weight_)) {
    decltype(points_) shifted;
    for (int i = 0; i < point_count_; ++i) shifted[i] = points_[i] + offset;
    renderer_.action<KT_Action::Draw_2D_Polyline>()(&rendition_, point_count_, shifted.data());
  }
  point_count_ = 0;
}

}  // namespace wglyph
