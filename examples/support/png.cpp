#include "support/png.h"

#include <cstdint>
#include <fstream>
#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#define STBI_WRITE_NO_STDIO
#include <stb_image_write.h>

namespace korvo::example {

bool write_png(const std::string& path, int width, int height, std::span<const KT_RGB32> pixels) {
  constexpr int channels = 4;
  if (width < 1 || height < 1) return false;
  if (pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) return false;

  std::vector<std::uint8_t> rgba;
  rgba.reserve(pixels.size() * channels);
  for (const KT_RGB32& pixel : pixels) rgba.insert(rgba.end(), {pixel.red, pixel.green, pixel.blue, pixel.alpha});

  // stb's own file output does not notice a failed write.
  std::ofstream file(path, std::ios::binary);
  const auto append = [](void* stream, void* bytes, int count) {
    static_cast<std::ofstream*>(stream)->write(static_cast<const char*>(bytes), count);
  };
  const bool encoded = stbi_write_png_to_func(append, &file, width, height, channels, rgba.data(), 0) != 0;
  file.close();
  return encoded && file.good();
}

}  // namespace korvo::example
