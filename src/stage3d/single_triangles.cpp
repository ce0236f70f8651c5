// The walk of runs that hold one triangle each, as meshes that are read from files mostly come. It has a file of its
// own: in the strip walk's file, its inlined code led the compiler to stop inlining the shader into that walk.
#include "stage3d/w_limit.h"
#include "stage3d/walkers.h"

namespace korvo::stage3d {

template <class Point>
void walk_single_triangles(const Sink& sink, std::span<const Run> runs, Attribute_Source<Point>& source) {
  const Layout& layout = source.plan().layout;
  const int first_corner_color = first_color(layout.coloring, triangle_head);
  std::array<Point, triangle_head + 1> points;
  // Shaded colours are drawn from where the source keeps them; stored ones are copied.
  const bool shades = source.plan().shading != Shading::None;
  std::array<KT_RGB32, triangle_head + 1> colors{};
  const KT_RGB32* corner_colors = shades ? source.shaded_colors().data() : colors.data();
  const Strip<Point> strip{.count = triangle_head + 1,
                           .points = points.data(),
                           .coloring = layout.coloring,
                           .colors = layout.coloring != Coloring::None ? corner_colors + first_corner_color : nullptr};

  // The triangles that are kept, a batch at a time, so that their face normals are moved together.
  constexpr std::size_t batch_size = Attribute_Source<Point>::face_batch;
  std::array<int, batch_size> lasts;
  std::array<int, batch_size> batch_codes;
  std::size_t kept = 0;
  source.with_element_lists([&](const auto& point_list, const auto& segment_list) {
    const auto draw_kept = [&] {
      source.move_faces({lasts.data(), kept}, segment_list);
      for (std::size_t i = 0; i < kept; ++i) {
        source.select_alone(lasts[i], i, point_list, segment_list);
        if (const int codes = batch_codes[i]; (codes & KT_Clip::behind) || sink.cuts()) {
          KD_Draw_Or_Cut_2DW_Triangle(sink, codes,
                                      Triangle<Point>{{source.vertex(0), source.vertex(1), source.vertex(2)}, layout});
          continue;
        }
        // All is read before the colours are stored, since a store of colour bytes may change anything in the
        // compiler's eyes, which would read the source's lists again for each corner.
        points = {source.point(0, point_list), source.point(1, point_list), source.point(2, point_list)};
        if (!shades) {
          colors = {source.color(0), source.color(1), source.color(2)};
        }
        draw_triangles(sink, strip);
      }
      kept = 0;
    };

    for (const Run& run : runs) {
      const int last = run.begin + triangle_head;
      const int code_a = source.code(run.begin, point_list);
      const int code_b = source.code(run.begin + 1, point_list);
      const int code_c = source.code(last, point_list);
      if ((code_a & code_b & code_c) || source.culls(last, segment_list)) {
        continue;
      }
      lasts[kept] = last;
      batch_codes[kept] = code_a | code_b | code_c;
      if (++kept == batch_size) {
        draw_kept();
      }
    }
    draw_kept();
  });
}

template void walk_single_triangles(const Sink&, std::span<const Run>, Attribute_Source<KT_Point>&);
template void walk_single_triangles(const Sink&, std::span<const Run>, Attribute_Source<KT_Point_D>&);

}  // namespace korvo::stage3d
