#include "stage3d/walkers.h"

#include "stage3d/cutter.h"
#include "stage3d/w_limit.h"

namespace korvo::stage3d {

namespace {

/// `Clear_And_Colored`: no point of the frame is behind the w limit, no plane cuts and the layout carries colours only,
/// so no triangle takes the 2DW path and a vertex is its point and its colour.
template <bool Clear_And_Colored, class Point>
void walk_strip(const Sink& sink, const Run& run, Attribute_Source<Point>& source, Strip_Buffer<Point>& strip) {
  const Plan& plan = source.plan();
  // Held in locals: a store of colour bytes would have the compiler read the plan again for each triangle.
  const bool one_by_one = plan.one_by_one;
  const bool shades = plan.shading != Shading::None;
  const auto flush = [&] {
    if (!strip.empty()) {
      draw_triangles(sink, strip.as_triangles());
      strip.clear();
    }
  };

  // The lists are read once for the run: behind the source's references, each store of a colour would have the
  // compiler read them again.
  source.with_element_lists([&](const auto& point_list, const auto& segment_list) {
    int code_b = source.code(run.begin, point_list);
    int code_c = source.code(run.begin + 1, point_list);
    for (int last = run.begin + triangle_head; last < run.end; ++last) {
      const int code_a = code_b;
      code_b = code_c;
      code_c = source.code(last, point_list);

      if ((code_a & code_b & code_c) || source.culls(last, segment_list)) {
        flush();
        source.interrupt();
        continue;
      }

      if constexpr (!Clear_And_Colored) {
        if (const int codes = code_a | code_b | code_c; (codes & KT_Clip::behind) || sink.cuts()) {
          if (!strip.empty()) {
            flush();
            source.interrupt();
          }
          source.select(last, segment_list);
          KD_Draw_Or_Cut_2DW_Triangle(
              sink, codes, Triangle<Point>{{source.vertex(0), source.vertex(1), source.vertex(2)}, plan.layout});
          continue;
        }
      }

      const bool strip_side = source.back_side();
      source.select(last, segment_list);
      if (source.back_side() != strip_side) {
        flush();
      }
      for (int corner = strip.empty() ? 0 : triangle_head; corner <= triangle_head; ++corner) {
        if constexpr (Clear_And_Colored) {
          strip.append(source.point(corner, point_list),
                       shades ? source.shaded_colors()[static_cast<std::size_t>(corner)] : source.color(corner));
        } else {
          strip.append(source.vertex(corner));
        }
      }
      if (one_by_one) {
        flush();
      }
    }
  });
  flush();
}

}  // namespace

template <class Point>
void walk_triangles(const Sink& sink, const Run& run, Attribute_Source<Point>& source, Strip_Buffer<Point>& strip,
                    bool clear) {
  if (clear && carries_colors_only(source.plan().layout)) {
    walk_strip<true>(sink, run, source, strip);
  } else {
    walk_strip<false>(sink, run, source, strip);
  }
}

template <class Point>
void walk_segments(const Sink& sink, const Run& run, Attribute_Source<Point>& source, Strip_Buffer<Point>& strip,
                   bool /*clear*/) {
  const bool one_by_one = source.plan().one_by_one;

  // A segment outside the window stays in its polyline, so that joins and patterns carry on past it.
  const int rejecting_bits = one_by_one ? ~0 : KT_Clip::behind;

  for (int last = run.begin + line_head; last < run.end; ++last) {
    const int start_code = source.code(last - 1);
    const int end_code = source.code(last);
    if ((start_code & end_code & rejecting_bits) || source.culls(last)) {
      continue;
    }

    source.select(last);
    const bool starts_behind = start_code & KT_Clip::behind;
    const bool ends_behind = end_code & KT_Clip::behind;
    const Vertex<Point> end = source.vertex(1);
    if (strip.empty()) {
      strip.append(starts_behind ? KD_Intersect_Wlimit(sink, end, source.vertex(0)).vertex : source.vertex(0));
    }
    strip.append(ends_behind ? KD_Intersect_Wlimit(sink, source.vertex(0), end).vertex : end);

    if (one_by_one || ends_behind || last + 1 == run.end) {
      if (sink.cuts()) {
        cut_polyline(sink, strip.as_polyline());
      } else {
        draw_polyline(sink, strip.as_polyline());
      }
      strip.clear();
    }
  }
}

template void walk_triangles(const Sink&, const Run&, Attribute_Source<KT_Point>&, Strip_Buffer<KT_Point>&, bool);
template void walk_triangles(const Sink&, const Run&, Attribute_Source<KT_Point_D>&, Strip_Buffer<KT_Point_D>&, bool);
template void walk_segments(const Sink&, const Run&, Attribute_Source<KT_Point>&, Strip_Buffer<KT_Point>&, bool);
template void walk_segments(const Sink&, const Run&, Attribute_Source<KT_Point_D>&, Strip_Buffer<KT_Point_D>&, bool);

}  // namespace korvo::stage3d
