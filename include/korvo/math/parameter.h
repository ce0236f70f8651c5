/// @file
/// Texture parameters.
#pragma once

/// A place in a texture.
struct KT_Parameter {
  float u, v, w;

  friend constexpr bool operator==(const KT_Parameter&, const KT_Parameter&) = default;
};
