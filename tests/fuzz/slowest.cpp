// Times every input of a target and reports the slowest when the program ends, on the error stream, which libFuzzer
// leaves to the target. With KORVO_FUZZ_SLOWEST set to a path, that input is written there too, to be replayed.

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

extern "C" int korvo_fuzz_one_input(const std::uint8_t* data, std::size_t size);

namespace {

struct Slowest {
  ~Slowest() {
    if (bytes.empty() && seconds == 0) return;
    std::fprintf(stderr, "slowest input: %.1f ms, %zu bytes\n", seconds * 1000, bytes.size());
    if (const char* path = std::getenv("KORVO_FUZZ_SLOWEST")) {
      if (std::FILE* file = std::fopen(path, "wb")) {
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
      }
    }
  }

  double seconds = 0;
  std::vector<std::uint8_t> bytes;
};

Slowest slowest;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto start = std::chrono::steady_clock::now();
  const int result = korvo_fuzz_one_input(data, size);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (seconds > slowest.seconds) {
    slowest.seconds = seconds;
    slowest.bytes.assign(data, data + size);
  }
  return result;
}
