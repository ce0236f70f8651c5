// Shells whose runs are single triangles, as meshes read from files come, and tristrips whose strips are, take a walk
// of their own. Appending a run of four points that all lie beyond the window's left edge draws nothing and shades
// nothing, but sends the set down the walk that strips take. Both walks must send the same calls down, ask a host's
// material the same questions and leave the same pixels.
#include <random>

#include "shell_drawing.h"

namespace korvo::test {
namespace {

/// The same triangles as a shell of single-triangle runs and as a tristrip of single-triangle strips.
struct Sets {
  KT_Shell shell;
  KT_Tristrip tristrip;
};

/// The points of every run land at 3 to 60 on a 64 x 64 window, a few beyond it or behind the w limit.
Sets random_sets(std::mt19937& random, const Shell_Options& options, bool with_decoy) {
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
  std::vector<int>&lengths = layout.lengths, &list = layout.list, &face_indices = layout.face_indices;
  lengths.assign(static_cast<std::size_t>(runs), 3);
  for (int position = 0; position < 3 * runs; ++position) {
    list.push_back(options.shares_points ? below(pool) : position);
    layout.normal_indices.push_back(below(pool));
    face_indices.push_back(below(pool));
  }
  if (with_decoy) {
    for (int i = 0; i < 4; ++i) {
      points.push_back(landing_at(-40, static_cast<float>(10 * i)));
      list.push_back(pool + i);
      layout.normal_indices.push_back(i);
      face_indices.push_back(pool);  // A slot of its own, so that no real triangle's facing value is overwritten.
    }
    lengths.push_back(4);
  }

  const int count = static_cast<int>(points.size());
  const Shell_Attributes attributes = random_attributes(random, count);
  const std::vector<KT_Vector>&normals = attributes.normals, &faces = attributes.faces;
  const std::vector<KT_RGBA>& colors = attributes.colors;

  KT_Tristrip tristrip = options.is_double ? make_set<KT_Tristrip, KT_Point_D>(points) : make_set<KT_Tristrip>(points);
  tristrip.set_vertex_normals(normals.data(), true);
  if (options.vertex_colors) tristrip.set_vertex_colors(colors.data(), true);
  if (options.segment_colors) tristrip.set_segment_colors(count + 1, colors.data(), true);
  if (options.stored_faces) tristrip.set_segment_normals(count + 1, faces.data(), true);
  // Each run a strip of its own, its one segment taking the face index of its last position.
  std::vector<int> pairs;
  for (std::size_t begin = 0, run = 0; run < lengths.size(); begin += static_cast<std::size_t>(lengths[run++])) {
    for (int i = 0; i < lengths[run]; ++i) {
      const int point = list[begin + static_cast<std::size_t>(i)];
      pairs.push_back(i + 1 == lengths[run] ? ~point : point);
      if (i >= 2) pairs.push_back(face_indices[begin + static_cast<std::size_t>(i)]);
    }
  }
  pairs.back() = ~pairs.back();
  tristrip.set_connectivity(static_cast<int>(pairs.size()), pairs.data(), true, true);

  return {shell_of(layout, attributes, options), tristrip};
}

TEST(Single_Triangles, TheirWalkDrawsAndShadesAsTheWalkOfStrips) {
  int shaded = 0;
  int drawn = 0;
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
    const Sets single = random_sets(shells, options, false);
    shells = start;
    const Sets with_decoy = random_sets(shells, options, true);
    for (const bool by_host : {false, true}) {
      const Drawn alone = draw<KT_Action::Draw_3D_Shell>(single.shell, flags, by_host);
      const Drawn walked = draw<KT_Action::Draw_3D_Shell>(with_decoy.shell, flags, by_host);
      EXPECT_EQ(alone.calls, walked.calls);
      EXPECT_EQ(alone.shading, walked.shading);
      EXPECT_TRUE(alone.pixels == walked.pixels);
      // A faceted tristrip shades every segment before it draws, the decoy's too, which only the shade calls show.
      const Drawn strips_alone = draw<KT_Action::Draw_3D_Tristrip>(single.tristrip, flags, by_host);
      const Drawn strips_walked = draw<KT_Action::Draw_3D_Tristrip>(with_decoy.tristrip, flags, by_host);
      EXPECT_EQ(strips_alone.calls, strips_walked.calls) << "tristrip";
      if (flags % 4 != 0) {
        EXPECT_EQ(strips_alone.shading, strips_walked.shading) << "tristrip";
      }
      EXPECT_TRUE(strips_alone.pixels == strips_walked.pixels) << "tristrip";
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
