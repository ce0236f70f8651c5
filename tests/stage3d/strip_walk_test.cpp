// A shell of strips with no point behind the w limit and no cutting plane walks its strips on a shorter road where the
// vertices carry nothing but points and colours. Appending a run of three points behind the w limit draws nothing and
// shades nothing, but sends the shell down the road that handles triangles at the limit. Both roads must send the same
// calls down, ask a host's material the same questions and leave the same pixels.
#include <random>

#include "shell_drawing.h"

namespace korvo::test {
namespace {

/// Strips of 3 to 12 points that land at 3 to 60 on a 64 x 64 window, a few beyond it, all clear of the w limit.
KT_Shell random_strips(std::mt19937& random, const Shell_Options& options, bool with_decoy) {
  const auto below = [&](int limit) { return static_cast<int>(random() % static_cast<unsigned>(limit)); };

  Shell_Layout layout;
  std::vector<int>&lengths = layout.lengths, &list = layout.list, &face_indices = layout.face_indices;
  lengths.assign(static_cast<std::size_t>(1 + below(8)), 0);
  int positions = 0;
  for (int& length : lengths) {
    length = 3 + below(10);
    positions += length;
  }
  const int pool = options.shares_points ? 3 + below(positions) : positions;
  std::vector<KT_Point>& points = layout.points;
  for (int i = 0; i < pool; ++i) {
    const int place = below(16);
    const float x = place == 0 ? 90.0f : place == 1 ? -30.0f : static_cast<float>(3 + below(58));
    points.push_back(landing_at(x, static_cast<float>(3 + below(58)), 2.0f + static_cast<float>(below(3))));
  }
  for (int position = 0; position < positions; ++position) {
    list.push_back(options.shares_points ? below(pool) : position);
    face_indices.push_back(below(pool));
  }
  if (with_decoy) {
    for (int i = 0; i < 3; ++i) {
      points.push_back(landing_at(static_cast<float>(10 + 20 * i), static_cast<float>(10 + 20 * (i % 2)), 0.5f));
      list.push_back(pool + i);
      face_indices.push_back(pool);  // A slot of its own, so that no real triangle's facing value is overwritten.
    }
    lengths.push_back(3);
  }

  return shell_with_attributes(random, layout, options);
}

TEST(Strip_Walk, TheClearRoadDrawsAndShadesAsTheRoadThatReachesTheWLimit) {
  Tally tally;
  for (unsigned seed = 0; seed < 512; ++seed) {
    std::mt19937 shells(seed);
    // No cutting plane: it would send both draws down the longer road.
    const unsigned flags = shells() & ~(1u << 7);
    const auto bit = [&](int index) { return (flags >> index & 1) != 0; };
    const Shell_Options options{.is_double = bit(8) && bit(9),
                                .shares_points = bit(10),
                                .vertex_colors = bit(11),
                                .segment_colors = bit(12),
                                .own_normal_indices = false,
                                .stored_faces = bit(13)};
    const std::mt19937 start = shells;
    const KT_Shell clear = random_strips(shells, options, false);
    shells = start;
    const KT_Shell with_decoy = random_strips(shells, options, true);
    expect_drawn_alike(clear, with_decoy, flags, tally);
    ASSERT_FALSE(HasFailure()) << "seed " << seed;
  }
  EXPECT_GT(tally.shaded, 100);
  EXPECT_GT(tally.drawn, 500);
}

}  // namespace
}  // namespace korvo::test
