// What lighting and culling need to know of a set. Each array is built on first use and serves all runs.
#pragma once

#include <algorithm>
#include <array>
#include <optional>
#include <span>

#include <korvo/math/matrix.h>
#include <korvo/renderer/rendition.h>

#include "math/matrix_transforms.h"
#include "stage3d/frame.h"
#include "stage3d/planned_set.h"

namespace korvo::stage3d {

template <class Point>
class World_Data {
public:
  World_Data(const KT_Rendition& rendition, const Planned_Set& set) : rendition_(rendition), set_(set) {}

  const Point* points() {
    if (points_.empty()) {
      const KT_Point_Set_Data& set = *set_.arrays().point_set;
      rendition_.modelling_matrix().transform(set.count, object_points<Point>(set), points_.reset(set.count), nullptr,
                                              0);
    }
    return points_.data();
  }

  const KT_Vector* vertex_normals() { return in_world(set_.arrays().vertex_normals, vertex_normals_); }

  /// All world segment normals.
  const KT_Vector* segment_normals() {
    if (!all_segment_normals_) {
      segment_normals_.reset(0);
      in_world(set_.arrays().segment_normals, segment_normals_);
      all_segment_normals_ = true;
    }
    return segment_normals_.data();
  }

  /// One world segment normal, the same as in `segment_normals`. A set that culls uses few of them, and a generated
  /// set of face normals has slots that no face reads, so each is moved when it is first asked for, with the others
  /// of the group of four that the whole array's transform takes together; unless the elements are at least half as
  /// many as the slots, as in strips, and none is culled, where turning them all at once costs less.
  const KT_Vector& segment_normal(int index) {
    const auto slot = static_cast<std::size_t>(index);
    if (!all_segment_normals_) {
      if (segment_normals_.empty()) {
        start_segment_normals();
      }
      if (!all_segment_normals_ && !segment_normal_done_[slot]) {
        // The four slots that the whole array's transform takes together, so that even a NaN comes out as there.
        const std::size_t first = slot / 4 * 4, count = std::min<std::size_t>(4, segment_normals_.size() - first);
        segment_adjoint().transform(static_cast<int>(count), &set_.arrays().segment_normals[first],
                                    &segment_normals_[first]);
        std::fill_n(&segment_normal_done_[first], count, true);
      }
    }
    return segment_normals_[slot];
  }

  /// Says whether culling drops elements, which then ask for fewer segment normals.
  void expect_culling(bool culls) { culls_ = culls; }

  /// The matrix that moves segment normals into the world, one by one or a few at a time.
  const KT_Matrix& segment_adjoint() {
    if (!segment_adjoint_) {
      segment_adjoint_ = rendition_.modelling_matrix().adjoint();
    }
    return *segment_adjoint_;
  }

  /// For each segment normal that is in use: negative when it faces the viewer, at the last vertex of the last element
  /// that has it. The values are not normalised.
  const float* facing() {
    if (facing_.empty()) {
      compute_facing();
    }
    return facing_.data();
  }

private:
  // Kept out of line, so that the reads of single normals stay small.
  [[gnu::noinline]] void start_segment_normals() {
    const Topology& topology = set_.topology();
    const std::size_t count = set_.arrays().segment_normals.size();
    std::size_t elements = 0;
    for (const Run& run : topology.runs()) {
      elements += static_cast<std::size_t>(run.length() - topology.head());
    }
    if (2 * elements >= count && !culls_) {
      segment_normals();
      return;
    }
    segment_normals_.reset(count);
    std::fill_n(segment_normal_done_.reset(count), count, false);
  }

  const KT_Vector* in_world(std::span<const KT_Vector> normals, Point_Scratch<KT_Vector>& result) const {
    if (result.empty()) {
      const KT_Matrix adjoint = rendition_.modelling_matrix().adjoint();
      adjoint.transform(static_cast<int>(normals.size()), normals.data(), result.reset(normals.size()));
    }
    return result.data();
  }

  void compute_facing() {
    const Topology& topology = set_.topology();
    const KT_Vector* normals = set_.arrays().segment_normals.data();
    const Point* points = object_points<Point>(*set_.arrays().point_set);
    float* facing = facing_.reset(set_.arrays().segment_normals.size());

    // In the order of the elements, so that a slot keeps the value of its last element.
    rendition_.object_to_projected().adjoint().visit([&](const auto& adjoint) {
      const auto row = adjoint.elements()[2];
      topology.with_element_lists([&](const auto& vertices, const auto& segments) {
        for (const Run& run : topology.runs()) {
          for (int last = run.begin + topology.head(); last < run.end; ++last) {
            const int segment = segments[last];
            facing[segment] = matrix_transforms::facing_value(row, normals[segment], points[vertices[last]]);
          }
        }
      });
    });
  }

  const KT_Rendition& rendition_;
  const Planned_Set& set_;
  Point_Scratch<Point> points_;
  Point_Scratch<KT_Vector> vertex_normals_;
  Point_Scratch<KT_Vector> segment_normals_;
  bool all_segment_normals_ = false;
  bool culls_ = false;
  Point_Scratch<bool> segment_normal_done_;  ///< By slot, until all are done.
  std::optional<KT_Matrix> segment_adjoint_;
  Point_Scratch<float> facing_;
};

}  // namespace korvo::stage3d
