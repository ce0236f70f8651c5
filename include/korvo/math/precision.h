/// @file
/// The choice between float and double data.
#pragma once

#include <concepts>

/// Selects the data class of a matrix or a camera. Every value but `Single` is taken as `Double`.
enum class KT_Precision : int { Single = 0, Double = 1 };

namespace korvo {

template <std::floating_point T>
inline constexpr KT_Precision precision_of = std::same_as<T, float> ? KT_Precision::Single : KT_Precision::Double;

}  // namespace korvo
