// Random sets are drawn in every mode. What goes down, taken apart into single elements, must be what a plain reading
// of the set gives for each element that lies wholly in front of the w limit.
#include <algorithm>
#include <random>

#include "stage.h"

namespace korvo::test {
namespace {

// A segment is one line or, in a set of faces, one triangle of a strip.
enum class Colors { None, Vertex, Segment };
// Textured_Smooth has to stay last, as the main loop runs up to it.
enum class Mode { Unlit, Faceted, Gouraud, Phong, Textured_Flat, Textured_Smooth };

// One combination to test. The first seven members are in the order of the bits in the main loop.
// With natural the points are used in their own order as one run, without an index list; with
// behind some of them lie past the w limit.
struct Case {
  bool faces, complex, is_double, natural, culling, plane, behind;
  Colors colors;
  Mode mode;

  // Offset from the first corner of an element to its last. An element has head() + 1 corners, and
  // a run of n positions has n - head() elements: 18 triangles in 20 positions.
  int head() const { return faces ? 2 : 1; }
  bool textured() const { return mode == Mode::Textured_Flat || mode == Mode::Textured_Smooth; }
  /// Whether neighbouring elements go down one by one, since they differ at a shared vertex.
  bool one_by_one() const {
    return mode == Mode::Gouraud || (mode == Mode::Faceted && colors == Colors::Vertex) ||
           (mode == Mode::Phong && colors == Colors::Segment);
  }
  /// Lines are culled only where they go down one by one.
  bool culls() const { return faces || one_by_one(); }
};

/// The indices that one position of a run has.
struct Position {
  // In a strip the four vertex indices are equal, and so are the two segment ones; in an indexed
  // complex set they are independent. The segment entries count at the last position of an
  // element, so those of the first head() positions of a run are unused.
  int point, color, normal, parameter, segment_color, segment_normal;
};

// Also the length of the natural run. It must be at least the 53 positions that the indexed runs
// have together for faces, since random_model counts segment indices down from it.
constexpr int pool_size = 70;
constexpr int width = 2;

struct Model {
  std::vector<KT_Point> points;
  std::vector<KT_RGB32> colors;
  std::vector<KT_Vector> vertex_normals, segment_normals;
  std::vector<KT_Parameter> parameters;
  std::vector<std::vector<Position>> runs;
};

Model random_model(const Case& test, std::mt19937& random) {
  const auto below = [&](int limit) { return static_cast<int>(random() % static_cast<unsigned>(limit)); };
  const auto around_zero = [&](int reach) { return static_cast<float>(below(2 * reach + 1) - reach); };

  Model model;
  for (int i = 0; i < pool_size; ++i) {
    // The point's z is its w. Values of 2 and 4 lie in front of the limit at 1; 0.5, for about one
    // point in eight when behind is set, lies past it.
    const float w = test.behind && below(8) == 0 ? 0.5f : below(2) == 0 ? 2 : 4;
    model.points.push_back(landing_at(around_zero(180), around_zero(90), w));
    model.colors.push_back(KT_RGB32::from_word(static_cast<std::uint32_t>(random())));
    model.vertex_normals.push_back({around_zero(9), around_zero(9), 5});
    // A z of 60 outweighs the at most 9 in x and y, so its sign alone tells which way the segment
    // faces. About a third face away.
    model.segment_normals.push_back({around_zero(9), around_zero(9), below(3) == 0 ? 60.0f : -60.0f});
    model.parameters.insert(model.parameters.end(), {{around_zero(99), 1, 2}, {3, around_zero(99), 4}});
  }

  int segment = 0;
  // The short middle run holds just one element, the least that a run can give.
  for (const int length : test.natural ? std::vector{pool_size} : std::vector{20, test.head() + 1, 30}) {
    std::vector<Position>& run = model.runs.emplace_back();
    for (int i = 0; i < length; ++i) {
      const int point = test.natural ? i : below(pool_size);
      if (!test.complex) {
        run.push_back({point, point, point, point, segment, segment});
        // Moves on once an element is complete, so the first head() + 1 positions of a run share
        // an index, and the next run goes on counting where this one stopped.
        segment += i >= test.head();
      } else if (test.natural) {
        run.push_back({i, i, i, i, i, i});
      } else {
        // Segment normals count down from 69 while the positions count up, so a stage that used
        // the running number in place of the index would pick the wrong normal.
        run.push_back(
            {point, below(pool_size), below(pool_size), below(pool_size), below(pool_size), pool_size - ++segment});
      }
    }
  }
  return model;
}

template <class Set>
Set with_points_and_segments(const Case& test, const Model& model) {
  Set set = test.is_double ? make_set<Set, KT_Point_D>(model.points) : make_set<Set>(model.points);
  set.set_segment_normals(pool_size, model.segment_normals.data(), false);
  if (test.colors == Colors::Segment) {
    set.set_segment_colors(pool_size, model.colors.data(), false);
  }
  return set;
}

KT_Segment_Set strip_set(const Case& test, const Model& model) {
  auto set = with_points_and_segments<KT_Segment_Set>(test, model);
  set.set_vertex_normals(model.vertex_normals.data(), false);
  set.set_vertex_parameters(model.parameters.data(), width, false);
  set.set_vertex_colors(test.colors == Colors::Vertex ? model.colors.data() : nullptr, false);
  if (!test.natural) {
    std::vector<int> list;
    for (const std::vector<Position>& run : model.runs) {
      for (int i = 0; i < std::ssize(run); ++i) {
        list.push_back(i + 1 == std::ssize(run) ? ~run[i].point : run[i].point);
        if (i >= test.head()) {
          // The segment's index follows its last vertex and serves normals and colours alike. The
          // complement marks the last vertex of a run and, below, the last entry of the list: a
          // final run of points 5, 7, 9 with segment 4 is written 5, 7, -10, -5.
          list.push_back(run[i].segment_normal);
        }
      }
    }
    list.back() = ~list.back();
    set.set_connectivity(static_cast<int>(list.size()), list.data(), true, true);
  }
  return set;
}

KT_Complex_Segment_Set complex_set(const Case& test, const Model& model) {
  auto set = with_points_and_segments<KT_Complex_Segment_Set>(test, model);
  set.set_vertex_normals(pool_size, model.vertex_normals.data(), false);
  set.set_vertex_parameters(pool_size, model.parameters.data(), width, false);
  if (test.colors == Colors::Vertex) {
    set.set_vertex_colors(pool_size, model.colors.data(), false);
  }
  if (!test.natural) {
    // Flattens one index of each position, run after run, in the order in which lengths cuts them
    // up again.
    const auto list = [&](int Position::*index) {
      std::vector<int> entries;
      for (const std::vector<Position>& run : model.runs) {
        for (const Position& position : run) {
          entries.push_back(position.*index);
        }
      }
      return entries;
    };
    std::vector<int> lengths;
    for (const std::vector<Position>& run : model.runs) {
      lengths.push_back(static_cast<int>(run.size()));
    }
    set.set_indices(static_cast<int>(lengths.size()), lengths.data(), list(&Position::point).data(), true);
    set.set_vertex_color_indices(list(&Position::color).data(), true);
    set.set_vertex_normal_indices(list(&Position::normal).data(), true);
    set.set_vertex_parameter_indices(list(&Position::parameter).data(), true);
    set.set_segment_color_indices(list(&Position::segment_color).data(), true);
    set.set_segment_normal_indices(list(&Position::segment_normal).data(), true);
  }
  return set;
}

// The modelling matrix turns the axes, doubles and shifts.
constexpr float modelling_rows[4][4] = {{0, 2, 0, 0}, {0, 0, 2, 0}, {2, 0, 0, 0}, {1, 2, 3, 1}};
// Applies modelling_rows by hand, with the point as a row vector: (1, 2, 3) becomes (2 * 3 + 1, 2
// * 1 + 2, 2 * 2 + 3) = (7, 4, 7).
KT_Point_D in_world(const KT_Point& p) {
  return {2 * p.z + 1, 2 * p.x + 2, 2 * p.y + 3};
}
// A normal is turned but not shifted, and the doubling drops out with the normalization.
KT_Vector in_world(const KT_Vector& v) {
  return normalized(KT_Vector(v.z, v.x, v.y));
}

template <class Triple>
std::string text(const char* name, const Triple& value) {
  const auto& [x, y, z] = value;
  // Rounds to steps of 1/256, so that tiny differences between float and double results seldom
  // show: 0.5 gives 128.
  const auto number = [](double part) { return std::to_string(std::lround(part * 256)) + ' '; };
  return std::string(name) + ' ' + number(x) + number(y) + number(z);
}
std::string text(KT_RGB32 color) {
  return " color " + std::to_string(color.word());
}

/// Depends on every argument, but on the view vector only through the side that it shows.
KT_RGB32 digest(const Shade_Call& call) {
  std::uint32_t hash = call.base ? KT_RGB32(*call.base).word() : 1;
  const char* side = !call.view ? "none" : call.view->x < 0 ? "front" : "back";
  for (const char letter : text(side, call.normal) + text("at", call.point) + std::to_string(call.parameter_count)) {
    hash = hash * 31 + static_cast<std::uint32_t>(letter);
  }
  return KT_RGB32::from_word(hash + call.is_double);
}

/// One vertex of an element as it should reach the action.
std::string expected_vertex(const Case& test, const Model& model, const Position* element, int corner) {
  // Vertex attributes come from the corner itself, those of the segment from the last corner of
  // the element.
  const Position &own = element[corner], &last = element[test.head()];
  const KT_Point& point = model.points[own.point];
  const KT_Vector vertex_normal = in_world(model.vertex_normals[own.normal]);
  const KT_Vector segment_normal = in_world(model.segment_normals[last.segment_normal]);

  std::optional<KT_RGB32> color;
  if (test.colors != Colors::None) {
    color = model.colors[test.colors == Colors::Vertex ? own.color : last.segment_color];
  }
  const std::optional<KT_RGBA> base = color ? std::optional(KT_RGBA(*color)) : std::nullopt;
  if (test.mode == Mode::Gouraud) {
    // The segment normal stands in for the view vector, as digest takes just the sign of its x: a
    // z of -60 turns into a negative x and gives front.
    color = digest({vertex_normal, in_world(point), base, 0, segment_normal, test.is_double});
  } else if (test.mode == Mode::Faceted) {
    // The point at which a faceted colour is worked out: the corner's own with vertex colours,
    // otherwise the first corner in a complex set of faces and the last one elsewhere.
    const Position& lit = test.colors == Colors::Vertex ? own : test.faces && test.complex ? element[0] : last;
    color = digest({segment_normal, in_world(model.points[lit.point]), base, 1, {}, test.is_double});
  }

  // The projection by hand: x and y are divided by z, which is w, and scaled by 64. The depth is
  // 0.5 for w = 2 and 0.75 for w = 4.
  std::string result = text("at", KT_Point(64 * point.x / point.z, 64 * point.y / point.z, 1 - 1 / point.z));
  result += color ? text(*color) : "";
  if (test.mode == Mode::Phong || (test.faces && test.textured())) {
    result += text(" normal", test.mode == Mode::Textured_Flat ? segment_normal : vertex_normal);
    result += test.plane && test.mode == Mode::Phong ? "" : " w " + std::to_string(point.z);
  }
  // The combinations in which a Phong call comes without world positions: double-precision strips
  // of faces, and lines with segment colours.
  const bool lacks_positions = test.faces ? test.is_double && !test.complex : test.colors == Colors::Segment;
  if (test.mode == Mode::Phong && !test.plane && !lacks_positions) {
    result += text(" position", in_world(point));
  }
  for (int i = 0; test.faces && test.textured() && i < width; ++i) {
    result += text(" parameter", model.parameters[own.parameter * width + i]);
  }
  return result;
}

std::string actual_vertex(const Call& call, std::size_t element, std::size_t index) {
  std::string result = text("at", call.points[index]);
  if (!call.colors.empty()) {
    // A Colorized action has one colour for each element, the others one for each vertex, and a
    // single colour serves the whole call.
    const bool per_element = action_info(call.action).shading == KT_Shading::Colorized;
    result += text(call.colors.at(call.single ? 0 : per_element ? element : index));
  }
  result += call.normals.empty() ? "" : text(" normal", call.normals[index]);
  result += call.w.empty() ? "" : " w " + std::to_string(call.w[index]);
  result += call.positions.empty() ? "" : text(" position", call.positions[index]);
  for (int i = 0; i < call.parameter_width; ++i) {
    result += text(" parameter", call.parameters.at(index * width + i));
  }
  return result;
}

/// Elements beside the window go down only where a whole set does, so they are left out of both lists.
bool is_beside_window(const std::vector<double>& x) {
  return *std::min_element(x.begin(), x.end()) > 100 || *std::max_element(x.begin(), x.end()) < -100;
}

/// An element that reaches the w limit goes down clipped, with points on the limit, where the depth is 0. Such
/// pieces are left out of both lists.
bool reaches_w_limit(const KT_Point& object_point) {
  return object_point.z < 1;
}
bool lies_on_w_limit(const KT_Point_D& device_point) {
  // An exact comparison will do, since the model's own points have a depth of 0.5, 0.75 or, past
  // the limit, -1, never 0.
  return device_point.z == 0;
}

std::vector<std::string> expected_elements(const Case& test, const Model& model) {
  std::vector<std::string> elements;
  for (const std::vector<Position>& run : model.runs) {
    for (int first = 0; first + test.head() < std::ssize(run); ++first) {
      std::string element;
      std::vector<double> x;
      bool clipped = false;
      for (int corner = 0; corner <= test.head(); ++corner) {
        const KT_Point& point = model.points[run[first + corner].point];
        x.push_back(64 * point.x / point.z);
        clipped = clipped || reaches_w_limit(point);
        element += expected_vertex(test, model, &run[first], corner) + "; ";
      }
      const bool faces_away = model.segment_normals[run[first + test.head()].segment_normal].z > 0;
      if (!clipped && !is_beside_window(x) && !(test.culling && faces_away && test.culls())) {
        elements.push_back(element);
      }
    }
  }
  return elements;
}

std::vector<std::string> actual_elements(const Case& test, const std::vector<Call>& calls) {
  std::vector<std::string> elements;
  for (const Call& call : calls) {
    EXPECT_EQ(action_info(call.action).coordinates, test.is_double ? KT_Coordinates::In_2DD : KT_Coordinates::In_2D);
    // The points of a call are read as a strip, in which an element starts at each point that has
    // head() more after it. A set split into several calls and one sent whole thus give the same
    // list.
    for (std::size_t first = 0; first + test.head() < call.points.size(); ++first) {
      std::string element;
      std::vector<double> x;
      bool clipped = false;
      for (std::size_t index = first; index <= first + test.head(); ++index) {
        x.push_back(call.points[index].x);
        clipped = clipped || lies_on_w_limit(call.points[index]);
        element += actual_vertex(call, first, index) + "; ";
      }
      if (!clipped && !is_beside_window(x)) {
        elements.push_back(element);
      } else if (!clipped && test.faces) {
        EXPECT_EQ(call.points.size(), pool_size) << "a rejected face goes down only with the whole set";
      }
    }
  }
  return elements;
}

/// All that the calls took, in their order.
std::string everything(const std::vector<Call>& calls) {
  std::string result;
  for (const Call& call : calls) {
    result += std::string(action_info(call.action).name) + (call.single ? " single" : "");
    for (const KT_Point_D& point : call.points) result += text(" at", point);
    for (const KT_RGB32 color : call.colors) result += text(color);
    for (const KT_Vector& normal : call.normals) result += text(" normal", normal);
    for (const KT_Point_D& position : call.positions) result += text(" position", position);
    for (const float w : call.w) result += " w " + std::to_string(w);
    for (const KT_Parameter& parameter : call.parameters) result += text(" parameter", parameter);
    result += '\n';
  }
  return result;
}

template <class Primitive>
void check(const Case& test, const Model& model, const Primitive& primitive) {
  Stage stage;
  const Probe material(test.textured());
  material->color = digest;
  stage.rendition.set_material(material.handle);
  stage.rendition.writable_transform().modelling_matrix.set(modelling_rows);
  const bool flat = test.mode == Mode::Faceted || test.mode == Mode::Textured_Flat;
  stage.light(flat                       ? KT_Lighting_Interpolation::faceted
              : test.mode == Mode::Phong ? KT_Lighting_Interpolation::phong
                                         : 2);
  // In these modes expected_vertex takes the colours straight from the model, without digest, so
  // no light may be left.
  if (test.mode == Mode::Unlit || test.textured()) {
    stage.rendition.clear_light_set();
  }
  stage.cull(test.culling);
  if (test.plane) {
    stage.add_distant_plane();
  }

  // Copied before the first draw but drawn after two draws of the original, so whatever a set
  // keeps from drawing must not change what its copy gives.
  const Primitive shared = primitive;  // NOLINT(performance-unnecessary-copy-initialization): the copy is the case
  const std::vector<Call> first = stage.draw(primitive);
  EXPECT_EQ(actual_elements(test, first), expected_elements(test, model));
  EXPECT_EQ(everything(stage.draw(primitive)), everything(first)) << "second draw";
  EXPECT_EQ(everything(stage.draw(shared)), everything(first)) << "shared copy";

  // An element faces one way or the other, so the two culled draws together must give the unculled
  // one. The lists are sorted, as joining them loses the strip order.
  if (test.culling && test.culls()) {
    std::vector<std::string> culled = actual_elements(test, stage.draw(primitive));
    stage.cull(false, true);
    const std::vector<std::string> front_culled = actual_elements(test, stage.draw(primitive));
    culled.insert(culled.end(), front_culled.begin(), front_culled.end());
    stage.cull(false);
    std::vector<std::string> unculled = actual_elements(test, stage.draw(primitive));
    std::sort(culled.begin(), culled.end());
    std::sort(unculled.begin(), unculled.end());
    EXPECT_EQ(culled, unculled) << "back-culled plus front-culled";
  }
}

// Picks the primitive class for the case. The explicit template argument sends each call to the
// template above and not back to this overload.
void check(const Case& test, const Model& model) {
  if (test.complex) {
    test.faces ? check<KT_Shell>(test, model, complex_set(test, model))
               : check<KT_Lattice>(test, model, complex_set(test, model));
  } else {
    test.faces ? check<KT_Tristrip>(test, model, strip_set(test, model))
               : check<KT_Linestrip>(test, model, strip_set(test, model));
  }
}

TEST(Attributes, EveryVisibleElementGoesDownOnceWithItsOwn) {
  // The generator runs on from case to case, so adding or leaving out a case changes the models of
  // those after it.
  std::mt19937 random(7);
  // Seven bits, three colourings and six modes give 2304 combinations, less those skipped below.
  for (unsigned bits = 0; bits < 128; ++bits) {
    for (const Colors colors : {Colors::None, Colors::Vertex, Colors::Segment}) {
      for (int mode = 0; mode <= static_cast<int>(Mode::Textured_Smooth); ++mode) {
        const auto bit = [&](int index) { return (bits >> index & 1) != 0; };
        const Case test{bit(0), bit(1), bit(2), bit(3), bit(4), bit(5), bit(6), colors, static_cast<Mode>(mode)};
        if (!test.faces && test.is_double && test.mode == Mode::Phong && (test.plane || !test.complex)) {
          continue;  // These pass the table by.
        }
        check(test, random_model(test, random));
        // check reports with EXPECT and does not stop, so this ends the test at the first bad
        // combination and names it.
        ASSERT_FALSE(HasFailure()) << "bits " << bits << ", colours " << static_cast<int>(colors) << ", mode " << mode;
      }
    }
  }
}

}  // namespace
}  // namespace korvo::test
