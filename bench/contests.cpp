/*
 * Builds the table of contests and the limits on growth, and runs nothing itself. An entry is a
 * closure that makes its input and hands it to one library's `run` when it is called, so the whole
 * table is cheap to build. The rivals in a target are matched by the library names that `ENTRY`
 * takes from its argument, and the growth limits refer to contests by workload name. Renaming
 * either means changing both places.
 */
#include "contests.h"

#include "contestants.h"

namespace bench {
namespace {

constexpr double area_tolerance = 0.005;
constexpr double line_tolerance = 0.12;  // The libraries end lines and dashes by different rules.
constexpr double edge_tolerance = 0.03;  // Closed polylines have no ends, but the libraries step lines differently.

// An entry makes its input itself, in the process that runs it.
#define ENTRY(library, input)                            \
  Entry {                                                \
#library, [=] { return with_##library::run(input); } \
  }

std::vector<Entry> entries_2d(auto make) {
  return {ENTRY(korvo, make()), ENTRY(cairo, make()), ENTRY(agg, make()), ENTRY(llvmpipe, make())};
}

std::vector<Entry> entries_3d(auto make) {
  return {ENTRY(korvo, make()), ENTRY(llvmpipe, make())};
}

// Whole thousands only: 10'000 gives "10k", while 1500 would give "1k" and could clash with
// another name.
std::string in_thousands(int count) {
  return std::to_string(count / 1000) + "k";
}

}  // namespace

std::vector<Contest> all_contests() {
  using namespace workloads;
  std::vector<Entry> blitters = entries_2d(blit);
  blitters.push_back(ENTRY(memcpy, blit()));

  std::vector<Contest> contests{
      {"fill_small", {0.3, {"cairo"}}, area_tolerance, entries_2d(fill_small)},
      {"fill_large", {0.5, {"cairo"}}, area_tolerance, entries_2d(fill_large)},
      {"polygons", {0.75, {"cairo"}}, area_tolerance, entries_2d(polygons)},
      {"wide", {0.9, {"cairo"}}, line_tolerance, {ENTRY(korvo, wide()), ENTRY(cairo, wide()), ENTRY(agg, wide())}},
      {"lines", {0.7, {"agg"}}, line_tolerance, entries_2d(lines)},
      {"dashed", {1.0, {"agg"}}, line_tolerance, entries_2d(dashed)},
      {"gouraud", {0.7, {"llvmpipe"}}, area_tolerance, entries_3d(gouraud)},
      {"textured", {0.9, {"llvmpipe"}}, area_tolerance, entries_3d(textured)},
      {"mesh", {0.6, {"llvmpipe"}}, area_tolerance, entries_3d(mesh)},
      {"mesh_lit", {0.8, {"llvmpipe"}}, area_tolerance, entries_3d(mesh_lit)},
      {"edges", {0.8, {"llvmpipe"}}, edge_tolerance, entries_3d(edges)},
      {"blit", {1.0, {"memcpy"}}, area_tolerance, blitters},
  };

  constexpr int sizes[] = {1000, 10'000, 100'000};
  // The closures copy `n`, since they are called long after the loop has ended.
  for (const int n : sizes) {
    contests.push_back({"boolean_" + in_thousands(n),
                        {1.25, {"clipper", "geos"}},
                        area_tolerance,
                        {ENTRY(korvo, boolean(n)), ENTRY(clipper, boolean(n)), ENTRY(geos, boolean(n))}});
  }
  for (const int n : sizes) {
    contests.push_back({"triangulate_" + in_thousands(n),
                        {0.6, {"glu", "geos"}},
                        area_tolerance,
                        {ENTRY(korvo, triangulate(n)), ENTRY(glu, triangulate(n)), ENTRY(geos, triangulate(n))}});
  }
  // Korvo is alone here, so the target stays empty, with no rivals. The two sizes serve the growth
  // limit on clipping.
  for (const int edges : {100, 1000}) {
    contests.push_back({"clipped_" + std::to_string(edges), {}, area_tolerance, {ENTRY(korvo, clipped(edges))}});
  }
  return contests;
}

std::vector<Growth_Limit> growth_limits() {
  return {{"boolean_10k", "boolean_100k", 20},
          {"triangulate_10k", "triangulate_100k", 20},
          {"clipped_100", "clipped_1000", 12}};
}

}  // namespace bench
