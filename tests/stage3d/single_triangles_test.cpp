// Shells whose runs are single triangles, as meshes read from files come, take a walk of their own. Appending a run of
// four points that all lie beyond the window's left edge draws nothing and shades nothing, but sends the shell down the
// walk that strips take. Both walks must send the same calls down, ask a host's material the same questions and leave
// the same pixels.
#include <random>

#include "shell_drawing.h"

namespace korvo::test {
namespace {

struct Options {
  bool is_double, shares_points, vertex_colors, segment_colors, own_normal_indices, stored_faces;
};

/// The points of every run land at 3 to 60 on a 64 x 64 window, a few beyond it or behind the w limit.
KT_Shell random_shell(std::mt19937& random, const Options& options, bool with_decoy) {
  const auto below = [&](int limit) { return static_cast<int>(random() % static_cast<unsigned>(limit)); };
  const auto around_zero = [&](int reach) { return static_cast<float>(below(2 * reach + 1) - reach); };
  const auto unit = [&] { return static_cast<float>(below(256)) / 255; };

  const int runs = 1 + below(30);
  const int pool = options.shares_points ? 4 + below(12) : 3 * runs;
  std::vector<KT_Point> points;
  for (int i = 0; i < pool; ++i) {
    const int place = below(12);
    const float w = place == 0 ? 0.5f : 2.0f + static_cast<float>(below(3));
    const float x = place == 1 ? 90.0f : static_cast<float>(3 + below(58));
    points.push_back(landing_at(x, static_cast<float>(3 + below(58)), w));
  }
  std::vector<int> lengths(static_cast<std::size_t>(runs), 3), list, normal_indices, face_indices;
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
  if (options.own_normal_indices) shell.set_vertex_normal_indices(normal_indices.data(), true);
  if (options.stored_faces) {
    shell.set_segment_normals(count + 1, faces.data(), true);
    shell.set_segment_normal_indices(face_indices.data(), true);
  }
  return shell;
}

TEST(Single_Triangles, TheirWalkDrawsAndShadesAsTheWalkOfStrips) {
  int shaded = 0;
  int drawn = 0;
  for (unsigned seed = 0; seed < 512; ++seed) {
    std::mt19937 shells(seed);
    const unsigned flags = shells();
    const auto bit = [&](int index) { return (flags >> index & 1) != 0; };
    const Options options{.is_double = bit(8),
                          .shares_points = !bit(9),
                          .vertex_colors = bit(10),
                          .segment_colors = bit(11),
                          .own_normal_indices = bit(12) && bit(13),
                          .stored_faces = bit(14)};
    const std::mt19937 start = shells;
    const KT_Shell single = random_shell(shells, options, false);
    shells = start;
    const KT_Shell with_decoy = random_shell(shells, options, true);
    for (const bool by_host : {false, true}) {
      const Drawn alone = draw(single, flags, by_host);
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
