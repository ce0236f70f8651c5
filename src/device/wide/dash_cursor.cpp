#include "device/wide/dash_cursor.h"

#include <korvo/core/global.h>

#include "device/wide_line.h"

namespace korvo {
namespace {

/// The layout of a dash array.
constexpr int total_slot = 0;
constexpr int count_slot = 1;
constexpr int first_length_slot = 2;

/// Longer than any line on a device, yet short enough for sums of lengths to stay finite.
constexpr float largest_scale = 1e20f;

const std::int16_t* dash_array(const KT_Line_Data& line) {
  if (line.pattern == KT_Line_Pattern::user) return line.dash_pattern ? line.dash_pattern->values() : nullptr;

  const bool is_built_in = line.pattern > KT_Line_Pattern::solid && line.pattern < KT_Line_Pattern::built_in_count;
  return is_built_in ? KORVO.line_patterns[line.pattern] : nullptr;
}

/// The length below which the elements of a line run together: their caps cover the gaps many times over, or they are
/// finer than the pixels. Stripes that can be seen are walked at any width that fits on a device.
float longest_sliver(float width, bool has_caps) {
  constexpr float slivers_to_a_width = 256;
  constexpr float widest_striped_line = 8192;
  constexpr float finest_stripe = 0.25f;

  const float sliver = std::max(width, 1.0f) / slivers_to_a_width;
  return has_caps || width > widest_striped_line ? sliver : std::min(sliver, finest_stripe);
}

}  // namespace

Dash_Cursor::Dash_Cursor(const KT_Renderer_Data* renderer, const KT_Rendition* rendition) {
  const KT_Line_Data& line = rendition->line();
  const std::int16_t* array = dash_array(line);
  if (!array) return;

  const std::int16_t* lengths = array + first_length_slot;
  for (; lengths[steps_.length_count_] != KT_Dash_Pattern_Data::end_mark; ++steps_.length_count_) {
    cycle_ += static_cast<float>(Dash_Steps::usable(lengths[steps_.length_count_]));
  }
  const float scale = renderer->current_renderer_options().pattern_scale() * 0.01f * line.pattern_unit;
  if (!(cycle_ > 0 && scale > 0)) return;

  units_ = lengths;
  steps_.lengths_ = lengths_.reset(static_cast<std::size_t>(steps_.length_count_));
  // The total of a long pattern may have wrapped in its 16 bits.
  total_ = array[total_slot] > 0 ? static_cast<float>(array[total_slot]) : cycle_;
  period_flips_ = array[count_slot] % 2 != 0;
  fitted_ = line.fit_pattern;
  longest_sliver_ = longest_sliver(line_width(renderer, rendition), has_dash_caps(rendition));
  scale_ = nominal_scale_ = std::min(scale, largest_scale);
  period_ = total_ * scale_;
  measure_elements();
  rewind();
}

template <class Real>
void Dash_Cursor::stretch_to(Real length) {
  const Real periods = std::max<Real>(std::trunc(length / (total_ * nominal_scale_) + Real{0.5}), 1);
  const Real scale = length / (periods * total_);
  scale_ = static_cast<float>(scale);
  period_ = total_ * scale;
  measure_elements();
}

void Dash_Cursor::measure_elements() {
  for (int i = 0; i < steps_.length_count_; ++i) {
    lengths_[i] = static_cast<float>(Dash_Steps::usable(units_[i])) * scale_;
  }
  mean_length_ = cycle_ * scale_ / static_cast<float>(steps_.length_count_);
  overrun_ = static_cast<float>(period_) + 2 * cycle_ * scale_;
}

void Dash_Cursor::fit_to(const Line_Segment& segment) {
  if (segment.is_far) {
    stretch_to(segment.whole_length);
  } else {
    stretch_to(segment.length);
  }
  rewind();
  steps_.boundary_ = steps_.element_.length / 2;
}

template <class Real>
Real Dash_Cursor::skip_periods(Real distance) {
  const auto period = static_cast<Real>(period_);
  const Real periods = std::trunc(distance / period);
  if (!(periods > 0)) return 0;

  if (period_flips_ && std::fmod(periods, Real{2}) == 1) steps_.element_.is_dash = !steps_.element_.is_dash;
  return periods * period;
}

template <class Real>
void Dash_Cursor::pass(Real distance) {
  float& boundary = steps_.boundary_;
  const Real rest = distance - skip_periods(distance - boundary);
  // Less than a period is left, unless the distance is so long that its rounding error is more.
  const auto most_left = static_cast<Real>(2 * period_);
  boundary = static_cast<float>(std::clamp<Real>(boundary - rest, -most_left, boundary + most_left));
  while (boundary <= 0) next_element();
}

void Dash_Cursor::pass_segment(const Line_Segment& segment) {
  if (is_solid() || fitted_) return;

  begin_segment(segment);
  if (segment.is_far) {
    pass(segment.whole_length);
  } else {
    pass(segment.length);
  }
  steps_.boundary_ -= steps_.element_.length;
}

template float Dash_Cursor::skip_periods(float);
template void Dash_Cursor::pass(float);
template void Dash_Cursor::pass(double);

}  // namespace korvo
