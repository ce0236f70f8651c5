#pragma once

#include <span>
#include <string>

#include <korvo/math/color.h>

namespace korvo::example {

/// Writes `width` x `height` pixels, top row first and without gaps between the rows, as an RGBA PNG file. Returns
/// false when the size is empty or does not match `pixels`, or when the file cannot be written.
[[nodiscard]] bool write_png(const std::string& path, int width, int height, std::span<const KT_RGB32> pixels);

}  // namespace korvo::example
