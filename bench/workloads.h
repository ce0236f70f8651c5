// The inputs of the benchmark as plain arrays, generated from fixed seeds.
//
// Screen coordinates have x to the right and y down, hold whole numbers and lie inside the frame. They name pixel
// corners for fills and pixel centres for lines. Colours are opaque 0xAARRGGBB and never black; the frame starts black.
// Depth runs from 0 (near) to 1 (far), starts at 1, and the smaller value wins.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace bench {

inline constexpr int frame_width = 1920;
inline constexpr int frame_height = 1080;
inline constexpr int texture_size = 256;

/// Top row first.
using Image = std::vector<std::uint32_t>;

/// Polylines or polygons that all have the same number of points, and one colour each.
struct Shapes {
  int count() const { return static_cast<int>(colors.size()); }
  const float* points(int shape) const { return &xy[2 * shape * points_each]; }

  int points_each = 0;
  std::vector<float> xy;
  std::vector<std::uint32_t> colors;
};

struct Strokes : Shapes {
  bool is_wide() const { return width > 1; }

  int width = 1;  ///< Wide strokes have round caps and joins.
  int dash = 0;   ///< Pixels on; 0 is solid. The pattern runs on across vertices.
  int gap = 0;    ///< Pixels off.
};

/// Separate triangles, with either a colour or w and texture coordinates at each vertex.
struct Depth_Triangles {
  int vertex_count() const { return static_cast<int>(xyz.size() / 3); }

  std::vector<float> xyz;
  std::vector<std::uint32_t> colors;
  std::vector<float> w;
  std::vector<float> uv;  ///< Repeats; v = 0 is the first row of the texture.
  Image texture;          ///< A square of `texture_size`.
};

/// Triangle strips in eye space (y up, looking along -z); front faces are counter-clockwise. A vertex's colour is
/// color * (ambient + diffuse * max(0, normal . to_light)).
///
/// A mesh with `triangles` is a list of separate triangles over shared points instead, three indices each. One with
/// `edge_lengths` is drawn as those polylines over the points, unlit and with no culling, in `color`.
struct Mesh {
  int strip_count = 0;
  int strip_length = 0;
  std::vector<float> positions;
  std::vector<float> normals;
  std::vector<int> triangles;
  std::vector<int> edge_lengths;  ///< The points of each polyline, whose indices follow one another in `edges`.
  std::vector<int> edges;
  float focal_length = 3.75f;  ///< In halves of the frame's height.
  float nearest = 2;           ///< All of the mesh lies between these distances from the eye.
  float farthest = 6;
  std::array<float, 3> to_light{0.36f, 0.48f, 0.8f};
  std::array<float, 3> color{0.9f, 0.6f, 0.3f};
  float ambient = 0.2f;
  float diffuse = 0.8f;
};

/// One closed ring as x, y pairs with fractions; the first point is not repeated.
using Ring = std::vector<float>;

/// A boundary, then its holes.
using Rings = std::vector<Ring>;

/// The operands of an intersection.
struct Overlap {
  Ring first, second;
};

/// Shapes all over the frame, of which only what lies inside a region is drawn.
struct Clipped_Shapes {
  Ring region;
  Shapes triangles;
  Shapes hatched;
};

namespace workloads {

Strokes lines();   ///< 100,000 segments of 2 to 100 pixels.
Strokes wide();    ///< 10,000 such segments, 9 pixels wide.
Strokes dashed();  ///< 20,000 such segments, 10 pixels on and 6 off.

Shapes fill_small();  ///< 100,000 triangles of about 100 pixels.
Shapes fill_large();  ///< 1,000 triangles of about 100,000 pixels.
Shapes polygons();    ///< 5,000 stars of 20 corners.

Depth_Triangles gouraud();   ///< 10,000 triangles of about 4,000 pixels.
Depth_Triangles textured();  ///< 2,000 triangles of about 17,000 pixels, in perspective.
Mesh mesh();                 ///< A tilted torus of 500,000 triangles that lies wholly inside the view.
Mesh mesh_lit();             ///< A smaller torus of 800,000 triangles given as a list, most smaller than a pixel.
Mesh edges();                ///< The edges of mesh_lit's triangles, as 1,400 closed polylines.
Image blit();                ///< A whole frame of noise.

Overlap boolean(int n);    ///< Two rings of n vertices each.
Rings triangulate(int n);  ///< A boundary of n / 2 vertices, and 20 holes that share the rest and wind the same way.

/// 20,000 small triangles and 500 hatched quadrilaterals under a region of that many edges.
Clipped_Shapes clipped(int edges);

}  // namespace workloads
}  // namespace bench
