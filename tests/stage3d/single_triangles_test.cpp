// Shells whose runs are single triangles, as meshes read from files come, take a walk of their own. Appending a run of
// four points that all lie beyond the window's left edge draws nothing and shades nothing, but sends the shell down the
// walk that strips take. Both walks must send the same calls down, ask a host's material the same questions and leave
// the same pixels.
#include <random>

#include "shell_drawing.h"

namespace korvo::test {
namespace {

/// The points of every run land at 3 to 60 on a 64 x 64 window, a few beyond it or behind the w limit.
KT_Shell random_shell(std::mt19937& random, const Shell_Options& options, bool with_decoy) {
  const auto below = [&](int limit) { return static_cast<int>(random() % static_cast<unsigned>(limit)); };

  const int runs = 1 + below(30);
  const int pool = options.shares_points ? 4 + below(12) : 3 * runs;
  Shell_Layout layout;
  std::vector<KT_Point>& points = layout.points;
  for (int i = 0; i < pool; ++i) {
    const int place = below(12);
    const float w = place == 0 ? 0.5f : 2.0f + static_cast<float>(below(3));
    const float x = place == 1 ? 90.0f : static_cast<float>(3 + below(58));
    points.push_back(landing_at(x, static_cast<float>(3 + below(58)), w));
  }
  std::vector<int>&lengths = layout.lengths, &list = layout.list, &normal_indices = layout.normal_indices,
  &face_indices = layout.face_indices;
  lengths.assign(static_cast<std::size_t>(runs), 3);
  for (int position = 0; position < 3 * runs; ++position) {
    list.push_back(options.shares_points ? below(pool) : position);
    normal_indices.push_back(below(pool));
    face_indices.push_back(below(pool));
  }
  if (with_decoy) {
    for (int i = 0; i < 4; ++i) {
      points.push_back(landing_at(-40, static_cast<float>(10 * i)));
      list.push_back(pool + i);
      normal_indices.push_back(i);
      face_indices.push_back(pool);  // A slot of its own, so that no real triangle's facing value is overwritten.
    }
    lengths.push_back(4);
  }

  return shell_with_attributes(random, layout, options);
}

TEST(Single_Triangles, TheirWalkDrawsAndShadesAsTheWalkOfStrips) {
  Tally tally;
  for (unsigned seed = 0; seed < 512; ++seed) {
    std::mt19937 shells(seed);
    const unsigned flags = shells();
    const auto bit = [&](int index) { return (flags >> index & 1) != 0; };
    const Shell_Options options{.is_double = bit(8),
                                .shares_points = !bit(9),
                                .vertex_colors = bit(10),
                                .segment_colors = bit(11),
                                .own_normal_indices = bit(12) && bit(13),
                                .stored_faces = bit(14)};
    const std::mt19937 start = shells;
    const KT_Shell single = random_shell(shells, options, false);
    shells = start;
    const KT_Shell with_decoy = random_shell(shells, options, true);
    expect_drawn_alike(single, with_decoy, flags, tally);
    ASSERT_FALSE(HasFailure()) << "seed " << seed;
  }
  EXPECT_GT(tally.shaded, 100);
  EXPECT_GT(tally.drawn, 500);
}

}  // namespace
}  // namespace korvo::test
