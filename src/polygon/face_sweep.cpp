// The sweep for indexed faces. It shares its records and its reflex chains with the sweep for contour sets, but not
// its rules: levels are compared exactly, every vertex of a horizontal run is used, a vertex on a straight stretch
// stays in its chain, all triangles turn one way, and nothing is done about edges that cross.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "polygon/face.h"
#include "polygon/sweep_events.h"
#include "polygon/triangle_regions.h"

namespace korvo {
namespace {

using Vertex = KT_Contour_Vertex<KT_Point>;  // Its source is its index in the face's point array.
using Segment = Sweep_Segment<KT_Point>;
using Edge = KT_Contour_Edge<KT_Point>;

/// Consecutive vertices of a contour on one level, from left to right; usually just one.
struct Run {
  std::span<const Vertex> vertices;
  Segment* before;  ///< Joined to the left end. At a single vertex, the left one of two that both rise or both fall.
  Segment* after;

  bool before_rises() const { return before->lower == &vertices.front(); }
  bool after_rises() const { return after->lower == &vertices.back(); }
};

using Queued_Run = Queued_Event<Run, float>;

class Run_Builder {
public:
  Run_Builder(Arena& arena, const Face& face, Projection<KT_Point> projection)
      : arena_(arena), face_(face), projection_(projection), queue_(arena) {}

  /// The runs of the face in the order of the sweep.
  Arena_Vector<Queued_Run> build() {
    queue_.reserve(face_.outline.size() + face_.holes.size());
    add_contour(face_.outline);
    if (!queue_.empty()) add_holes();
    std::sort(queue_.begin(), queue_.end());
    return std::move(queue_);
  }

private:
  void add_holes() {
    for (std::span<const int> rest = face_.holes; !rest.empty();) {
      const auto count = static_cast<std::size_t>(std::llabs(rest.front()));
      if (count >= rest.size()) return;
      if (count >= 3) add_contour(rest.subspan(1, count));
      rest = rest.subspan(1 + count);
    }
  }

  void add_contour(std::span<const int> indices) {
    const std::span<Vertex> vertices(arena_.array<Vertex>(indices.size()), indices.size());
    std::ranges::transform(indices, vertices.begin(), [this](int index) {
      const KT_Point& point = face_.points[index];
      return Vertex{projection_.u(point), projection_.v(point), &point, index};
    });
    if (!std::ranges::all_of(vertices, [](const Vertex& v) { return std::isfinite(v.u) && std::isfinite(v.s); }))
      return;

    // Start where a run starts, so that none wraps round the end.
    const auto start = std::ranges::find_if(vertices, [&](const Vertex& v) { return v.s != vertices.back().s; });
    if (start == vertices.end()) return;
    std::rotate(vertices.begin(), start, vertices.end());

    Segment* const closing = arena_.make<Segment>();
    Segment* before = closing;
    for (auto first = vertices.begin(); first != vertices.end();) {
      const auto end = std::find_if(first, vertices.end(), [&](const Vertex& v) { return v.s != first->s; });
      const float level_before = (first == vertices.begin() ? vertices.back() : first[-1]).s;
      const float level_after = (end == vertices.end() ? vertices.front() : *end).s;
      Segment* after = end == vertices.end() ? closing : arena_.make<Segment>();
      add_run({first, end}, *std::exchange(before, after), level_before, *after, level_after);
      first = end;
    }
  }

  void add_run(std::span<Vertex> vertices, Segment& before, float level_before, Segment& after, float level_after) {
    const float level = vertices.front().s;
    const bool before_rises = level_before > level;
    const bool after_rises = level_after > level;
    const bool backward = vertices.front().u > vertices.back().u;
    if (backward) std::ranges::reverse(vertices);
    vertices = without_backward_steps(vertices);

    (before_rises ? before.lower : before.upper) = backward ? &vertices.back() : &vertices.front();
    (after_rises ? after.lower : after.upper) = backward ? &vertices.front() : &vertices.back();
    const Run* run = arena_.make<Run>(vertices, backward ? &after : &before, backward ? &before : &after);
    const int kind = 2 * before_rises + after_rises;  // On one level, ends come first and starts last.
    queue_.push_back({level, kind, vertices.front().u, run});
  }

  // Repeated points and spikes along the run enclose nothing.
  static std::span<Vertex> without_backward_steps(std::span<Vertex> vertices) {
    const float end = vertices.back().u;
    std::size_t kept = 1;
    for (const Vertex& vertex : vertices.subspan(1)) {
      if (vertices[kept - 1].u < vertex.u && vertex.u <= end) vertices[kept++] = vertex;
    }
    return vertices.first(kept);
  }

  Arena& arena_;
  const Face& face_;
  Projection<KT_Point> projection_;
  Arena_Vector<Queued_Run> queue_;
};

struct Face_Output {
  const Face& face;
  bool counter_clockwise;

  // A vertex on a straight stretch stays, unless the chain turns straight back at it: a fan could not reach round it.
  static bool is_reflex(const Vertex& older, const Vertex& head, const Vertex& vertex, Side side) {
    const Sweep_Step<double> in = wide_step(older, head);
    const Sweep_Step<double> out = wide_step(head, vertex);
    const double turn = cross(in, out);
    return turn == 0 ? dot(in, out) > 0 : (turn > 0) == (side == Side::Left);
  }

  void emit(const Vertex& a, const Vertex& b, const Vertex& c, Side side) const {
    if (coincide(a, b) || coincide(b, c) || coincide(c, a)) return;
    const bool as_given = (side == Side::Left) == counter_clockwise;
    face.callback(face.data, KT_Face_Triangle::Separate, a.source, (as_given ? b : c).source,
                  (as_given ? c : b).source);
  }
};

class Face_Sweep {
public:
  Face_Sweep(Arena& arena, const Face_Output& output) : arena_(arena), regions_(arena, output) {}

  void handle(Run run) {
    if (run.before_rises() != run.after_rises()) return continue_boundary(run);
    if (run.vertices.size() == 1) {
      const double turn = cross(direction(*run.before), direction(*run.after));
      if (run.before_rises() ? turn > 0 : turn < 0) std::swap(run.before, run.after);
    }
    if (run.before_rises()) {
      start_regions(run);
    } else {
      end_regions(run);
    }
  }

private:
  static Sweep_Step<double> direction(const Segment& segment) { return wide_step(*segment.lower, *segment.upper); }

  static bool starts_left_of(const Edge& edge, const Segment& rising) {
    const Segment& segment = *edge.segment;
    const double turn = cross(direction(segment), wide_step(*segment.lower, *rising.lower));
    return (turn != 0 ? turn : cross(direction(segment), direction(rising))) > 0;
  }

  void start_regions(const Run& run) {
    Edge* after = active_.find_first([&](const Edge& edge) { return starts_left_of(edge, *run.before); });
    Edge& left = start_edge_pair(arena_, active_, regions_, after, run.vertices.front());
    Edge& right = *left.next;
    left.follow(*run.before);
    right.follow(*run.after);
    pass_along(right, run, Side::Right);
    reorder(right, Side::Right);
  }

  void continue_boundary(const Run& run) {
    const Side towards = run.after_rises() ? Side::Right : Side::Left;
    const Segment& arriving = towards == Side::Right ? *run.before : *run.after;
    Segment& leaving = towards == Side::Right ? *run.after : *run.before;
    Edge& edge = *arriving.edge;
    regions_.advance(edge, *arriving.upper);
    pass_along(edge, run, towards);
    edge.follow(leaving);
    reorder(*leaving.edge, Side::Left);
    reorder(*leaving.edge, Side::Right);
  }

  void end_regions(const Run& run) {
    Edge* left = run.before->edge;
    Edge* right = run.after->edge;
    if (in_reverse_order(*left, *right)) std::swap(left, right);

    // Unless the face crosses itself, edges in between end at this point too, and any two will do.
    for (; left->next != right; left = left->next) left->exchange_segments(*left->next);

    regions_.advance(*left, run.vertices.front());
    if (left->side == Side::Left) {
      KD_Flush_Face_Chain(*left, run, Side::Right);
      regions_.advance(*right, run.vertices.back());
    } else {
      pass_along(*left, run, Side::Right);
      regions_.advance(*right, run.vertices.back());
      push_chain_vertex(arena_, right->chain, run.vertices.back());
      begin_merge(*left, *right);
    }
    active_.erase(*left);
    active_.erase(*right);
  }

  static const Vertex& nth(const Run& run, Side towards, std::size_t n) {
    return run.vertices[towards == Side::Right ? n : run.vertices.size() - 1 - n];
  }

  // Takes an edge that has advanced to one end of the run to the other. The run is the floor of its region or the roof.
  void pass_along(Edge& edge, const Run& run, Side towards) {
    const std::size_t last = run.vertices.size() - 1;
    if (edge.side == towards) {
      for (std::size_t i = 0; i < last; ++i) push_chain_vertex(arena_, edge.chain, nth(run, towards, i));
    } else if (last > 0) {
      KD_Flush_Face_Chain(edge, run, towards);
      regions_.advance(edge, nth(run, towards, last));
    }
    push_chain_vertex(arena_, edge.chain, nth(run, towards, last));
  }

  // The fan from the top of the edge's chain to a run that roofs its region.
  void KD_Flush_Face_Chain(const Edge& edge, const Run& run, Side towards) {
    for (std::size_t i = 1; i < run.vertices.size(); ++i) {
      regions_.cap(edge, nth(run, towards, i - 1), nth(run, towards, i));
    }
  }

  // Where the face touches itself, the segments that leave the point may have arrived there in any order.
  static void reorder(Edge& start, Side towards) {
    Edge* edge = &start;
    for (Edge* other; (other = edge->neighbour(towards)) && coincide(other->head(), edge->head()); edge = other) {
      const double turn = cross(direction(*edge->segment), direction(*other->segment));
      if (towards == Side::Right ? turn <= 0 : turn >= 0) return;
      edge->exchange_segments(*other);
    }
  }

  Arena& arena_;
  Triangle_Regions<KT_Point, Face_Output> regions_;
  Active_List<Edge> active_;
};

}  // namespace

void KD_Triangulate_General_Face(const Face& face, const Face_Plane& plane) {
  Arena arena;
  Face_Sweep sweep(arena, {face, plane.outline_area >= 0});
  for (const Queued_Run& queued : Run_Builder(arena, face, plane.projection).build()) sweep.handle(*queued.event);
}

}  // namespace korvo
