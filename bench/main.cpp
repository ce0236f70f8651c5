// Times Korvo and its peers: korvo_bench [workload-prefix [library]]
//
// Prints "workload library median_ms check" for each measurement, then the ratios. When KORVO_BENCH_PICTURES names a
// folder, the pictures are saved there. Fails when a library does or the checks disagree, but not for a slow time.

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>

#include <malloc.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include "contests.h"
#include "report.h"

namespace bench {
namespace {

constexpr int rounds = 5;  // The host slows the machine for spells of seconds; the median of five rides out two.
constexpr unsigned timeout_seconds = 20;

enum class Outcome { Measured, Timed_Out, Failed };

/// What the rounds have shown of one entry.
struct Tally {
  Outcome outcome = Outcome::Measured;
  std::vector<Result> results;
};

// A process for each run lets no library inherit another's heap, and allows a timeout.
Outcome run_apart(const Entry& entry, std::vector<Result>& results) {
  static void* const shared = mmap(nullptr, sizeof(Result), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  if (shared == MAP_FAILED) return Outcome::Failed;
  Result& result = *static_cast<Result*>(shared);

  const pid_t child = fork();
  if (child == 0) {
    alarm(timeout_seconds);
    result = entry.run();
    _exit(EXIT_SUCCESS);
  }
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child) return Outcome::Failed;
  if (status != 0) return WIFSIGNALED(status) && WTERMSIG(status) == SIGALRM ? Outcome::Timed_Out : Outcome::Failed;
  results.push_back(result);
  return Outcome::Measured;
}

/// The libraries take turns, so that a busy spell of the machine falls on all alike. False when one fails.
bool hold(Contest& contest, const std::string& only_library) {
  const char* folder = std::getenv("KORVO_BENCH_PICTURES");
  std::vector<Tally> tallies(contest.entries.size());
  for (int round = 0; round < rounds; ++round) {
    for (std::size_t i = 0; i < tallies.size(); ++i) {
      const Entry& entry = contest.entries[i];
      if (tallies[i].outcome != Outcome::Measured || (!only_library.empty() && entry.library != only_library)) continue;
      picture_path = folder && round == 0 ? folder + ('/' + contest.workload + '-' + entry.library + ".png") : "";
      tallies[i].outcome = run_apart(entry, tallies[i].results);
    }
  }

  for (std::size_t i = 0; i < tallies.size(); ++i) {
    Entry& entry = contest.entries[i];
    auto& [outcome, results] = tallies[i];
    const char* workload = contest.workload.c_str();
    if (outcome != Outcome::Measured) {
      std::printf("%s %s nan %s\n", workload, entry.library.c_str(), outcome == Outcome::Failed ? "failed" : "timeout");
    } else if (!results.empty()) {
      std::ranges::sort(results, {}, &Result::median_ms);
      entry.result = results[rounds / 2];
      std::printf("%s %s %.3f %.0f\n", workload, entry.library.c_str(), entry.result->median_ms, entry.result->check);
    }
  }
  std::fflush(stdout);
  return std::ranges::count(tallies, Outcome::Failed, &Tally::outcome) == 0;
}

}  // namespace
}  // namespace bench

int main(int argc, char** argv) {
  // Keep freed memory in the process, or llvmpipe spends much of each run in page faults.
  mallopt(M_TRIM_THRESHOLD, 1 << 30);
  mallopt(M_MMAP_MAX, 0);

  const std::string prefix = argc > 1 ? argv[1] : "";
  const std::string only_library = argc > 2 ? argv[2] : "";
  std::vector<bench::Contest> contests = bench::all_contests();
  std::erase_if(contests, [&](const bench::Contest& contest) { return !contest.workload.starts_with(prefix); });
  if (contests.empty()) {
    std::fprintf(stderr, "No workload's name starts with \"%s\".\n", prefix.c_str());
    return EXIT_FAILURE;
  }

  bool is_sound = true;
  for (bench::Contest& contest : contests) is_sound &= bench::hold(contest, only_library);
  if (only_library.empty()) is_sound &= bench::print_report(contests);
  return is_sound ? EXIT_SUCCESS : EXIT_FAILURE;
}
