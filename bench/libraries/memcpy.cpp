/*
 * Times one plain memcpy over the whole shared frame, so the image must hold at least as many
 * pixels as the frame.
 */
#include <cstring>

#include "contestants.h"

namespace bench::with_memcpy {

Result run(const Image& image) {
  return time_drawing(frame(), [&] { std::memcpy(frame().data(), image.data(), frame().size_bytes()); });
}

}  // namespace bench::with_memcpy
