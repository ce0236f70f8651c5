#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <korvo/renderer/rendition.h>

#include "core/scratch.h"
#include "device/wide/segments.h"

namespace korvo {

/// Whether gaps are drawn, in the contrast colour.
inline bool has_opaque_gaps(const KT_Rendition* rendition) {
  return rendition->misc().pattern_flags == KT_Pattern_Flags::opaque;
}

/// Whether the dashes of a wide line end in caps. Opaque gaps leave no room for them.
inline bool has_dash_caps(const KT_Rendition* rendition) {
  const KT_Line_Data& line = rendition->line();
  return !has_opaque_gaps(rendition) &&
         (line.dash_start_cap != KT_Line_Cap::none || line.dash_end_cap != KT_Line_Cap::none);
}

/// A dash or a gap.
struct Dash_Element {
  float length;  ///< In pixels.
  bool is_dash;
};

/// The element at which a cursor stands and where it ends: what moves while a segment is walked. A walk takes a copy,
/// which can stay in registers while the pieces are drawn, and hands it back.
class Dash_Steps {
public:
  const Dash_Element& element() const { return element_; }
  float boundary() const { return boundary_; }

  void next_element() {
    if (++index_ == length_count_) index_ = 0;
    element_ = {lengths_[index_], !element_.is_dash};
    boundary_ += element_.length;
  }

private:
  friend class Dash_Cursor;

  /// A negative length would walk backwards out of the segment, and so out of the hard clip.
  static int usable(std::int16_t length) { return std::max<int>(length, 0); }

  const float* lengths_ = nullptr;  ///< In pixels, at the present scale.
  int length_count_ = 0;
  int index_ = 0;
  Dash_Element element_{0, true};
  float boundary_ = 0;
};

/// A position in a line's dash pattern. It runs on from segment to segment, unless the pattern is fitted to each.
class Dash_Cursor {
public:
  /// Starts at the first dash of the rendition's pattern.
  Dash_Cursor(const KT_Renderer_Data* renderer, const KT_Rendition* rendition);

  /// True also for a pattern that has no dash array or no positive period. A solid cursor is always in a dash, and must
  /// not be moved.
  bool is_solid() const { return steps_.lengths_ == nullptr; }
  bool starts_with_dot() const { return !is_solid() && units_[0] <= 0; }

  const Dash_Element& element() const { return steps_.element_; }
  /// Where the element ends, as a distance along the present segment.
  float boundary() const { return steps_.boundary_; }

  /// The moving part, for a walk along the present segment that hands it back through `resume`.
  const Dash_Steps& steps() const { return steps_; }
  /// Takes back what the walk moved, field by field. Copied whole, the record would be read in wider pieces than the
  /// walk has just written it in, and each such load waits for those stores to reach the cache.
  void resume(const Dash_Steps& steps) {
    steps_.index_ = steps.index_;
    steps_.element_.length = steps.element_.length;
    steps_.element_.is_dash = steps.element_.is_dash;
    steps_.boundary_ = steps.boundary_;
  }

  void begin_segment(const Line_Segment& segment) {
    if (fitted_) {
      fit_to(segment);
    } else {
      steps_.boundary_ += steps_.element_.length;
    }
  }

  void next_element() { steps_.next_element(); }

  /// Leaves a segment of which `length` was still to be walked. Until the next begins, the boundary is the element's
  /// start.
  void end_segment(float length, double tail) {
    if (steps_.boundary_ > length) [[likely]] {
      steps_.boundary_ -= length;
    } else {
      pass(length);
    }
    if (tail > 0) pass(tail);
    steps_.boundary_ -= steps_.element_.length;
  }

  /// Crosses a whole segment of which nothing is drawn.
  void pass_segment(const Line_Segment& segment);

  /// Moves the start of the present segment on by `distance`, at a cost that does not depend on it.
  template <class Real>
  void pass(Real distance);

  /// Jumps over the whole periods that fit into `distance` and returns their length. The boundary stays as it is.
  template <class Real>
  Real skip_periods(Real distance);

  /// The longest stretch that is walked outside a rectangle: less than a period before it, and two elements after it.
  float overrun() const { return overrun_; }

  /// False when the pattern is too fine to be walked over `distance`, and stands for a solid line.
  bool can_walk(float distance) const {
    // Towards this many the sum of the elements stalls in float.
    constexpr float most_elements = 1 << 20;
    return mean_length() * (is_sliver() ? slivers_left_ : most_elements) > distance;
  }

  /// Counts walked elements against the line's slivers.
  void spend(int elements) {
    if (is_sliver()) slivers_left_ = std::max(slivers_left_ - static_cast<float>(elements), 0.0f);
  }

  /// Goes back to the start of the first dash.
  void rewind() {
    steps_.index_ = 0;
    steps_.element_ = {steps_.lengths_[0], true};
    steps_.boundary_ = 0;
  }

private:
  float mean_length() const { return mean_length_; }
  bool is_sliver() const { return mean_length_ < longest_sliver_; }

  /// Sets what follows from the scale and the period, which walking a segment asks for every time: the elements'
  /// lengths in pixels among them.
  void measure_elements();
  void fit_to(const Line_Segment& segment);
  template <class Real>
  void stretch_to(Real length);

  Dash_Steps steps_;
  const std::int16_t* units_ = nullptr;  ///< The lengths as the pattern gives them.
  float scale_ = 0;                      ///< Pixels to a unit of length.
  /// Up to 64, as many as a call keeps of any other kind without the heap.
  Scratch<float, 64> lengths_;
  float cycle_ = 0;  ///< The sum of the lengths.
  float total_ = 0;  ///< What the array gives as its period. It need not be that sum.
  bool period_flips_ = false;
  bool fitted_ = false;
  float nominal_scale_ = 0;
  float longest_sliver_ = 0;  ///< In pixels.
  /// A sliver costs as much as any piece of its line, however little it adds to the picture, so a line walks this
  /// many in all, over all its segments; the rest of it stands for a solid line.
  float slivers_left_ = 1 << 10;

  double period_ = 0;  ///< In pixels.
  float mean_length_ = 0;
  float overrun_ = 0;
};

}  // namespace korvo
