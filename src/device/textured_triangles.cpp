// Textured triangle strips in integer device coordinates.

#include <new>
#include <optional>

#include "device/dci_strip.h"
#include "device/textured_rasterizers.h"

namespace korvo {
namespace {

// A NaN differs from everything.
bool KD_Points_Differ(const KT_Vector& a, const KT_Vector& b) {
  return a != b;
}

// A lit channel is surface * diffuse + additive, which is how the span rasterizers apply these
// terms.
struct Light_Terms {
  KT_Vector diffuse, additive;
};

// Separates the light from the surface, so that a texel can be lit by a multiplication and an addition: a white matt
// surface shows the factor, and a black glossy one the term. The rendition's own material then runs without lights.
class Light_Probe {
public:
  explicit Light_Probe(const KT_Rendition& rendition) : matt_(rendition), glossy_(rendition), unlit_(rendition) {
    KT_Basic_Material matt;
    const KT_Basic_Material glossy;
    if (!matt || !glossy) throw std::bad_alloc();
    // Without a specular part the white surface shows only what scales with its colour. The black
    // one keeps the default specular part, which its colour doesn't scale.
    matt.set_specular({0, 0, 0});
    matt_.set_color(KT_Color_Data::white.rgb);
    matt_.set_material(matt);
    glossy_.set_color(KT_Color_Data::black.rgb);
    glossy_.set_material(glossy);
    // Only this copy loses its lights; the two probes need theirs for measure().
    unlit_.clear_light_set();
  }

  Light_Terms measure(const KT_Vector& normal) const { return {shade(matt_, normal), shade(glossy_, normal)}; }
  const KT_Rendition* unlit() const { return &unlit_; }

private:
  static KT_Vector shade(const KT_Rendition& rendition, const KT_Vector& normal) {
    // No point is passed, so the answer depends on the normal alone for a given probe. That lets
    // equal normals share one measurement.
    const KT_RGBA color = rendition.front_material().shade(&rendition, &normal, nullptr, nullptr, nullptr, 1, nullptr);
    return {color.red, color.green, color.blue};
  }

  KT_Rendition matt_, glossy_, unlit_;
};

// Draws one strip, a triangle at a time. The span data, the geometry and the two helpers built on
// demand are shared by its triangles. The renderer, the rendition and the view's arrays are
// borrowed and must outlive it.
class Textured_Strip {
public:
  Textured_Strip(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, int count, const KT_DCI_Point* points,
                 const Textured& view, const KT_Row_Sink* rows = nullptr)
      : renderer_(renderer),
        rendition_(rendition),
        view_(view),
        data_(face_span_data(rendition)),
        geometry_(rendition, count, points, nullptr, view.w),
        rows_(rows) {
    data_.parameter_width = view.width;
  }

  void draw(const Strip_Triangle& triangle) {
    // Rewritten for each triangle before scanning starts, because the span targets hold a pointer
    // to this one shared record.
    data_.shading_vector = triangle.shading_vector(geometry_);
    if (!view_.normals) {
      draw_unlit(triangle);
    } else if (rendition_->misc().lighting_interpolation == KT_Lighting_Interpolation::phong) {
      scan(triangle, Span_Target{&KD_Rasterize_DC_Spans_C24_TR, renderer_, rendition_, &data_},
           start_normals(view_.normals));
    } else {
      draw_lit_at_corners(triangle);
    }
  }

private:
  Parameter_Walk parameter_walk(int from, int to, int rows) const {
    const auto at = [&](int i) {
      const KT_Parameter& parameter = view_.parameter(i);
      return KT_Vector(parameter.u, parameter.v, parameter.w);
    };
    return {at(from), at(to), rows, geometry_.corrects(KT_Rendering_Flags::perspective_parameters)};
  }

  // Walks everything a material may read: colour, w, parameters and position, plus whatever
  // lighting walks the caller adds.
  template <class Rasterize, class... Start>
  void scan(const Strip_Triangle& triangle, const Rasterize& rasterize, const Start&... start_lighting) const {
    const auto start_surface = [&](int from, int to, int rows) {
      return Perspective_Walk(geometry_.w_at(from), geometry_.w_at(to), rows, parameter_walk(from, to, rows),
                              position_walk(geometry_, from, to, rows));
    };
    triangle.draw(rasterize, start_colors(view_.colors, data_.color.rgb), start_surface, start_lighting...);
  }

  void draw_unlit(const Strip_Triangle& triangle) {
    // Built at the first unlit triangle and kept, so the texture is examined once for the strip.
    if (!unlit_rasterizer_) unlit_rasterizer_.emplace(renderer_, rendition_);
    const auto rasterize = [&](const KT_Span* spans, int count, int first_y) {
      const Span_Batch batch{renderer_, rendition_, &data_, spans, count, first_y};
      if (rows_) return (*unlit_rasterizer_)(batch, *rows_);
      (*unlit_rasterizer_)(batch);
    };
    // A modulated texture needs the colours, and a material may need the positions too, so both
    // take the full walk. Plain texel copies need only w and the parameters, which are all that is
    // walked below.
    if (!unlit_rasterizer_->copies_texels()) return scan(triangle, rasterize);

    triangle.draw(rasterize, [&](int from, int to, int rows) {
      return Perspective_Walk(geometry_.w_at(from), geometry_.w_at(to), rows, parameter_walk(from, to, rows));
    });
  }

  void draw_lit_at_corners(const Strip_Triangle& triangle) {
    if (!probe_) probe_.emplace(*rendition_);
    const KT_Vector* normals = view_.normals + triangle.first();
    // Three equal normals make the triangle flat. If one contains a NaN it equals nothing, not
    // even itself, so each corner is then measured separately.
    const bool faceted = !KD_Points_Differ(normals[0], normals[1]) && !KD_Points_Differ(normals[1], normals[2]);
    Light_Terms terms[3];
    // A measurement asks the material twice, so a flat triangle costs two calls instead of six.
    for (int i = 0; i < 3; ++i) terms[i] = faceted && i > 0 ? terms[0] : probe_->measure(normals[i]);

    const auto start_light = [&](int from, int to, int rows) {
      // The walk is given indices into the strip, while the terms are stored by corner: with a
      // first index of 4, point 6 uses terms[2].
      const Light_Terms& start = terms[from - triangle.first()];
      const Light_Terms& end = terms[to - triangle.first()];
      return Walk_Set(Linear_Walk<&KT_Span_Edge::diffuse>(start.diffuse, end.diffuse, rows),
                      Linear_Walk<&KT_Span_Edge::additive>(start.additive, end.additive, rows));
    };
    // The face rasterizer reads just the left edge, which is enough here because all three corners
    // share their terms.
    KT_Span_Rasterizer* rasterizer = faceted ? &KD_Rasterize_DC_Spans_C24_TF : &KD_Rasterize_DC_Spans_C24_TG;
    scan(triangle, Span_Target{rasterizer, renderer_, probe_->unlit(), &data_}, start_light);
  }

  const KT_Renderer_Data* renderer_;
  const KT_Rendition* rendition_;
  Textured view_;
  KT_Span_Data data_;
  Surface_Geometry geometry_;
  const KT_Row_Sink* rows_;  // Null: rows go to the raster image action.
  std::optional<Unlit_Texture_Rasterizer> unlit_rasterizer_;
  std::optional<Light_Probe> probe_;
};

}  // namespace
}  // namespace korvo

void KD_Standard_Draw_DCI_Textured_Polytriangle(const KT_Renderer_Data* renderer, const KT_Rendition* rendition,
                                                int count, const KT_DCI_Point* points, const KT_RGB32* colors,
                                                const KT_Parameter* parameters, int width, const float* w,
                                                const KT_Vector* normals) {
  const korvo::Textured view{colors, parameters, width, w, normals};
  // A true answer ends the call, and the strip is not drawn again below.
  if (korvo::divert_strip(renderer, rendition, count, points, view)) return;

  korvo::Textured_Strip strip(renderer, rendition, count, points, view);
  korvo::for_each_strip_triangle(rendition, count, points,
                                 [&](const korvo::Strip_Triangle& triangle) { strip.draw(triangle); });
}

// Returns false only if the points fail the hard clip test, and then before any row has reached
// the sink. Missing arguments, fewer than three points or an incomplete view count as done and
// return true.
bool KD_Walk_DCI_Textured_Polytriangle(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, int count,
                                       const KT_DCI_Point* points, const KT_RGB32* colors,
                                       const KT_Parameter* parameters, int width, const float* w,
                                       const KT_Row_Sink* sink) {
  // The null normals send every triangle through draw_unlit, the one path that passes rows to the
  // sink.
  const korvo::Textured view{colors, parameters, width, w, nullptr};
  if (!renderer || !rendition || !points || !sink || count < 3 || !view.is_complete()) return true;
  if (!korvo::lies_in_hard_clip(rendition, count, points)) return false;

  korvo::Textured_Strip strip(renderer, rendition, count, points, view, sink);
  korvo::for_each_strip_triangle(rendition, count, points,
                                 [&](const korvo::Strip_Triangle& triangle) { strip.draw(triangle); });
  return true;
}
