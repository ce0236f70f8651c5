// Culling goes by each face's facing value: its segment normal through the object point of its last vertex, moved by
// the adjoint of the object-to-projected matrix, and where faces share a normal, the last of them decides for all.
// Random shells and tristrips with normals in any direction, so that the vertex counts, must lose exactly the faces
// that the matrix's own transform of every (normal, point) pair says.
#include <array>
#include <cmath>
#include <random>

#include "stage.h"

namespace korvo::test {
namespace {

constexpr int pool_size = 20;

/// A face by the numbers of its corners in the pool, which each land on their own whole device coordinates.
using Face = std::array<long, 3>;

long number_of(const KT_Point_D& device_point) {
  return std::lround(device_point.x) + 1000 * std::lround(device_point.y);
}

std::vector<Face> drawn_faces(const std::vector<Call>& calls) {
  std::vector<Face> faces;
  for (const Call& call : calls) {
    for (std::size_t first = 0; first + 2 < call.points.size(); ++first) {
      faces.push_back(
          {number_of(call.points[first]), number_of(call.points[first + 1]), number_of(call.points[first + 2])});
    }
  }
  return faces;
}

struct Scene {
  std::vector<KT_Point> points;
  std::vector<KT_Vector> normals;
  std::vector<std::vector<int>> runs;   ///< Pool points.
  std::vector<std::vector<int>> faces;  ///< For each run, the segment normal of each face.
};

Scene random_scene(std::mt19937& random) {
  const auto below = [&](int limit) { return static_cast<int>(random() % static_cast<unsigned>(limit)); };
  const auto any = [&] { return static_cast<float>(below(2001) - 1000) / 1000; };
  Scene scene;
  for (int i = 0; i < pool_size; ++i) {
    // Whole device coordinates tell the points apart: x from -95 to 95, y below 20 or above.
    const float x = static_cast<float>(10 * (i % 10) - 45 + below(5)), y = static_cast<float>(i < 10 ? -50 : 50);
    scene.points.push_back(landing_at(x, y, 2.0f + static_cast<float>(below(4))));
    // A zero normal is edge-on under any matrix.
    scene.normals.push_back(below(8) == 0 ? KT_Vector{} : KT_Vector{any(), any(), any()});
  }
  for (int run = 0, runs = 1 + below(6); run < runs; ++run) {
    std::vector<int>& points = scene.runs.emplace_back();
    std::vector<int>& faces = scene.faces.emplace_back();
    for (int i = 0, length = 3 + below(10); i < length; ++i) {
      points.push_back(below(pool_size));
      if (i >= 2) faces.push_back(below(pool_size / 2));  // Faces share normals.
    }
  }
  return scene;
}

template <class Point>
KT_Shell shell_of(const Scene& scene) {
  auto shell = make_set<KT_Shell, Point>(scene.points);
  std::vector<int> lengths, list, normal_indices;
  for (std::size_t run = 0; run < scene.runs.size(); ++run) {
    lengths.push_back(static_cast<int>(scene.runs[run].size()));
    list.insert(list.end(), scene.runs[run].begin(), scene.runs[run].end());
    normal_indices.insert(normal_indices.end(), {0, 0});  // The first two positions of a run carry no face.
    normal_indices.insert(normal_indices.end(), scene.faces[run].begin(), scene.faces[run].end());
  }
  shell.set_indices(static_cast<int>(lengths.size()), lengths.data(), list.data(), true);
  shell.set_segment_normals(pool_size, scene.normals.data(), true);
  shell.set_segment_normal_indices(normal_indices.data(), true);
  return shell;
}

template <class Point>
KT_Tristrip tristrip_of(const Scene& scene) {
  auto tristrip = make_set<KT_Tristrip, Point>(scene.points);
  std::vector<int> pairs;
  for (std::size_t run = 0; run < scene.runs.size(); ++run) {
    const std::vector<int>& points = scene.runs[run];
    pairs.insert(pairs.end(), {points[0], points[1]});
    for (std::size_t i = 2; i < points.size(); ++i) {
      pairs.push_back(i + 1 == points.size() ? ~points[i] : points[i]);
      pairs.push_back(scene.faces[run][i - 2]);
    }
  }
  pairs.back() = ~pairs.back();
  tristrip.set_connectivity(static_cast<int>(pairs.size()), pairs.data(), true, true);
  tristrip.set_segment_normals(pool_size, scene.normals.data(), true);
  return tristrip;
}

/// The faces that culling keeps, by the facing values that the matrix gives.
template <class Point>
std::vector<Face> kept_faces(const Scene& scene, const KT_Rendition& rendition, bool back, bool front) {
  const KT_Matrix adjoint = rendition.object_to_projected().adjoint();
  std::vector<float> facing(pool_size, 0);
  for (std::size_t run = 0; run < scene.runs.size(); ++run) {
    for (std::size_t i = 2; i < scene.runs[run].size(); ++i) {
      const int normal = scene.faces[run][i - 2];
      adjoint.transform(scene.normals[normal], Point(scene.points[scene.runs[run][i]]), facing[normal]);
    }
  }
  std::vector<Face> kept;
  for (std::size_t run = 0; run < scene.runs.size(); ++run) {
    const std::vector<int>& points = scene.runs[run];
    for (std::size_t i = 2; i < points.size(); ++i) {
      const float value = facing[scene.faces[run][i - 2]];
      if ((back && !(value < -1e-6f)) || (front && !(value > 1e-6f))) continue;
      Face face{};
      for (int corner = 0; corner < 3; ++corner) {
        const KT_Point& p = scene.points[points[i - 2 + corner]];
        face[corner] = std::lround(64 * p.x / p.z) + 1000 * std::lround(64 * p.y / p.z);
      }
      kept.push_back(face);
    }
  }
  return kept;
}

TEST(Culling, EachFaceIsKeptOrDroppedByTheFacingValueOfItsNormalAtItsLastVertex) {
  std::mt19937 random(23);
  std::size_t kept_in_all = 0, dropped_in_all = 0;
  for (int round = 0; round < 200; ++round) {
    const Scene scene = random_scene(random);
    const bool back = round % 4 == 0 || round % 4 == 3, front = round % 4 >= 2;
    Stage stage;
    stage.cull(back, front);
    const auto check = [&](auto point) {
      using Point = decltype(point);
      const std::vector<Face> kept = kept_faces<Point>(scene, stage.rendition, back, front);
      EXPECT_EQ(drawn_faces(stage.draw(shell_of<Point>(scene))), kept) << "shell";
      EXPECT_EQ(drawn_faces(stage.draw(tristrip_of<Point>(scene))), kept) << "tristrip";
      kept_in_all += kept.size();
      dropped_in_all += kept_faces<Point>(scene, stage.rendition, false, false).size() - kept.size();
    };
    check(KT_Point{});
    check(KT_Point_D{});
    ASSERT_FALSE(HasFailure()) << "round " << round;
  }
  EXPECT_GT(kept_in_all, 1000u);
  EXPECT_GT(dropped_in_all, 1000u);
}

// A facing value of exactly -1e-6 or 1e-6 is edge-on: back-face culling keeps only what lies below the first, and
// front-face culling only what lies above the second.
TEST(Culling, AFacingValueAtTheEdgeOnBoundIsDropped) {
  constexpr float bound = 1e-6f;
  const std::vector<KT_Point> corners{landing_at(0, 0), landing_at(20, 0), landing_at(0, 20)};
  struct Case {
    float facing;
    bool kept_by_back, kept_by_front;
  };
  const Case cases[] = {{-bound, false, false},
                        {std::nextafter(-bound, -1.0f), true, false},
                        {bound, false, false},
                        {std::nextafter(bound, 1.0f), false, true}};
  for (const Case& c : cases) {
    Stage stage;
    const KT_Matrix adjoint = stage.rendition.object_to_projected().adjoint();
    // The normal along z whose facing value is the case's, found by steps of one unit in the last place.
    const auto facing_of = [&](float length) {
      float facing = 0;
      adjoint.transform(KT_Vector{0, 0, length}, corners.back(), facing);
      return facing;
    };
    float length = c.facing / facing_of(1.0f);
    for (int step = 0; step < 64 && facing_of(length) != c.facing; ++step) {
      const bool grows = (facing_of(length) < c.facing) == (facing_of(1.0f) > 0);
      length = std::nextafter(length, grows ? 1.0f : -1.0f);
    }
    ASSERT_EQ(facing_of(length), c.facing);

    KT_Shell shell = make_set<KT_Shell>(corners);
    const int lengths[] = {3}, list[] = {0, 1, 2}, faces[] = {0, 0, 0};
    const KT_Vector normal{0, 0, length};
    shell.set_indices(1, lengths, list, true);
    shell.set_segment_normals(1, &normal, true);
    shell.set_segment_normal_indices(faces, true);
    for (const bool back : {false, true}) {
      stage.cull(back, !back);
      EXPECT_EQ(!stage.draw(shell).empty(), back ? c.kept_by_back : c.kept_by_front)
          << "facing " << c.facing << (back ? ", back faces culled" : ", front faces culled");
    }
  }
}

}  // namespace
}  // namespace korvo::test
