#pragma once

// What the 3D pictures are built from. Their world has y up.

#include <functional>
#include <numbers>

#include "support/canvas.h"

namespace korvo::example {

inline constexpr float turn = 2 * std::numbers::pi_v<float>;

struct Surface_Point {
  KT_Point point;
  KT_Vector normal;
};

/// A shell of `columns` x `rows` cells through `surface(u, v)`, for u and v from 0 to 1.
KT_Shell grid_shell(int columns, int rows, const std::function<Surface_Point(float u, float v)>& surface);

KT_Shell sphere(const KT_Point& center, float radius);

/// A perspective camera that sees `width` x `height` of the world at its target.
KT_Camera camera(const KT_Point& eye, const KT_Point& target, float width, float height);

/// A material of the rendition's colour, with a white highlight of the given strength and exponent.
KT_Material glossy(float strength, float exponent);

template <class Light>
Light colored(Light light, const KT_RGB& color) {
  light.make_writable()->color = color;
  return light;
}

KT_Light_Set lights(std::initializer_list<KT_Filter> members);

/// Covers the canvas, behind everything, with a blend from one colour at the bottom to another at the top.
void draw_backdrop(const Canvas& canvas, KT_RGB32 bottom, KT_RGB32 top);

}  // namespace korvo::example
