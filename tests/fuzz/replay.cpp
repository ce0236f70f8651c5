// Runs a fuzz target over kept cases: each argument is a file, or a folder whose files are each one case. It is how
// the cases that a fuzzer once found are checked in every build, without the fuzzer.

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

struct Slowest {
  double seconds = 0;
  std::filesystem::path file;
};

void run(const std::filesystem::path& file, Slowest& slowest) {
  std::ifstream stream(file, std::ios::binary);
  const std::vector<char> bytes((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
  const auto start = std::chrono::steady_clock::now();
  LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (seconds >= slowest.seconds) slowest = {seconds, file};
}

}  // namespace

int main(int argc, char** argv) {
  int cases = 0;
  Slowest slowest;
  for (int i = 1; i < argc; ++i) {
    const std::filesystem::path path(argv[i]);
    if (std::filesystem::is_directory(path)) {
      for (const auto& entry : std::filesystem::directory_iterator(path)) {
        if (entry.is_regular_file()) run(entry.path(), slowest), ++cases;
      }
    } else {
      run(path, slowest), ++cases;
    }
  }
  std::printf("%d cases ran; the slowest, %s, in %.1f ms\n", cases, slowest.file.string().c_str(),
              slowest.seconds * 1000);
  return cases > 0 ? 0 : 1;
}
