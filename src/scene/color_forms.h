#pragma once

/// @file
/// A geometry set keeps its vertex colours, and its segment colours, in two forms: KT_RGBA and KT_RGB32.

#include <algorithm>

#include <korvo/math/color.h>
#include <korvo/scene/geometry_array.h>

namespace korvo {

/// What becomes of one form after `count` colours were set in the other: only a borrowed array with that many stays.
template <class Color>
void retire_color_form(Geometry_Array<Color>& form, int count) {
  if (form.is_borrowed() && element_count(count) <= form.size()) {
    form.fit(element_count(count));
  } else {
    form.reset();
  }
}

/// Builds `form` from `source` if only that exists. It gets every colour of the source, since the two share one count.
template <class Color, class Source_Color>
void validate_color_form(Geometry_Array<Color>& form, const Geometry_Array<Source_Color>& source, int least_count) {
  if (form || !source) {
    return;
  }
  form = Geometry_Array<Color>(nullptr, std::max(source.size(), element_count(least_count)), true);
  std::transform(source.data(), source.data() + source.size(), form.writable_data(),
                 [](const Source_Color& color) { return Color(color); });
}

/// The RGBA form for a copy of a set, which keeps only the RGB32 form when there are both.
inline Geometry_Array<KT_RGBA> copy_of_sole_form(const Geometry_Array<KT_RGBA>& rgba,
                                                 const Geometry_Array<KT_RGB32>& rgb32) {
  return rgb32 ? Geometry_Array<KT_RGBA>() : rgba;
}

}  // namespace korvo
