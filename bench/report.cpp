/*
 * Turns the measured contests into two Markdown tables on standard output: Korvo against the
 * fastest rival that a workload's target names, then Korvo's growth from a smaller workload to a
 * larger one. Entries without a result are passed over, so a filtered or partly failed run still
 * prints the rows it can. The returned value rests on the checks alone; a missed time target or
 * growth limit shows only as a "no" in its row.
 */
#include "report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

namespace bench {
namespace {

// Relies on Korvo being the first entry of a contest, and on there being one. The result is empty
// when that entry failed, timed out or was not run, so callers test it before use.
const std::optional<Result>& korvo_result(const Contest& contest) {
  return contest.entries.front().result;
}

const char* verdict(bool is_met) {
  return is_met ? "yes" : "**no**";
}

const Entry* fastest_rival(const Contest& contest) {
  const Entry* fastest = nullptr;
  for (const Entry& entry : contest.entries) {
    // A library outside the target's list can be faster without becoming the rival;
    // print_other_peers then shows its ratio.
    if (!entry.result || std::ranges::count(contest.target.rivals, entry.library) == 0) continue;
    if (!fastest || entry.result->median_ms < fastest->result->median_ms) fastest = &entry;
  }
  return fastest;
}

/// The largest difference between Korvo's check and a peer's, as a share of the peer's.
double check_difference(const Contest& contest) {
  double largest = 0;
  for (const Entry& entry : contest.entries) {
    // Korvo's result must exist here, which print_ratios makes sure of. Checks of 990 for Korvo
    // and 1000 for a peer give |0.99 - 1| = 0.01; Korvo's own entry adds 0.
    if (entry.result) largest = std::max(largest, std::abs(korvo_result(contest)->check / entry.result->check - 1));
  }
  return largest;
}

void print_other_peers(const Contest& contest, const Entry* rival) {
  const char* separator = " ";
  for (const Entry& entry : std::span(contest.entries).subspan(1)) {
    // Comparing addresses works because the span views the same entries that fastest_rival pointed
    // into.
    if (&entry == rival || !entry.result) continue;
    std::printf("%s%s %.3g", separator, entry.library.c_str(),
                korvo_result(contest)->median_ms / entry.result->median_ms);
    separator = ", ";
  }
}

bool print_ratios(const std::vector<Contest>& contests) {
  std::puts(
      "\n| Workload | Korvo, ms | Peer | Peer, ms | Ratio | Target | Met | Checks differ by | Agree | Other ratios |");
  std::puts("|---|--:|---|--:|--:|--:|---|--:|---|---|");
  bool all_agree = true;
  for (const Contest& contest : contests) {
    const Entry* rival = fastest_rival(contest);
    // A workload without Korvo's time or a rival's gets no row and leaves all_agree as it was.
    if (!korvo_result(contest) || !rival) continue;

    const double time = korvo_result(contest)->median_ms, ratio = time / rival->result->median_ms;
    const double difference = check_difference(contest);
    const bool agrees = difference <= contest.check_tolerance;
    all_agree &= agrees;
    std::printf("| %s | %.2f | %s | %.2f | %.2f | %.2f | %s | %.2f%% | %s |", contest.workload.c_str(), time,
                rival->library.c_str(), rival->result->median_ms, ratio, contest.target.ratio,
                verdict(ratio <= contest.target.ratio), 100 * difference, verdict(agrees));
    print_other_peers(contest, rival);
    std::puts(" |");
  }
  return all_agree;
}

void print_growth(const std::vector<Contest>& contests) {
  const auto result_of = [&](const std::string& workload) {
    const auto contest = std::ranges::find(contests, workload, &Contest::workload);
    return contest == contests.end() ? std::nullopt : korvo_result(*contest);
  };

  const char* heading = "\n| From | ms | To | ms | Growth | Limit | Met |\n|---|--:|---|--:|--:|--:|---|\n";
  for (const Growth_Limit& limit : growth_limits()) {
    const std::optional<Result> smaller = result_of(limit.smaller), larger = result_of(limit.larger);
    if (!smaller || !larger) continue;
    const double growth = larger->median_ms / smaller->median_ms;
    // The exchange hands out the heading with the first row and an empty string after that, so no
    // table appears when no pair was measured.
    std::printf("%s| %s | %.2f | %s | %.2f | %.1f | %.0f | %s |\n", std::exchange(heading, ""), limit.smaller.c_str(),
                smaller->median_ms, limit.larger.c_str(), larger->median_ms, growth, limit.ratio,
                verdict(growth <= limit.ratio));
  }
}

}  // namespace

bool print_report(const std::vector<Contest>& contests) {
  const bool all_agree = print_ratios(contests);
  print_growth(contests);
  return all_agree;
}

}  // namespace bench
