#pragma once

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <string_view>

namespace korvo::test {

/// An empty folder that is removed, with all that it holds, at the end of the scope.
class Temporary_Folder {
public:
  Temporary_Folder() {
    std::random_device random;
    do {
      path_ = std::filesystem::temp_directory_path() / ("korvo-" + std::to_string(random()));
    } while (!std::filesystem::create_directory(path_));
  }
  Temporary_Folder(const Temporary_Folder&) = delete;
  Temporary_Folder& operator=(const Temporary_Folder&) = delete;
  ~Temporary_Folder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::filesystem::path& name) const { return path_ / name; }

private:
  std::filesystem::path path_;
};

inline void write_file(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string read_file(const std::filesystem::path& path, std::ios::openmode mode = std::ios::binary) {
  std::ifstream file(path, mode);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

}  // namespace korvo::test
