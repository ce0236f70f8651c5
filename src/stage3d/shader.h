// The material's colours for the elements of a set, and the caches that spare calls of it.
#pragma once

#include <algorithm>
#include <array>
#include <concepts>
#include <cstring>
#include <optional>

#include <korvo/scene/material.h>

#include "math/transform_kernels.h"
#include "scene/phong.h"
#include "scene/shading_state.h"
#include "stage3d/frame.h"
#include "stage3d/planned_set.h"
#include "stage3d/world_data.h"

namespace korvo::stage3d {

/// The colours of an element's vertices, in the order of their positions.
using Element_Colors = std::array<KT_RGB32, triangle_head + 1>;

template <class Point>
class Shader {
public:
  Shader(const Frame<Point>& frame, const Planned_Set& set, World_Data<Point>& world)
      : frame_(frame), topology_(set.topology()), arrays_(set.arrays()), world_(world) {}

  /// Takes the frame's material for a run whose plan shades.
  void begin_run(const Plan& plan) {
    plan_ = &plan;
    material_ = frame_.rendition().front_material();
    vertex_normals_ = plan.normals == Source::Vertex ? world_.vertex_normals() : nullptr;
    prepare_basic_shading();
    // The basic material under ambient and distant lights alone reads no point, so the world points are not formed.
    points_ = basic_ && !basic_->reads_points() ? nullptr : world_.points();

    interrupt();
    begin_memo();
    if (plan.shading == Shading::Point_Cache && cache_.empty()) {
      empty_the_cache(2 * static_cast<std::size_t>(arrays_.point_set->count));
    }
    if (plan.shades_ahead() && cache_.empty()) {
      shade_ahead();
    }
  }

  /// Says that the next element does not follow the last one.
  void interrupt() { sliding_cache_ = {}; }

  /// The colours of the element that ends at position `last`. A vertex has one colour on each side of a surface.
  void shade_element(int last, bool back_side, Element_Colors& colors) {
    const int first = last - topology_.head();
    switch (plan_->shading) {
      case Shading::None: break;
      case Shading::Every_Vertex:
        for (int position = first; position <= last; ++position) {
          colors[position - first] = shade(position, last);
        }
        break;
      case Shading::Sliding_Cache: slide(last, back_side, colors); break;
      case Shading::Point_Cache:
        for (int position = first; position <= last; ++position) {
          const auto point = static_cast<std::size_t>(topology_.points[position]);
          colors[position - first] = shade_once(cache_[2 * point + back_side], position, last);
        }
        break;
      case Shading::First_Vertex: colors.fill(shade(first, last)); break;
      case Shading::Last_Vertex: colors.fill(shade(last, last)); break;
      case Shading::First_Use_Ahead:
      case Shading::Last_Use_Ahead: colors.fill(cache_[topology_.segment_normals[last]]); break;
    }
  }

  /// Whether `shade_alone` reads the element's world segment normal, which its caller then moves.
  static bool shades_alone_by_face(const Plan& plan) {
    return plan.shading == Shading::Sliding_Cache || plan.shading == Shading::Every_Vertex;
  }

  /// As `shade_element`, for an element that shares no position with the one before it. `face` is its world segment
  /// normal where `shades_alone_by_face`. `points` is the list of point indices, or a plain array of it.
  template <class Points>
  void shade_alone(int last, bool back_side, const KT_Vector& face, Element_Colors& colors, const Points& points) {
    if (!shades_alone_by_face(*plan_)) {
      interrupt();
      shade_element(last, back_side, colors);
      return;
    }
    // After an interruption, the sliding cache would shade each position once, in order.
    const int first = last - topology_.head();
    if (!memo_on_) {
      for (int position = first; position <= last; ++position) {
        colors[position - first] = shade_now(position, last, face);
      }
      return;
    }
    // The entries are found first and the colours stored last, as a store of colour bytes may change anything in the
    // compiler's eyes and would have it read the lists again.
    const KT_Vector seen = seen_side(&face, to_eye_);
    std::array<KT_RGB32*, triangle_head + 1> entries;
    for (int corner = 0; corner <= triangle_head; ++corner) {
      entries[corner] = &memo_entry(first + corner, seen, points);
    }
    for (int corner = 0; corner <= triangle_head; ++corner) {
      if (*entries[corner] == unknown) {
        store(*entries[corner], shade_now(first + corner, last, face));
      }
    }
    colors = {*entries[0], *entries[1], *entries[2]};
  }

  /// One colour for each segment normal, where the plan shades ahead.
  const KT_RGB32* colors_ahead() const { return cache_.data(); }

private:
  /// Marks an empty cache entry, so a vertex that really has this colour is shaded whenever it is needed.
  static constexpr KT_RGB32 unknown{0, 0, 0, 0};

  /// Room for the three positions of a triangle, and a power of two.
  static constexpr unsigned sliding_slots = 4;

  /// Where a point's colours may be kept: the material shades repeatably, by vertex normals, and every colour that
  /// it is given belongs to the point. That pays where runs share points, as separate triangles do; the caches
  /// already serve the neighbours within a strip.
  void begin_memo() {
    const KT_Shader_Data* material = material_.data();
    const std::span<const Run> runs = topology_.runs();
    const bool shares_points =
        plan_->shading == Shading::Sliding_Cache && runs.back().end / 2 > arrays_.point_set->count;
    const bool by_point = shares_points && vertex_normals_ && topology_.vertex_normals == topology_.points &&
                          (plan_->colors == Source::None ||
                           (plan_->colors == Source::Vertex && topology_.vertex_colors == topology_.points));
    if (!by_point || !material) {
      memo_on_ = false;
      return;
    }
    if (material != memo_material_) {
      memo_material_ = material;
      memo_empty_ = true;
      memo_repeatable_ = shades_repeatably(*material, frame_.rendition());
    }
    memo_on_ = memo_repeatable_;
    if (memo_on_ && memo_empty_) {
      memo_empty_ = false;
      to_eye_ = toward_eye(frame_.rendition());
      const auto size = 2 * static_cast<std::size_t>(arrays_.point_set->count);
      std::fill_n(memo_.reset(size), size, unknown);
    }
  }

  /// The library's basic material under standard lights is asked nothing: its colours are found without the calls.
  void prepare_basic_shading() {
    basic_.reset();
    const KT_Shader_Data* material = material_.data();
    if (std::same_as<Point, KT_Point> && material && shades_repeatably(*material, frame_.rendition())) {
      basic_.emplace(static_cast<const KT_Basic_Material_Data&>(*material), frame_.rendition());
    }
  }

  KT_RGB32 shade(int position, int last) {
    const KT_Vector& face = world_.segment_normal(topology_.segment_normals[last]);
    if (!memo_on_) {
      return shade_now(position, last, face);
    }
    return remembered(position, last, seen_side(&face, to_eye_), face, topology_.points);
  }

  /// The kept colour of the point at `position`, shaded first where it is unknown. `seen` is the side of the element,
  /// whose world segment normal is `face`. The memo serves only sets whose vertex normals go by point, so the point's
  /// index is its normal's too.
  template <class Points>
  KT_RGB32 remembered(int position, int last, const KT_Vector& seen, const KT_Vector& face, const Points& points) {
    KT_RGB32& entry = memo_entry(position, seen, points);
    if (entry == unknown) {
      store(entry, shade_now(position, last, face));
    }
    return entry;
  }

  /// Where the colour of the point at `position` is kept for the side `seen`.
  template <class Points>
  KT_RGB32& memo_entry(int position, const KT_Vector& seen, const Points& points) {
    const auto point = static_cast<std::size_t>(points[position]);
    return memo_[2 * point + turns_normal(vertex_normals_[point], seen)];
  }

  KT_RGB32 shade_now(int position, int last, const KT_Vector& face) const {
    const KT_RGBA* base = plan_->colors == Source::Vertex    ? &arrays_.vertex_rgba[topology_.vertex_colors[position]]
                          : plan_->colors == Source::Segment ? &arrays_.segment_rgba[topology_.segment_colors[last]]
                                                             : nullptr;
    const Point* point = points_ ? &points_[topology_.points[position]] : nullptr;
    const KT_Vector* element_normal = &face;

    // With vertex normals, the element's own normal stands in for the view vector and tells the material the side.
    const bool smooth = vertex_normals_ != nullptr;
    const KT_Vector* normal = smooth ? &vertex_normals_[topology_.vertex_normals[position]] : element_normal;
    const KT_Vector* view = smooth ? element_normal : nullptr;
    const int parameter_count = smooth ? 0 : 1;

    if constexpr (std::same_as<Point, KT_Point>) {
      if (basic_) {
        return basic_->shade(normal, point, base, view);
      }
      return KT_RGB32(material_.shade(&frame_.rendition(), normal, point, base, nullptr, parameter_count, view));
    } else {
      return KT_RGB32(material_.shade_d(&frame_.rendition(), normal, point, base, nullptr, parameter_count, view));
    }
  }

  /// The sliding cache's part of `shade_element`. Only shells take the cache, whose elements are triangles: with their
  /// head known to the compiler, it unrolls the corners.
  void slide(int last, bool back_side, Element_Colors& colors) {
    const auto slot = [](int position) { return static_cast<unsigned>(position) % sliding_slots; };
    sliding_cache_[slot(last)] = {};
    for (int corner = 0; corner <= triangle_head; ++corner) {
      const int position = last - triangle_head + corner;
      store(colors[static_cast<std::size_t>(corner)],
            shade_once(sliding_cache_[slot(position)][back_side], position, last));
    }
  }

  /// Stores a colour as one word. The compiler would store its four bytes one by one, and a later read of the word
  /// would wait for all four stores.
  static void store(KT_RGB32& to, const KT_RGB32& color) { std::memcpy(&to, &color, sizeof to); }

  KT_RGB32 shade_once(KT_RGB32& entry, int position, int last) {
    if (entry == unknown) {
      shade_into(entry, position, last);
    }
    return entry;
  }

  // Stores the colour where it is kept: returned in a register, its bytes would be taken apart and put together again.
  [[gnu::noinline]] void shade_into(KT_RGB32& entry, int position, int last) { store(entry, shade(position, last)); }

  void empty_the_cache(std::size_t size) { std::fill_n(cache_.reset(size), size, unknown); }

  void shade_ahead() {
    empty_the_cache(arrays_.segment_normals.size());
    const float* facing = plan_->culls ? world_.facing() : nullptr;
    for (const Run& run : topology_.runs()) {
      for (int last = run.begin + topology_.head(); last < run.end; ++last) {
        const int segment = topology_.segment_normals[last];
        if (plan_->shading == Shading::Last_Use_Ahead) {
          cache_[segment] = shade(last, last);
        } else if (!facing || !is_culled(frame_.rendition().misc(), facing[segment])) {
          shade_once(cache_[segment], last, last);
        }
      }
    }
  }

  const Frame<Point>& frame_;
  const Topology& topology_;
  const Set_Arrays& arrays_;
  World_Data<Point>& world_;

  const Plan* plan_ = nullptr;
  KT_Material material_;
  const Point* points_ = nullptr;
  const KT_Vector* vertex_normals_ = nullptr;
  std::optional<Basic_Shading> basic_;  ///< Where the material is the basic one under standard lights.

  std::array<std::array<KT_RGB32, 2>, sliding_slots> sliding_cache_{};  ///< By position, then by side.
  Scratch<KT_RGB32, 2 * inline_points> cache_;  ///< By point and side, or by segment normal. Lasts for the call.

  /// The colours of `memo_material_` by point and by whether it turned the normal round, while `memo_on_`.
  bool memo_on_ = false;
  bool memo_repeatable_ = false;
  bool memo_empty_ = true;
  const KT_Shader_Data* memo_material_ = nullptr;
  Scratch<KT_RGB32, 2 * inline_points> memo_;
  KT_Vector to_eye_{};
};

}  // namespace korvo::stage3d
