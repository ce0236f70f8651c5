#pragma once

#include <cstddef>
#include <span>

#include <korvo/polygon/contour_types.h>

namespace korvo {

/// Names the vertices of the contours being cut in the caller's terms. Those contours may be a stand-in for the
/// caller's set: its union with itself, one of its contours, or a piece of it.
class Source_Numbering {
public:
  /// Every point is its own source, and no tag is taken.
  Source_Numbering() = default;
  /// Points have the sources in `table` (their own when it is empty), and the first `made_count` tags are taken.
  Source_Numbering(std::span<const KT_Contour_Point_Source> table, int made_count)
      : table_(table), made_count_(made_count) {}

  KT_Contour_Point_Source of_point(int index) const {
    return table_.empty() ? first_ + index : table_[static_cast<std::size_t>(first_) + static_cast<std::size_t>(index)];
  }
  KT_Contour_Point_Source new_tag() { return -++made_count_; }
  int made_count() const { return made_count_; }

  /// The numbering for the points from `index` on. It counts its tags by itself.
  Source_Numbering from_point(int index) const {
    Source_Numbering rest = *this;
    rest.first_ += index;
    return rest;
  }
  /// Avoids from now on the tags that `other` has given out.
  void skip_tags_of(const Source_Numbering& other) { made_count_ = other.made_count_; }

private:
  std::span<const KT_Contour_Point_Source> table_;
  int first_ = 0;
  int made_count_ = 0;
};

}  // namespace korvo
