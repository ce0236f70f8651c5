#pragma once

namespace korvo {

/// Cuts a polygon of `count` points into a strip, taking points from its front and its back in turn. `emit` gets the
/// three positions of each triangle, which turns the way the polygon does.
template <class Emit>
void for_each_strip_triangle(int count, Emit emit) {
  for (int apex = 0, front = 1, back = count - 1; front < back; apex = back--) {
    emit(apex, front, back);
    if (++front == back) return;
    emit(front - 1, front, back);
  }
}

}  // namespace korvo
