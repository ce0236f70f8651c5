// The 3D polytriangle, and the 3D polygon that is drawn through it.
#include <korvo/polygon/contour_set.h>
#include <korvo/renderer/action.h>
#include <korvo/scene/primitives.h>

#include "stage3d/frame.h"
#include "stage3d/w_limit.h"

using namespace korvo::stage3d;

namespace {

/// Unlike the walk of a shell, this one leaves rejected triangles in its strips, for the 2D stage to drop.
template <class Point>
void walk_bare_triangles(const Frame<Point>& frame, int count) {
  const Sink& sink = frame.sink();
  const auto corner = [&](int index) { return Vertex<Point>{.point = frame.points()[index], .w = frame.w()[index]}; };

  // True right after the branch below has drawn a triangle. The strip branch need not reset it: a
  // strip ends at the last point or before one that is behind, whose triangle sets it anew.
  bool follows_piece = false;
  for (int last = triangle_head; last < count; ++last) {
    const int first = last - triangle_head;
    const int codes = frame.code(first) | frame.code(first + 1) | frame.code(last);
    // The codes have a bit in common only when all three corners lie outside the same limit: 1, 3
    // and 1 give 1, but 1, 2 and 1 give 0.
    const bool rejected = frame.code(first) & frame.code(first + 1) & frame.code(last);

    // Triangles with a corner behind, or under a sink that cuts, go one at a time.
    if ((codes & KT_Clip::behind) || sink.cuts()) {
      if (!rejected) {
        KD_Draw_Or_Cut_2DW_Triangle(sink, codes, Triangle<Point>{{corner(first), corner(first + 1), corner(last)}, {}});
      }
      // Rejected triangles are skipped until one is kept, but one that directly follows a drawn
      // piece still opens a strip.
      follows_piece = !rejected;
    } else if (!rejected || follows_piece) {
      // With six points of which only point 4 is behind, and no cuts, points 0 to 3 go out as one
      // strip, and the triangles ending at 4 and 5 go singly.
      while (last + 1 < count && !(frame.code(last + 1) & KT_Clip::behind)) {
        ++last;
      }
      draw_triangles(sink, Strip<Point>{.count = last - first + 1, .points = frame.points() + first});
    }
  }
}

// Carries both pointers through the untyped argument of the triangulation's callback.
struct Polygon_Target {
  const KT_Renderer_Data* renderer;
  const KT_Rendition* rendition;
};

template <class Point>
void draw_triangle(const Polygon_Target& target, const Point* corners) {
  const KT_Polytriangle triangle(3, corners, false);
  // Goes through the renderer's action, not straight to the standard function below, so a renderer
  // with its own polytriangle action draws polygons with it too.
  target.renderer->action<KT_Action::Draw_3D_Polytriangle>()(target.rendition, &triangle);
}

template <class Point>
void KD_Draw_3D_Polygon_Piece(const Point* a, const Point* b, const Point* c, void* target) {
  // The corners come as separate pointers, but a polytriangle reads its points from one array.
  const Point corners[] = {*a, *b, *c};
  draw_triangle(*static_cast<const Polygon_Target*>(target), corners);
}

}  // namespace

void KD_Standard_Draw_3D_Polytriangle(const KT_Renderer_Data* renderer, const KT_Rendition* rendition,
                                      const KT_Polytriangle* polytriangle) {
  with_points(*polytriangle, 2, [&]<class Point>(const Point* points) {
    const int count = (*polytriangle)->count;
    const Frame frame(renderer, rendition, count, points);
    if (frame.is_clear() && frame.extent() == Extent::Inside) {
      draw_triangles(frame.sink(), Strip<Point>{.count = count, .points = frame.points()}, Extent::Inside);
    } else if (!frame.is_rejected()) {
      walk_bare_triangles(frame, count);
    }
  });
}

void KD_Standard_Draw_3D_Polygon(const KT_Renderer_Data* renderer, const KT_Rendition* rendition,
                                 const KT_Polygon* polygon) {
  with_points(*polygon, 3, [&]<class Point>(const Point* points) {
    Polygon_Target target{renderer, rendition};
    if (const int count = (*polygon)->count; count == 3) {
      draw_triangle(target, points);
    } else {
      const KT_Contour_Set_Data outline(count, points, false);
      outline.triangulate(&KD_Draw_3D_Polygon_Piece<Point>, &target);
    }
  });
}
