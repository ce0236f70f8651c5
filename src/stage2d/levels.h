// The coordinate kinds that go with a point type, above and below the hard clip.
#pragma once

#include <concepts>

#include <korvo/renderer/renderer.h>

namespace korvo {

template <class Point>
inline constexpr KT_Coordinates unclipped_level =
    std::same_as<Point, KT_DCI_Point> ? KT_Coordinates::In_2DI : KT_Coordinates::In_2D;

template <class Point>
inline constexpr KT_Coordinates clipped_level =
    std::same_as<Point, KT_DCI_Point> ? KT_Coordinates::In_DCI : KT_Coordinates::In_DC;

/// The entry of `renderer` for a primitive that has no shading kinds.
template <KT_Primitive primitive, KT_Coordinates coordinates>
auto plain_action(const KT_Renderer_Data* renderer) {
  return renderer->action<action_for<primitive, coordinates, KT_Shading::Plain>>();
}

}  // namespace korvo
