// Gives the walkers the vertices of each element, with the attributes that the run's plan names.
#pragma once

#include <array>
#include <cmath>
#include <span>

#include "stage3d/frame.h"
#include "stage3d/planned_set.h"
#include "stage3d/shader.h"
#include "stage3d/world_data.h"

namespace korvo::stage3d {

template <class Point>
class Attribute_Source {
public:
  static constexpr std::size_t face_batch = 8;

  Attribute_Source(const Frame<Point>& frame, const Planned_Set& set)
      : frame_(frame),
        topology_(set.topology()),
        arrays_(set.arrays()),
        world_(frame.rendition(), set),
        shader_(frame, set, world_) {}

  void begin_run(const Plan& plan) {
    plan_ = plan;
    world_.expect_culling(plan.culls);
    if (plan.shading != Shading::None) {
      shader_.begin_run(plan);
    }
    facing_ = plan.reads_facing() ? world_.facing() : nullptr;
    culling_ = Culling::of(frame_.rendition().misc());
    positions_ = plan.layout.positions ? world_.points() : nullptr;
    normals_ = !plan.layout.normals             ? nullptr
               : plan.normals == Source::Vertex ? world_.vertex_normals()
                                                : world_.segment_normals();
  }

  const Plan& plan() const { return plan_; }

  int code(int position) const { return code(position, topology_.points); }

  /// Whether the element that ends at position `last` is culled.
  bool culls(int last) const { return culls(last, topology_.segment_normals); }

  /// As `Topology::with_element_lists`.
  template <class Visit>
  void with_element_lists(Visit visit) const {
    topology_.with_element_lists(visit);
  }

  /// As `code` and `culls`, with the lists that `with_element_lists` gives.
  template <class Points>
  int code(int position, const Points& points) const {
    return frame_.code(points[position]);
  }
  template <class Segments>
  bool culls(int last, const Segments& segments) const {
    return plan_.culls && culling_.drops(facing_[segments[last]]);
  }

  /// Says that the next element to be selected does not follow the last one.
  void interrupt() { shader_.interrupt(); }

  /// Moves to the element that ends at position `last`, and shades it.
  void select(int last) { select(last, topology_.segment_normals); }

  /// As `select`, with the list of segment normal indices that `with_element_lists` gives.
  template <class Segments>
  void select(int last, const Segments& segments) {
    last_ = last;
    back_side_ = plan_.caches_colors() && !(facing_[segments[last]] < 0);
    if (plan_.shading != Shading::None) {
      shader_.shade_element(last, back_side_, shaded_);
    }
  }

  /// Moves the world segment normals of up to `face_batch` elements, given by their last positions, where
  /// `select_alone` reads them. Moving a few at a time gives each the bits of the whole array's transform, except
  /// that which NaN comes out depends on the normals moved with it: a face with a NaN takes the whole array's.
  /// `segments` is the list of segment normal indices, or a plain array of it.
  template <class Segments>
  void move_faces(std::span<const int> lasts, const Segments& segments) {
    if (plan_.shading == Shading::None || !Shader<Point>::shades_alone_by_face(plan_)) {
      return;
    }
    std::array<KT_Vector, face_batch> object;
    for (std::size_t i = 0; i < lasts.size(); ++i) {
      object[i] = arrays_.segment_normals[segments[lasts[i]]];
    }
    world_.segment_adjoint().transform(static_cast<int>(lasts.size()), object.data(), faces_.data());
    // A moved normal is of unit length, or 0, or has a NaN, which its sum then is.
    for (std::size_t i = 0; i < lasts.size(); ++i) {
      if (const KT_Vector& face = faces_[i]; std::isnan(face.x + face.y + face.z)) [[unlikely]] {
        faces_[i] = world_.segment_normal(topology_.segment_normals[lasts[i]]);
      }
    }
  }

  /// As `select`, for an element that shares no position with the one selected before: the element at `batch_place`
  /// of the last `move_faces`. The lists are those that `with_element_lists` gives.
  template <class Points, class Segments>
  void select_alone(int last, std::size_t batch_place, const Points& points, const Segments& segments) {
    last_ = last;
    back_side_ = plan_.caches_colors() && !(facing_[segments[last]] < 0);
    if (plan_.shading != Shading::None) {
      shader_.shade_alone(last, back_side_, faces_[batch_place], shaded_, points);
    }
  }

  /// The side that the selected element shows, where its colours depend on that.
  bool back_side() const { return back_side_; }

  /// A vertex of the selected element, counted from its first.
  Vertex<Point> vertex(int corner) const {
    const int position = last_ - topology_.head() + corner;
    const int point = topology_.points[position];
    Vertex<Point> result{.point = frame_.points()[point], .w = frame_.w()[point], .color = color(corner)};
    if (normals_) {
      result.normal = normals_[plan_.normals == Source::Vertex ? topology_.vertex_normals[position]
                                                               : topology_.segment_normals[last_]];
    }
    if (positions_) {
      result.position = positions_[point];
    }
    if (const int width = plan_.layout.parameter_width; width > 0) {
      result.parameters = parameters_at(arrays_.parameters, topology_.parameters[position], width);
    }
    return result;
  }

  /// The device point of a vertex of the selected element. `points` is the list that `with_element_lists` gives.
  template <class Points>
  const Point& point(int corner, const Points& points) const {
    return frame_.points()[points[last_ - topology_.head() + corner]];
  }

  /// The colour of a vertex of the selected element, where the plan gives it one.
  KT_RGB32 color(int corner) const {
    if (plan_.shading != Shading::None) {
      return shaded_[corner];
    }
    return plan_.colors != Source::None ? *stored_color(last_ - topology_.head() + corner, last_) : KT_RGB32{};
  }

  /// The colours of the selected element's vertices where the plan shades: an array that each selection refills.
  const Element_Colors& shaded_colors() const { return shaded_; }

  /// All points with the arrays as they stand, where the plan allows that.
  Strip<Point> whole_run() const {
    const Layout& layout = plan_.layout;
    return {.count = arrays_.point_set->count,
            .points = frame_.points(),
            .coloring = has_single_color() ? Coloring::Single : layout.coloring,
            .colors = plan_.shades_ahead()           ? shader_.colors_ahead()
                      : plan_.colors != Source::None ? stored_color(0, topology_.head())
                                                     : nullptr,
            .normals = normals_,
            .positions = positions_,
            .w = layout.w ? frame_.w() : nullptr,
            .parameters = layout.parameter_width > 0 ? arrays_.parameters : nullptr,
            .parameter_width = layout.parameter_width};
  }

private:
  const KT_RGB32* stored_color(int position, int last) const {
    return plan_.colors == Source::Vertex ? &arrays_.vertex_rgb32[topology_.vertex_colors[position]]
                                          : &arrays_.segment_rgb32[topology_.segment_colors[last]];
  }

  bool has_single_color() const {
    if (plan_.shades_ahead()) {
      return topology_.head() == line_head && arrays_.segment_normals.size() == 1;
    }
    return plan_.colors == Source::Segment && topology_.segment_colors.is_constant();
  }

  const Frame<Point>& frame_;
  const Topology& topology_;
  const Set_Arrays& arrays_;
  World_Data<Point> world_;
  Shader<Point> shader_;

  Plan plan_;
  const float* facing_ = nullptr;
  Culling culling_;  ///< The rendition's, which no run changes.
  const Point* positions_ = nullptr;
  const KT_Vector* normals_ = nullptr;

  int last_ = 0;
  bool back_side_ = false;
  Element_Colors shaded_{};
  std::array<KT_Vector, face_batch> faces_{};
};

}  // namespace korvo::stage3d
