#pragma once

#include <array>
#include <cstdint>

#include <korvo/core/global.h>

namespace korvo {

/// 32 rows of four bytes, top row first and most significant bit leftmost.
using Large_Bitmap = std::array<std::uint8_t, 128>;

/// The 32 x 32 face patterns, in the order of their codes.
using Large_Patterns =
    std::array<Large_Bitmap, Korvo_Global::first_screening_family - Korvo_Global::first_large_pattern>;

/// The code of each screening family's lightest bitmap.
inline constexpr int first_screen_of_family[Korvo_Global::screening_family_count] = {113, 129, 144, 162, 176};

Large_Patterns make_large_patterns();

}  // namespace korvo
