// A shell of strips with no point behind the w limit and no cutting plane walks its strips on a shorter road where the
// vertices carry nothing but points and colours. Appending a run of three points behind the w limit draws nothing and
// shades nothing, but sends the shell down the road that handles triangles at the limit. Both roads must send the same
// calls down, ask a host's material the same questions and leave the same pixels.
#include <random>

#include "shell_drawing.h"

namespace korvo::test {
namespace {

struct Options {
  bool is_double, indexed, vertex_colors, segment_colors, stored_faces;
};

/// Strips of 3 to 12 points that land at 3 to 60 on a 64 x 64 window, a few beyond it, all clear of the w limit.
KT_Shell random_strips(std::mt19937& random, const Options& options, bool with_decoy) {
  const auto below = [&](int limit) { return static_cast<int>(random() % static_cast<unsigned>(limit)); };
  const auto around_zero = [&](int reach) { return static_cast<float>(below(2 * reach + 1) - reach); };
  const auto unit = [&] { return static_cast<float>(below(256)) / 255; };

  std::vector<int> lengths(static_cast<std::size_t>(1 + below(8)));
  int positions = 0;
  for (int& length : lengths) {
    length = 3 + below(10);
    positions += length;
  }
  const int pool = options.indexed ? 3 + below(positions) : positions;
  std::vector<KT_Point> points;
  for (int i = 0; i < pool; ++i) {
    const int place = below(16);
    const float x = place == 0 ? 90.0f : place == 1 ? -30.0f : static_cast<float>(3 + below(58));
    points.push_back(landing_at(x, static_cast<float>(3 + below(58)), 2.0f + static_cast<float>(below(3))));
  }
  std::vector<int> list, face_indices;
  for (int position = 0; position < positions; ++position) {
    list.push_back(options.indexed ? below(pool) : position);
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

  const int count = static_cast<int>(points.size());
  std::vector<KT_Vector> normals, faces;
  std::vector<KT_RGBA> colors;
  for (int i = 0; i <= count; ++i) {
    normals.push_back({around_zero(9), around_zero(9), around_zero(3)});
    faces.push_back({around_zero(9), around_zero(9), around_zero(9)});
    colors.emplace_back(unit(), unit(), unit(), 1.0f);
  }

  KT_Shell shell = options.is_double ? make_set<KT_Shell, KT_Point_D>(points) : make_set<KT_Shell>(points);
  shell.set_vertex_normals(count, normals.data(), true);
  if (options.vertex_colors) shell.set_vertex_colors(count, colors.data(), true);
  if (options.segment_colors) shell.set_segment_colors(count + 1, colors.data(), true);
  shell.set_indices(static_cast<int>(lengths.size()), lengths.data(), list.data(), true);
  if (options.stored_faces) {
    shell.set_segment_normals(count + 1, faces.data(), true);
    shell.set_segment_normal_indices(face_indices.data(), true);
  }
  return shell;
}

TEST(Strip_Walk, TheClearRoadDrawsAndShadesAsTheRoadThatReachesTheWLimit) {
  int shaded = 0;
  int drawn = 0;
  for (unsigned seed = 0; seed < 512; ++seed) {
    std::mt19937 shells(seed);
    // No cutting plane: it would send both draws down the longer road.
    const unsigned flags = shells() & ~(1u << 7);
    const auto bit = [&](int index) { return (flags >> index & 1) != 0; };
    const Options options{.is_double = bit(8) && bit(9),
                          .indexed = bit(10),
                          .vertex_colors = bit(11),
                          .segment_colors = bit(12),
                          .stored_faces = bit(13)};
    const std::mt19937 start = shells;
    const KT_Shell clear = random_strips(shells, options, false);
    shells = start;
    const KT_Shell with_decoy = random_strips(shells, options, true);
    for (const bool by_host : {false, true}) {
      const Drawn alone = draw(clear, flags, by_host);
      const Drawn walked = draw(with_decoy, flags, by_host);
      EXPECT_EQ(alone.calls, walked.calls);
      EXPECT_EQ(alone.shading, walked.shading);
      EXPECT_TRUE(alone.pixels == walked.pixels);
      ASSERT_FALSE(HasFailure()) << "seed " << seed << (by_host ? ", by a host" : "");
      shaded += !alone.shading.empty();
      drawn += !alone.calls.empty();
    }
  }
  EXPECT_GT(shaded, 100);
  EXPECT_GT(drawn, 500);
}

}  // namespace
}  // namespace korvo::test
