// Whatever the software renderer draws with entries of its own must come out as the standard entries draw it: the same
// colour bytes and the same depths, for every primitive, shading kind, coordinate form and drawing state.
//
// Each scene is drawn on two stacks. One is the module as shipped. On the other, a layer over the module runs every
// drawing action as the standard one and leaves to the module only what it would do itself without entries of its
// own: storing rows and depth images, reading them back and clearing. Colour blocks reach it there one row at a time,
// as the standard rasterizers send them. After every call the two buffers are compared.

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <memory>
#include <numbers>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <korvo/korvo.h>

#include "support/checkered_material.h"

namespace korvo::test {
namespace {

/// Draws with the standard actions as its own, so that they call on through its table, into the buffers of the software
/// renderer below it.
class Standard_Layer final : public KT_Renderer_Data {
public:
  explicit Standard_Layer(const KT_Renderer_Data* renderer) : KT_Renderer_Data(renderer) {
    set_standard_actions(/*frame_buffers=*/true);
    // What the module sets for itself when it has no drawing entries. Unset, these are the module's again at every
    // establish, with the module as their owner.
    set_action<KT_Action::Draw_DCI_Depth16_Image>(nullptr);
    set_action<KT_Action::Draw_DCI_Depth32_Image>(nullptr);
    set_action<KT_Action::Read_DCI_Color_Image>(nullptr);
    set_action<KT_Action::Read_DCI_Depth_Image>(nullptr);
    set_action<KT_Action::Clear_Drawing_Buffer>(nullptr);
    set_action<KT_Action::Clear_Z_Buffer>(nullptr);
    set_action<KT_Action::Draw_DCI_RGB32_Image>(store_row_by_row);
  }

  int establish_configuration() override { return 0; }
  void begin_picture(const KT_Document_Info* /*document*/) override {}

  /// Hands a block to the module row by row, so that what the module stores of a whole block is held against what it
  /// stores of its rows. Rows off the window draw nothing either way and are left out, so that far-off blocks are
  /// quick.
  static void store_row_by_row(const KT_Renderer_Data* layer, const KT_Rendition* rendition, const KT_DCI_Point* start,
                               const KT_DCI_Point* end, int row_bytes, const KT_RGB32* pixels, int resolution,
                               const KT_Packing* packing) {
    const auto store = layer->parent()->action<KT_Action::Draw_DCI_RGB32_Image>();
    if (!start || !end || !pixels || start->y == end->y) {
      return store(rendition, start, end, row_bytes, pixels, resolution, packing);
    }
    const KT_Renderer_Options& options = layer->current_renderer_options();
    const KT_Int_Rectangle area = options.local_coordinates() ? options.local_extent() : options.window_extent();
    for (std::int64_t y = std::min(start->y, area.y_max); y >= std::max(end->y, area.y_min); --y) {
      const KT_DCI_Point row_start(start->x, static_cast<int>(y), start->z),
          row_end(end->x, static_cast<int>(y), end->z);
      const auto* row = reinterpret_cast<const std::uint8_t*>(pixels) + (start->y - y) * row_bytes;
      store(rendition, &row_start, &row_end, row_bytes, reinterpret_cast<const KT_RGB32*>(row), resolution, packing);
    }
  }
  void end_picture() override {}
  void update(const KT_Int_Rectangle& /*area*/) override {}
};

/// The renderer options of a scene.
struct Setting {
  KT_Int_XY origin;
  KT_Int_XY size;
  int depth_bits;
  bool blends;
  bool local;
  float thickness;
};

/// A stack and the layer that a scene is drawn through.
class Road {
public:
  explicit Road(bool standard) {
    top_ = standard ? KT_Renderer(new Standard_Layer(stack_.renderer().data())) : stack_.renderer();
    void* position = nullptr;
    if (stack_.font_engine()) font_ = stack_.font_engine()->first_font(position);
  }

  bool configure(const Setting& setting) {
    KT_Renderer_Options& options = stack_.renderer()->requested_renderer_options();
    options.set_buffer_depth(setting.depth_bits);
    options.set_alpha_blending(setting.blends);
    options.set_local_coordinates(setting.local);
    options.set_line_thickness(setting.thickness);
    if (!stack_.configure(setting.origin, setting.size)) return false;
    return top_.data() == stack_.renderer().data() || top_->establish() == 0;
  }

  const KT_Renderer& top() const { return top_; }
  /// The stroke font of the stack.
  const KT_Font& font() const { return font_; }
  const KT_Image_Data& image() const { return *stack_.image_data(); }

  KT_Int_Rectangle extent() const {
    const KT_Renderer_Options& options = top_->current_renderer_options();
    return options.local_coordinates() ? options.local_extent() : options.window_extent();
  }

  /// The depth buffer, top row first; empty without one.
  std::vector<std::uint32_t> depths() const {
    const KT_Int_Rectangle area = extent();
    const KT_DCI_Point start(area.x_min, area.y_max, 0), end(area.x_max, area.y_min, 0);
    const KT_Image_Format format = KT_Image_Format::Depth32;
    KT_Shared_Image image;
    const KT_Rendition rendition(top_);
    top_->action<KT_Action::Read_DCI_Depth_Image>()(&rendition, &start, &end, &format, &image);
    std::vector<std::uint32_t> result;
    for (int y = 0; image && y < image->height; ++y) {
      const auto* row = reinterpret_cast<const std::uint32_t*>(image->rows[y]);
      result.insert(result.end(), row, row + image->width);
    }
    return result;
  }

private:
  rvx_render_stack stack_;
  KT_Renderer top_;
  KT_Font font_;
};

class Random {
public:
  explicit Random(std::uint32_t seed) : engine_(seed) {}

  int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(engine_); }
  double real(double low, double high) { return std::uniform_real_distribution<double>(low, high)(engine_); }
  /// True once in `n` times.
  bool chance(int n) { return between(1, n) == 1; }
  bool flag() { return chance(2); }
  template <class T>
  T one_of(std::initializer_list<T> values) {
    return values.begin()[between(0, static_cast<int>(values.size()) - 1)];
  }
  std::uint32_t word() { return static_cast<std::uint32_t>(engine_()); }

  KT_RGB32 color() {
    KT_RGB32 color = KT_RGB32::from_word(word());
    if (!chance(3)) color.alpha = static_cast<std::uint8_t>(one_of({255, 255, 0, 128}));
    return color;
  }

private:
  std::mt19937 engine_;
};

/// How far from the window a point may fall.
enum class Reach {
  Window,    ///< Within a quarter of the window's size of it.
  Device,    ///< Now and then up to 2^30 past it.
  Anywhere,  ///< Now and then anywhere in the range of an int, for the actions that clip.
};

/// Where a scene's points fall.
class Frame {
public:
  Frame(const KT_Int_Rectangle& extent, int depth_bits) : extent_(extent) {
    farthest_ = depth_bits > 0 ? static_cast<int>((std::int64_t{1} << std::min(depth_bits, 31)) - 1) : 1000;
  }

  int x(Random& random, Reach reach) const { return coordinate(random, extent_.x_min, extent_.x_max, reach); }
  int y(Random& random, Reach reach) const { return coordinate(random, extent_.y_min, extent_.y_max, reach); }
  /// A depth in the buffer's range, a little beyond it, or at the ends of an int.
  int z(Random& random) const {
    if (random.chance(20)) {
      const int beyond = static_cast<int>(std::min<std::int64_t>(std::int64_t{farthest_} + 1, INT_MAX));
      return random.one_of({INT_MIN, -1, beyond, INT_MAX});
    }
    const int margin = farthest_ / 8;
    const double depth = random.real(-margin, static_cast<double>(farthest_) + margin);
    return static_cast<int>(std::min(depth, double{INT_MAX}));
  }
  /// A device coordinate off the pixel grid, and sometimes exactly between two pixels.
  static double off_grid(Random& random, int value) {
    return value + (random.chance(4) ? random.one_of({0.5, -0.5}) : random.real(-0.5, 0.5));
  }

  const KT_Int_Rectangle& extent() const { return extent_; }
  bool is_wide() const { return std::int64_t{extent_.x_max} - extent_.x_min >= 8192; }

private:
  int coordinate(Random& random, int low, int high, Reach reach) const {
    if (reach == Reach::Anywhere && random.chance(8)) {
      return random.one_of(
          {INT_MIN, INT_MIN + 1, -(1 << 24), -70000, -32769, 32768, 70000, 1 << 24, INT_MAX - 1, INT_MAX});
    }
    // Callers of the device actions clip to the window first; a primitive that leaves the hard clip goes back to the
    // actions that clip, however far it reaches.
    if (reach == Reach::Device && random.chance(30)) {
      const std::int64_t beyond = random.one_of({-(1 << 30), -70000, -1000, -257, 256, 1000, 70000, 1 << 30});
      return static_cast<int>(std::clamp<std::int64_t>((beyond < 0 ? low : high) + beyond, INT_MIN, INT_MAX));
    }
    // A window wider than the row buffer on the stack keeps its points, so that its rows come out that long.
    const std::int64_t margin = is_wide() ? 0 : std::max<std::int64_t>((std::int64_t{high} - low) / 4, 3);
    const std::int64_t value = std::int64_t{random.between(0, INT_MAX)} % (std::int64_t{high} - low + 2 * margin + 1);
    return static_cast<int>(std::clamp<std::int64_t>(low - margin + value, INT_MIN, INT_MAX));
  }

  KT_Int_Rectangle extent_;
  int farthest_;
};

// Arrays are long enough for the largest count and parameter width below.
constexpr int most_count = 70;
constexpr int most_width = 4;
constexpr int capacity = most_count * most_width + 8;

/// The arguments of one call of a device, 2D or 2DD action, made by type in the order of the slot's parameters.
class Arguments {
public:
  Arguments(Random& random, const Frame& frame, const KT_Action_Info& info)
      : random_(random),
        frame_(frame),
        reach_(info.coordinates == KT_Coordinates::In_DCI || info.coordinates == KT_Coordinates::In_DC
                   ? Reach::Device
                   : Reach::Anywhere),
        radii_(info.primitive == KT_Primitive::Ellipse || info.primitive == KT_Primitive::Elliptical_Arc),
        odd_floats_(info.coordinates == KT_Coordinates::In_2D || info.coordinates == KT_Coordinates::In_2DD ||
                    (info.coordinates == KT_Coordinates::In_DC &&
                     (info.primitive == KT_Primitive::Polyline || info.primitive == KT_Primitive::Dot))) {}

  template <class T>
  T make() {
    if constexpr (std::is_same_v<T, int>) {
      // The first int is a count, a later one a parameter width.
      if (ints_taken_++ > 0) return random_.between(0, most_width);
      if (random_.chance(8)) return random_.between(10, most_count);
      return random_.chance(8) ? random_.between(-1, 2) : random_.between(3, 9);
    } else if constexpr (std::is_same_v<T, bool>) {
      return random_.flag();
    } else if constexpr (std::is_same_v<T, double>) {
      return random_.real(-7, 7);
    } else if constexpr (std::is_same_v<T, const KT_Shared_Image*>) {
      return random_.chance(30) ? nullptr : &image();
    } else {
      static_assert(std::is_pointer_v<T>);
      using Element = std::remove_const_t<std::remove_pointer_t<T>>;
      if (random_.chance(30)) return nullptr;
      return array<Element>();
    }
  }

private:
  template <class Element>
  const Element* array() {
    auto& elements = std::get<std::vector<Element>>(arrays_);
    elements.resize(capacity);
    // Device points come first; a second array of the same type holds radii or shading positions.
    const bool positions = points_taken_ > (radii_ ? 1 : 0);
    const bool radii = radii_ && points_taken_ == 1;
    if constexpr (std::is_same_v<Element, KT_DCI_Point> || std::is_same_v<Element, KT_Point> ||
                  std::is_same_v<Element, KT_Point_D>) {
      ++points_taken_;
    }
    for (Element& element : elements) element = make_element<Element>(positions, radii);
    // A text of length -1 reads up to its terminating null.
    if constexpr (std::is_same_v<Element, char> || std::is_same_v<Element, wchar_t>) elements.back() = 0;
    return elements.data();
  }

  /// A small image of any format that a device can be sent, mostly RGB32.
  const KT_Shared_Image& image() {
    const KT_Image_Format format =
        random_.one_of({KT_Image_Format::RGB32, KT_Image_Format::RGB32, KT_Image_Format::Index8, KT_Image_Format::Gray8,
                        KT_Image_Format::Bitonal, KT_Image_Format::CMYK32});
    const int width = random_.between(0, 12), height = random_.between(0, 12);
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * height * 4);
    for (unsigned char& pixel : pixels) pixel = static_cast<unsigned char>(random_.word());
    if (format == KT_Image_Format::RGB32 && random_.flag()) {
      for (std::size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
    }
    image_ = KT_Shared_Image(width, height, format, random_.one_of({1, 4}), pixels.data(), /*share=*/false);
    return image_;
  }

  template <class Element>
  Element make_element(bool position, bool radii) {
    Random& r = random_;
    if constexpr (std::is_same_v<Element, KT_RGB32>) {
      return r.color();
    } else if constexpr (std::is_same_v<Element, KT_Vector>) {
      KT_Vector normal(static_cast<float>(r.real(-1, 1)), static_cast<float>(r.real(-1, 1)),
                       static_cast<float>(r.real(-1, 0.2)));
      if (!r.chance(8)) normal.normalize();
      return normal;
    } else if constexpr (std::is_same_v<Element, KT_Parameter>) {
      return {static_cast<float>(r.real(-0.5, 1.5)), static_cast<float>(r.real(-0.5, 1.5)),
              static_cast<float>(r.real(0.5, 2))};
    } else if constexpr (std::is_same_v<Element, char> || std::is_same_v<Element, wchar_t>) {
      return static_cast<Element>(r.between(32, 126));
    } else if constexpr (std::is_same_v<Element, float>) {
      return static_cast<float>(r.chance(10) ? r.real(-1, 0.1) : r.real(0.25, 4));
    } else if (position) {
      using Coordinate = decltype(Element::x);
      return {static_cast<Coordinate>(r.real(-2, 2)), static_cast<Coordinate>(r.real(-2, 2)),
              static_cast<Coordinate>(r.real(-6, -2))};
    } else if (radii) {
      const int largest = std::clamp(frame_.extent().x_max - frame_.extent().x_min, 4, 100);
      const int low = r.chance(8) ? -largest : 0;
      return Element(r.between(low, largest), r.between(low, largest), 0);
    } else {
      const KT_DCI_Point point(frame_.x(r, reach_), frame_.y(r, reach_), frame_.z(r));
      if constexpr (std::is_same_v<Element, KT_DCI_Point>) {
        return point;
      } else {
        using Coordinate = decltype(Element::x);
        const auto coordinate = [&](double value) {
          if (odd_floats_ && r.chance(15)) return static_cast<Coordinate>(r.one_of(odd_values));
          return static_cast<Coordinate>(value);
        };
        return {coordinate(Frame::off_grid(r, point.x)), coordinate(Frame::off_grid(r, point.y)), coordinate(point.z)};
      }
    }
  }

  /// Past the range of an int, at its ends as a float has them, and not numbers at all.
  static constexpr std::initializer_list<double> odd_values = {std::numeric_limits<double>::quiet_NaN(),
                                                               std::numeric_limits<double>::infinity(),
                                                               -std::numeric_limits<double>::infinity(),
                                                               3e9,
                                                               -3e9,
                                                               2147483648.0,
                                                               -2147483648.0,
                                                               2147483520.0,
                                                               -2147483520.0};

  Random& random_;
  const Frame& frame_;
  Reach reach_;
  bool radii_;
  bool odd_floats_;  ///< The stage rounds the points itself, or clips them first.
  int ints_taken_ = 0;
  int points_taken_ = 0;
  std::tuple<std::vector<KT_DCI_Point>, std::vector<KT_Point>, std::vector<KT_Point_D>, std::vector<KT_Vector>,
             std::vector<KT_RGB32>, std::vector<KT_Parameter>, std::vector<float>, std::vector<char>,
             std::vector<wchar_t>>
      arrays_;
  KT_Shared_Image image_;
};

template <class Function>
struct Caller;

template <class... Parameters>
struct Caller<void(const KT_Renderer_Data*, const KT_Rendition*, Parameters...)> {
  template <KT_Action slot>
  static void call(const KT_Renderer& top, const KT_Rendition& rendition, Random& random, const Frame& frame) {
    Arguments arguments(random, frame, action_info(slot));
    // Braces make the arguments in order.
    const std::tuple<Parameters...> values{arguments.make<Parameters>()...};
    std::apply([&](auto... value) { top->action<slot>()(&rendition, value...); }, values);
  }
};

using Runner = void (*)(const KT_Renderer&, const KT_Rendition&, Random&, const Frame&);

struct Primitive {
  KT_Action action;
  Runner run;
};

constexpr bool reaches_the_device(const KT_Action_Info& info) {
  using enum KT_Primitive;
  const bool drawn = info.primitive == Polytriangle || info.primitive == Polyline || info.primitive == Polymarker ||
                     info.primitive == Polygon || info.primitive == Ellipse || info.primitive == Elliptical_Arc ||
                     info.primitive == Dot || info.primitive == Image || info.primitive == Text ||
                     info.primitive == Text_Wide;
  return drawn && info.has_standard && info.coordinates != KT_Coordinates::In_3D;
}

/// Points for the 3D stage: a few about the origin, some of them behind the eye or far to the side.
std::vector<KT_Point> object_points(Random& random) {
  std::vector<KT_Point> points(
      static_cast<std::size_t>(random.chance(6) ? random.between(10, 40) : random.between(0, 9)));
  for (KT_Point& point : points) {
    const double reach = random.chance(10) ? 40 : 1.5;
    point = {static_cast<float>(random.real(-reach, reach)), static_cast<float>(random.real(-reach, reach)),
             static_cast<float>(random.real(random.chance(10) ? -4.5 : -1.5, 1.5))};
  }
  return points;
}

template <KT_Action slot, class Set>
Primitive in_3d() {
  return {slot, [](const KT_Renderer& top, const KT_Rendition& rendition, Random& random, const Frame&) {
            const std::vector<KT_Point> points = object_points(random);
            const Set set(static_cast<int>(points.size()), points.data(), true);
            top->action<slot>()(&rendition, &set);
          }};
}

template <std::size_t... slots>
std::vector<Primitive> make_primitives(std::index_sequence<slots...>) {
  std::vector<Primitive> all;
  const auto add = [&]<std::size_t slot>() {
    constexpr auto action = static_cast<KT_Action>(slot);
    if constexpr (reaches_the_device(action_info(action))) {
      all.push_back({action, &Caller<KT_Action_Function<action>>::template call<action>});
    }
  };
  (add.template operator()<slots>(), ...);
  all.insert(all.end(),
             {in_3d<KT_Action::Draw_3D_Shell, KT_Shell>(), in_3d<KT_Action::Draw_3D_Polytriangle, KT_Polytriangle>(),
              in_3d<KT_Action::Draw_3D_Polyline, KT_Polyline>(), in_3d<KT_Action::Draw_3D_Polygon, KT_Polygon>()});
  return all;
}

const std::vector<Primitive>& primitives() {
  static const std::vector<Primitive> all = make_primitives(std::make_index_sequence<action_count>());
  return all;
}

/// A clip region: one or two rectangles, or a few corners anywhere about the window.
KT_Contour_Set region(Random& random, const Frame& frame) {
  std::vector<KT_Point> points;
  std::vector<int> counts;
  const auto corner = [&](bool horizontal) {
    const int value = horizontal ? frame.x(random, Reach::Window) : frame.y(random, Reach::Window);
    return static_cast<float>(random.flag() ? value : Frame::off_grid(random, value));
  };
  const int kind = random.between(0, 2);
  if (kind < 2) {
    for (int contour = 0; contour <= kind; ++contour) {
      const float x0 = corner(true), x1 = corner(true), y0 = corner(false), y1 = corner(false);
      points.insert(points.end(), {{x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0}});
      counts.push_back(4);
    }
  } else {
    counts.push_back(random.between(3, 8));
    for (int i = 0; i < counts.back(); ++i) points.emplace_back(corner(true), corner(false), 0);
  }
  return {static_cast<int>(counts.size()), counts.data(), points.data(), true};
}

/// Sets drawing state of every kind that the device stage and the stages above it read. Solid, unclipped states come
/// up most often, since those are the ones that a renderer's own entries take. Returns what it chose, for messages.
std::string vary(KT_Rendition& rendition, Random& random, const Frame& frame, const KT_Font& font) {
  std::ostringstream chosen;
  if (random.chance(3)) {
    KT_Int_Rectangle clip{frame.x(random, Reach::Window), frame.x(random, Reach::Window),
                          frame.y(random, Reach::Window), frame.y(random, Reach::Window)};
    // Now and then one that holds nothing.
    if (!random.chance(8)) {
      clip = {std::min(clip.x_min, clip.x_max), std::max(clip.x_min, clip.x_max), std::min(clip.y_min, clip.y_max),
              std::max(clip.y_min, clip.y_max)};
    }
    if (random.flag()) {
      rendition.set_hard_clip(clip);
    } else {
      // Beyond the window too, where nothing may be stored.
      rendition.set_hard_clip_unrestricted(clip);
    }
    const KT_Int_Rectangle& hard = rendition.hard_clip();
    chosen << " hard clip " << hard.x_min << ".." << hard.x_max << " x " << hard.y_min << ".." << hard.y_max;
  }
  if (random.chance(5)) {
    rendition.set_complex_clip(region(random, frame));
    chosen << " complex clip";
  }

  if (!random.chance(3)) rendition.set_color(random.color());
  if (random.chance(10)) rendition.set_color_index(random.between(0, 20));
  if (random.chance(3)) rendition.set_contrast_color(random.color());

  KT_Line_Data& line = rendition.writable_line();
  if (random.chance(4)) {
    line.pattern = random.between(1, KT_Line_Pattern::user);
    if (line.pattern == KT_Line_Pattern::user) {
      const short lengths[] = {static_cast<short>(random.between(1, 6)), static_cast<short>(random.between(1, 6))};
      line.dash_pattern = KT_Dash_Pattern(2, lengths, static_cast<short>(random.between(0, 3)));
    }
    chosen << " line pattern " << line.pattern;
  }
  if (random.chance(4)) {
    line.weight = random.one_of({0, 2, 3, 6});
    line.start_cap = random.between(0, 3);
    line.end_cap = random.between(0, 3);
    line.join = random.between(0, 4);
    chosen << " weight " << line.weight;
  }

  KT_Face_Data& face = rendition.writable_face();
  if (random.chance(4)) {
    face.pattern = random.between(0, KT_Face_Pattern::count);
    if (random.chance(3)) face.pattern = KT_Face_Pattern::user;
    if (face.pattern == KT_Face_Pattern::user) {
      const int columns = random.between(1, 9), rows = random.between(1, 9);
      std::vector<unsigned char> bits(static_cast<std::size_t>((columns + 7) / 8 * rows));
      for (unsigned char& byte : bits) byte = static_cast<unsigned char>(random.word());
      face.user_pattern = KT_Fill_Pattern(columns, rows, bits.data(), true);
    }
    if (face.pattern == KT_Face_Pattern::hatch) {
      const KT_Parallel_Line_Set families[] = {{0, 0, static_cast<float>(random.real(0, 3)), 4, 2}};
      face.hatch_pattern = KT_Hatch_Pattern(1, families, true);
    }
    chosen << " face pattern " << face.pattern;
  }
  if (random.chance(5)) {
    face.z_offset = random.one_of({3, -3, 1 << 20, -(1 << 20)});
    chosen << " z offset " << face.z_offset;
  }

  KT_Misc_Data& misc = rendition.writable_misc();
  misc.pattern_flags = random.between(0, 3);
  misc.pattern_origin = {frame.x(random, Reach::Window), frame.y(random, Reach::Window)};
  misc.rendering_flags =
      random.one_of({0, 0, KT_Rendering_Flags::perspective_parameters, KT_Rendering_Flags::perspective_positions, 5});
  misc.lighting_interpolation = random.one_of(
      {KT_Lighting_Interpolation::gouraud, KT_Lighting_Interpolation::faceted, KT_Lighting_Interpolation::phong});
  misc.backface_culling = random.chance(4);

  switch (random.between(0, 3)) {
    case 0: rendition.set_material(KT_Gooch_Material()); break;
    case 1: {
      const KT_RGB32 first = random.color(), second = random.color();
      const int width = random.between(1, 4);
      rendition.set_material(checkered_material(first, second, width, random.between(1, 4)));
      break;
    }
    default: break;
  }
  if (random.flag()) {
    KT_Light_Set lights;
    lights.add(KT_Ambient_Light());
    lights.add(KT_Distant_Light({static_cast<float>(random.real(-1, 1)), 1, -1}));
    rendition.writable_color().light_set = lights;
    chosen << " lit";
  }

  KT_Text_Attribute_Data& text = rendition.writable_text_attributes();
  text.font = font;
  text.size = random.one_of({10.0f, 4.0f, 25.0f});
  text.rotation = static_cast<float>(random.real(-3.2, 3.2));

  KT_Camera camera;
  camera.set_position({0, 0, -4}, {0, 0, 0}, {0, 1, 0});
  camera.set_field(KT_Camera_Field{static_cast<float>(random.real(2, 3)), static_cast<float>(random.real(2, 3))});
  rendition.set_camera(camera);

  if (random.chance(4)) rendition.writable_transform().has_z_buffer = !rendition.transform().has_z_buffer;
  chosen << (rendition.transform().has_z_buffer ? " z buffer" : " no z buffer");
  return chosen.str();
}

/// The setting of scene `seed`: windows of one pixel to past 64 rows or 4096 columns, at the origin, about it and at
/// the ends of the range.
Setting setting_of(std::uint32_t seed) {
  Random random(seed);
  Setting setting{};
  setting.size = {random.between(1, random.chance(6) ? 90 : 40), random.between(1, random.chance(6) ? 90 : 40)};
  // Rows wider than the row buffer on the stack.
  if (random.chance(12)) setting.size = {random.between(8193, 9000), random.between(1, 2)};
  switch (random.between(0, 15)) {
    case 0:
      // At the far end of the columns or of the rows.
      setting.origin = random.flag() ? KT_Int_XY{INT_MAX - setting.size.x / 2, INT_MIN}
                                     : KT_Int_XY{INT_MIN, INT_MAX - setting.size.y / 2};
      break;
    case 1: setting.origin = {-40000, 30000}; break;
    case 2:
    case 3: setting.origin = {random.between(-100, 100), random.between(-100, 100)}; break;
    case 4:
    case 5: setting.origin = {random.between(30000, 65500), random.between(30000, 65500)}; break;
    case 6:
    case 7:
    case 8:
    case 9: setting.origin = {0, 0}; break;
    default: setting.origin = {random.between(0, 300), random.between(0, 300)}; break;
  }
  setting.depth_bits = random.one_of({0, 16, 16, 24, 31});
  setting.blends = random.flag();
  setting.local = random.chance(6);
  setting.thickness = random.chance(6) ? random.one_of({0.5f, 2.0f}) : 1.0f;
  return setting;
}

std::string describe(const Setting& setting) {
  std::ostringstream text;
  text << setting.size.x << " x " << setting.size.y << " at " << setting.origin.x << ", " << setting.origin.y
       << (setting.local ? " (local)" : "") << ", depth " << setting.depth_bits
       << (setting.blends ? ", blending" : ", no blending") << ", thickness " << setting.thickness;
  return text.str();
}

/// Fills both buffers with arbitrary content, so that blending and the depth test have something to work on.
void fill(const Road& road, std::uint32_t seed) {
  Random random(seed);
  const KT_Int_Rectangle area = road.extent();
  const auto width = static_cast<std::size_t>(area.x_max - area.x_min + 1);
  const auto height = static_cast<std::size_t>(area.y_max - area.y_min + 1);
  std::vector<KT_RGB32> pixels(width * height);
  std::vector<std::uint32_t> depths(width * height);
  for (KT_RGB32& pixel : pixels) pixel = random.color();
  for (std::uint32_t& depth : depths) depth = random.word() >> random.between(0, 16);

  const KT_DCI_Point start(area.x_min, area.y_max, 0), end(area.x_max, area.y_min, 0);
  const KT_Packing native;
  const KT_Rendition rendition(road.top());
  const int row_bytes = static_cast<int>(width * sizeof(KT_RGB32));
  road.top()->action<KT_Action::Draw_DCI_RGB32_Image>()(&rendition, &start, &end, row_bytes, pixels.data(), 256,
                                                        &native);
  road.top()->action<KT_Action::Draw_DCI_Depth32_Image>()(&rendition, &start, &end, row_bytes, depths.data());
}

struct Call {
  KT_Action action;
  std::string state;  ///< The drawing state it was given, in words.
};

/// Draws call `seed` of a scene, with one of `from`. The same seed makes the same call on either road.
Call draw(const Road& road, std::uint32_t seed, const std::vector<Primitive>& from = primitives()) {
  Random random(seed);
  const Frame frame(road.extent(), road.top()->current_renderer_options().buffer_depth());
  const Primitive& primitive = from[static_cast<std::size_t>(random.between(0, static_cast<int>(from.size()) - 1))];
  KT_Rendition rendition(road.top());
  Call call{primitive.action, vary(rendition, random, frame, road.font())};
  primitive.run(road.top(), rendition, random, frame);
  return call;
}

std::string hex(std::uint32_t value) {
  std::ostringstream text;
  text << "0x" << std::hex << value;
  return text.str();
}

/// Where the two roads' buffers first differ, or nothing.
std::string first_difference(const Road& shipped, const Road& standard) {
  const KT_Image_Data& ours = shipped.image();
  const KT_Image_Data& theirs = standard.image();
  const KT_Int_Rectangle area = shipped.extent();
  for (int row = 0; row < ours.height; ++row) {
    const auto* our_row = reinterpret_cast<const KT_RGB32*>(ours.rows[row]);
    const auto* their_row = reinterpret_cast<const KT_RGB32*>(theirs.rows[row]);
    for (int column = 0; column < ours.width; ++column) {
      if (std::memcmp(&our_row[column], &their_row[column], sizeof(KT_RGB32)) == 0) continue;
      return "colour at (" + std::to_string(std::int64_t{area.x_min} + column) + ", " +
             std::to_string(std::int64_t{area.y_max} - row) + "): shipped " + hex(our_row[column].word()) +
             ", standard " + hex(their_row[column].word());
    }
  }
  const std::vector<std::uint32_t> our_depths = shipped.depths(), their_depths = standard.depths();
  if (our_depths.size() != their_depths.size()) return "depth buffers of different sizes";
  const auto [ours_at, theirs_at] = std::mismatch(our_depths.begin(), our_depths.end(), their_depths.begin());
  if (ours_at == our_depths.end()) return {};
  const std::ptrdiff_t index = ours_at - our_depths.begin();
  return "depth at (" + std::to_string(area.x_min + index % ours.width) + ", " +
         std::to_string(area.y_max - index / ours.width) + "): shipped " + std::to_string(*ours_at) + ", standard " +
         std::to_string(*theirs_at);
}

/// Both buffers of a road.
struct Buffers {
  explicit Buffers(const Road& road) : depths(road.depths()) {
    const KT_Image_Data& image = road.image();
    const auto* bytes = reinterpret_cast<const unsigned char*>(image.rows[0]);
    colors.assign(bytes, bytes + static_cast<std::size_t>(image.row_bytes) * image.height);
  }
  bool operator==(const Buffers&) const = default;

  std::vector<unsigned char> colors;
  std::vector<std::uint32_t> depths;
};

/// Scene seeds run from 1; KORVO_SCENE names one of them to draw alone.
std::vector<std::uint32_t> scene_seeds() {
  if (const char* only = std::getenv("KORVO_SCENE"))
    return {static_cast<std::uint32_t>(std::strtoul(only, nullptr, 10))};
  std::vector<std::uint32_t> seeds(400);
  for (std::size_t i = 0; i < seeds.size(); ++i) seeds[i] = static_cast<std::uint32_t>(i + 1);
  return seeds;
}

TEST(OwnEntries, DrawWhatTheStandardEntriesDrawByteForByte) {
  Road shipped(false), standard(true);
  constexpr int calls_per_scene = 6;
  const std::vector<std::uint32_t> scenes = scene_seeds();
  std::set<KT_Action> drawn;
  for (const std::uint32_t scene : scenes) {
    const Setting setting = setting_of(scene);
    ASSERT_TRUE(shipped.configure(setting) && standard.configure(setting)) << describe(setting);
    ASSERT_EQ(shipped.extent(), standard.extent());
    const std::uint32_t call_seed = scene * 1000;
    fill(shipped, call_seed);
    fill(standard, call_seed);
    ASSERT_EQ(first_difference(shipped, standard), "") << "KORVO_SCENE=" << scene << ", after filling";

    for (int number = 1; number <= calls_per_scene; ++number) {
      const Buffers before(shipped);
      const Call call = draw(shipped, call_seed + number);
      draw(standard, call_seed + number);
      ASSERT_EQ(first_difference(shipped, standard), "")
          << "KORVO_SCENE=" << scene << ", call " << number << ": " << action_info(call.action).name << call.state
          << "\non " << describe(setting);
      if (Buffers(shipped) != before) drawn.insert(call.action);
    }
  }
  // A primitive that never lands on the window proves nothing.
  if (scenes.size() == 1) return;
  for (const Primitive& primitive : primitives()) {
    EXPECT_TRUE(drawn.contains(primitive.action)) << action_info(primitive.action).name << " drew nothing";
  }
}

// Textured strips are one primitive in many above, and most of their states are rare there: these scenes draw nothing
// else, so that every texture the material choice gives meets every drawing state often.
TEST(OwnEntries, DrawTexturedStripsAsTheStandardEntriesDo) {
  std::vector<Primitive> textured;
  for (const Primitive& primitive : primitives()) {
    if (action_info(primitive.action).shading == KT_Shading::Textured) textured.push_back(primitive);
  }
  ASSERT_FALSE(textured.empty());

  Road shipped(false), standard(true);
  constexpr int scenes = 40, calls_per_scene = 6;
  for (std::uint32_t scene = 1; scene <= scenes; ++scene) {
    const Setting setting = setting_of(scene);
    ASSERT_TRUE(shipped.configure(setting) && standard.configure(setting)) << describe(setting);
    const std::uint32_t call_seed = (scene + 5000) * 1000;
    fill(shipped, call_seed);
    fill(standard, call_seed);
    for (int number = 1; number <= calls_per_scene; ++number) {
      const Call call = draw(shipped, call_seed + number, textured);
      draw(standard, call_seed + number, textured);
      ASSERT_EQ(first_difference(shipped, standard), "")
          << "scene " << scene << ", call " << number << ": " << action_info(call.action).name << call.state << "\non "
          << describe(setting);
    }
  }
}

/// A host's material, with the texture given, that counts its calls. Its colour follows the parameters and the base.
class Counting_Material : public KT_Material_Data {
public:
  explicit Counting_Material(KT_Texture texture) : texture_(std::move(texture)) {}
  KT_Counted* copy() const override { return nullptr; }
  KT_Texture diffuse_texture() const override { return texture_; }
  KT_RGBA shade(const KT_Rendition*, const KT_Vector*, const KT_Point*, const KT_RGBA* base,
                const KT_Parameter* parameters, int, const KT_Vector*) const override {
    ++calls;
    const float u = parameters ? parameters[0].u : 0, v = parameters ? parameters[0].v : 0;
    return {u - static_cast<float>(static_cast<int>(u)), v - static_cast<float>(static_cast<int>(v)),
            base ? base->blue : 0.5f, base ? base->alpha : 1.0f};
  }
  mutable long calls = 0;

private:
  KT_Texture texture_;
};

// Textured strips drawn over random depths, which hide some of their rows whole, with a host's material whose texture
// is read directly, is not, or is missing: the module may skip a hidden row only when filling it calls no material, and
// a row that keeps one pixel is stored.
TEST(OwnEntries, HideTexturedRowsAsTheStandardEntriesDrawThem) {
  for (std::uint32_t seed = 1; seed <= 100; ++seed) {
    Random random(seed * 7919);
    Road shipped(false), standard(true);
    Setting setting{{random.between(-50, 50), random.between(-50, 50)},
                    {random.between(8, 70), random.between(8, 70)},
                    random.one_of({16, 32}),
                    random.flag(),
                    random.flag(),
                    1};
    ASSERT_TRUE(shipped.configure(setting) && standard.configure(setting));
    fill(shipped, seed);
    fill(standard, seed);
    const KT_Int_Rectangle area = shipped.extent();
    const int side = random.one_of({2, 3, 4, 5, 8});
    const int kind = random.between(0, 2);  // 0: read directly, 1: not a power of two, 2: none
    std::vector<KT_RGB32> texels(8 * 9);    // Enough for the widest image, 9 by 8.
    for (KT_RGB32& texel : texels) texel = random.color();
    KT_Texture texture;
    if (kind < 2) {
      KT_Simple_Image_Texture simple;
      const int columns = kind == 0 ? side : side + 1;
      simple.make_writable()->source_image =
          KT_Shared_Image(columns, side, KT_Image_Format::RGB32, 4 * columns, texels.data(), /*share=*/false);
      if (random.flag()) simple.make_writable()->modulate = true;
      texture = simple;
    }
    auto* shipped_material = new Counting_Material(texture);
    auto* standard_material = new Counting_Material(texture);
    KT_Material shipped_handle{KT_Pointer<KT_Shader_Data>(shipped_material)};
    KT_Material standard_handle{KT_Pointer<KT_Shader_Data>(standard_material)};
    for (int call = 0; call < 8; ++call) {
      const int count = random.between(3, 7);
      std::vector<KT_DCI_Point> points(count);
      std::vector<KT_RGB32> colors(count);
      std::vector<KT_Parameter> parameters(count * 2);
      std::vector<float> w(count);
      const int depth = random.one_of({0, 1000, 60000, 1 << 24, 0x7FFFF000});
      for (int i = 0; i < count; ++i) {
        points[i] = KT_DCI_Point(random.between(area.x_min, area.x_max), random.between(area.y_min, area.y_max),
                                 depth + random.between(-2000, 2000));
        colors[i] = random.color();
        parameters[2 * i] = {static_cast<float>(random.real(-3, 3)), static_cast<float>(random.real(-3, 3)), 1};
        parameters[2 * i + 1] = parameters[2 * i];
        w[i] = static_cast<float>(random.real(0.5, 3));
      }
      const int width = random.between(1, 2);
      const bool with_colors = random.flag(), with_w = random.flag();
      const int flags = random.one_of({0, KT_Rendering_Flags::perspective_parameters, 5});
      const bool z_buffer = !random.chance(4);
      for (int road = 0; road < 2; ++road) {
        const Road& drawn = road ? standard : shipped;
        KT_Rendition rendition(drawn.top());
        rendition.set_material(road ? standard_handle : shipped_handle);
        rendition.writable_transform().has_z_buffer = z_buffer;
        rendition.writable_misc().rendering_flags = flags;
        drawn.top()->action<KT_Action::Draw_DCI_Textured_Polytriangle>()(
            &rendition, count, points.data(), with_colors ? colors.data() : nullptr, parameters.data(), width,
            with_w ? w.data() : nullptr, nullptr);
      }
      ASSERT_EQ(shipped_material->calls, standard_material->calls)
          << "seed " << seed << " call " << call << " kind " << kind;
      ASSERT_EQ(first_difference(shipped, standard), "") << "seed " << seed << " call " << call << " kind " << kind;
    }
  }
}

/// Draws 150 scenes on small windows through both roads and compares them after every call. `setting(random)` gives a
/// scene's options with the window's origin and size; each of its `calls` calls has a hard clip that reaches up to two
/// pixels past the window's edges, and `call(random, clip)` gives what draws it under a rendition with that clip, as
/// `draw(road, rendition)`. The two roads are kept from one scene to the next, so that each scene's surface is made
/// anew over the last one's, of another size.
template <class Make_Setting, class Make_Call>
void compare_at_the_edges(std::uint32_t spread, int calls, Make_Setting setting_of_scene, Make_Call call) {
  Road shipped(false), standard(true);
  for (std::uint32_t seed = 1; seed <= 150; ++seed) {
    Random random(seed * spread);
    const Setting setting = setting_of_scene(random);
    ASSERT_TRUE(shipped.configure(setting) && standard.configure(setting));
    fill(shipped, seed);
    fill(standard, seed);
    const KT_Int_Rectangle area = shipped.extent();
    for (int number = 0; number < calls; ++number) {
      // Up to two past each edge, where an int has room for it.
      const auto past = [&](int bound, int sign) {
        return static_cast<int>(
            std::clamp<std::int64_t>(std::int64_t{bound} + sign * random.between(0, 2), INT_MIN, INT_MAX));
      };
      const KT_Int_Rectangle clip{past(area.x_min, -1), past(area.x_max, 1), past(area.y_min, -1), past(area.y_max, 1)};
      const auto draw = call(random, clip);
      for (const Road* road : {&shipped, &standard}) {
        KT_Rendition rendition(road->top());
        rendition.set_hard_clip_unrestricted(clip);
        draw(*road, rendition);
      }
      ASSERT_EQ(first_difference(shipped, standard), "")
          << "seed " << seed << " call " << number << " on " << describe(setting);
    }
  }
}

// Gouraud strips over small windows, whose rows end on the edges, just past them, or lie wholly beyond, over depths
// that hide some rows from their start.
TEST(OwnEntries, StoreGouraudRowsAtTheEdgesOfTheSurfaceAsTheStandardEntriesDo) {
  const auto setting = [](Random& random) {
    return Setting{{random.between(-20, 20), random.between(-20, 20)},
                   {random.between(1, 12), random.between(1, 12)},
                   random.one_of({16, 24, 31}),
                   random.flag(),
                   random.chance(4),
                   1};
  };
  compare_at_the_edges(104729, 8, setting, [](Random& random, const KT_Int_Rectangle& clip) {
    const int count = random.between(3, 6);
    std::vector<KT_DCI_Point> points(count);
    std::vector<KT_RGB32> colors(count);
    const int depth = random.one_of({0, 1000, 1 << 14, 1 << 20});
    for (int i = 0; i < count; ++i) {
      points[i] = KT_DCI_Point(random.between(clip.x_min, clip.x_max), random.between(clip.y_min, clip.y_max),
                               depth + random.between(0, 4000));
      colors[i] = random.color();
    }
    const bool z_buffer = !random.chance(4);
    return [=](const Road& road, KT_Rendition& rendition) {
      rendition.writable_transform().has_z_buffer = z_buffer;
      road.top()->action<KT_Action::Draw_DCI_Gouraud_Polytriangle>()(&rendition, count, points.data(), colors.data());
    };
  });
}

// Strips of one colour or of a colour per triangle under the depth test, most of them slivers whose rows have one to
// four pixels or none, some of them longer, on windows of one to twelve columns, whose rows begin left of, at, or past
// the edges. A few windows are taller than a batch of rows. The colours have any alpha, which a surface that copies
// keeps.
TEST(OwnEntries, StoreSolidRowsAtTheEdgesOfTheSurfaceAsTheStandardEntriesDo) {
  const auto setting = [](Random& random) {
    return Setting{{random.between(-20, 20), random.between(-20, 20)},
                   {random.between(1, 12), random.chance(5) ? random.between(64, 80) : random.between(1, 12)},
                   random.one_of({16, 24, 31}),
                   random.chance(5),
                   random.chance(4),
                   1};
  };
  compare_at_the_edges(15485863, 10, setting, [](Random& random, const KT_Int_Rectangle& clip) {
    const int count = random.between(3, 8);
    const int reach = random.one_of({1, 2, 4, 8});
    std::vector<KT_DCI_Point> points(count);
    std::vector<KT_RGB32> colors(count);
    const int depth = random.one_of({0, 1000, 1 << 14, 1 << 20});
    for (int i = 0; i < count; ++i) {
      const KT_DCI_Point near = i > 0 ? points[i - 1] : KT_DCI_Point(clip.x_min, clip.y_min, 0);
      const int x = i > 0 ? near.x + random.between(-reach, reach) : random.between(clip.x_min, clip.x_max);
      const int y = i > 0 && random.flag() ? near.y + random.between(-3, 3) : random.between(clip.y_min, clip.y_max);
      points[i] = KT_DCI_Point(std::clamp(x, clip.x_min, clip.x_max), std::clamp(y, clip.y_min, clip.y_max),
                               depth + random.between(0, 4000));
      colors[i] = random.color();
    }
    const bool colorized = random.flag(), single = random.chance(3);
    const KT_RGB32 color = random.color();
    return [=](const Road& road, KT_Rendition& rendition) {
      rendition.writable_transform().has_z_buffer = true;
      rendition.set_color(color);
      if (colorized) {
        road.top()->action<KT_Action::Draw_DCI_Colorized_Polytriangle>()(&rendition, count, points.data(),
                                                                         colors.data(), single);
      } else {
        road.top()->action<KT_Action::Draw_DCI_Polytriangle>()(&rendition, count, points.data());
      }
    };
  });
}

// Strips of one colour without a depth test, as polygons and the pieces of wide lines are drawn: convex polygons taken
// in the zigzag order of the polygon action, some flattened to slivers or with corners repeated, and strips of points
// at random, on windows up to taller than the module gathers, some at the ends of the columns that a span holds or of
// the range of an int. Most surfaces copy, the module's road for them; some blend, which it leaves to the general
// store.
TEST(OwnEntries, StoreStripsOfOneColourWithoutADepthTestAsTheStandardEntriesDo) {
  const auto setting = [](Random& random) {
    const KT_Int_XY size{random.between(1, 40), random.chance(4) ? random.between(250, 300) : random.between(1, 40)};
    const auto origin = [&](int extent, bool is_x) {
      switch (random.between(0, 5)) {
        case 0: return INT_MAX - extent + 1;
        case 1: return INT_MIN;
        case 2: return is_x ? 65536 - random.between(0, extent) : random.between(-20, 20);
        default: return random.between(-20, 20);
      }
    };
    return Setting{{origin(size.x, true), origin(size.y, false)},
                   size,
                   random.one_of({0, 16}),
                   random.chance(5),
                   random.chance(4),
                   1};
  };
  compare_at_the_edges(1299709, 8, setting, [](Random& random, const KT_Int_Rectangle& clip) {
    const auto within = [](double value, int low, int high) {
      return static_cast<int>(std::clamp<double>(std::round(value), low, high));
    };
    std::vector<KT_DCI_Point> points;
    if (random.chance(4)) {
      for (int i = random.between(4, 10); i > 0; --i) {
        points.emplace_back(random.between(clip.x_min, clip.x_max), random.between(clip.y_min, clip.y_max), 0);
      }
    } else {
      // Corners in order round an ellipse, some of it past the clip, then zigzagged between the two sides.
      const double width = static_cast<double>(clip.x_max) - clip.x_min;
      const double height = static_cast<double>(clip.y_max) - clip.y_min;
      const double center_x = clip.x_min + random.real(0, width), center_y = clip.y_min + random.real(0, height);
      const double flat = random.one_of({1.0, 1.0, 0.01, 0.0});
      const double radius_x = random.real(0, width) * (random.flag() ? flat : 1.0);
      const double radius_y = random.real(0, height) * (random.flag() ? flat : 1.0);
      const int count = random.between(4, 12);
      std::vector<double> angles(count);
      for (double& angle : angles) angle = random.real(0, 2 * std::numbers::pi);
      std::ranges::sort(angles);
      std::vector<KT_DCI_Point> corners;
      for (const double angle : angles) {
        corners.emplace_back(within(center_x + radius_x * std::cos(angle), clip.x_min, clip.x_max),
                             within(center_y + radius_y * std::sin(angle), clip.y_min, clip.y_max), 0);
        if (random.chance(6)) corners.push_back(corners.back());
      }
      const int n = static_cast<int>(corners.size());
      points.push_back(corners[0]);
      for (int i = 1; i < n; ++i) points.push_back(corners[i % 2 != 0 ? (i + 1) / 2 : n - i / 2]);
    }
    const KT_RGB32 color = random.color();
    return [=](const Road& road, KT_Rendition& rendition) {
      rendition.writable_transform().has_z_buffer = false;
      rendition.set_color(color);
      road.top()->action<KT_Action::Draw_DCI_Polytriangle>()(&rendition, static_cast<int>(points.size()),
                                                             points.data());
    };
  });
}

/// A window of up to 24 columns and 12 rows about the origin for thin lines, with or without a depth buffer, that
/// blends now and then.
Setting line_window(Random& random) {
  return {{random.between(-20, 20), random.between(-20, 20)},
          {random.between(1, 24), random.between(1, 12)},
          random.one_of({0, 16, 24}),
          random.chance(4),
          random.chance(4),
          1};
}

// Rows of one to ten pixels, of shallow thin lines on windows of up to 24 columns, ending at and past their right edge,
// where the module's short rows end and its general ones begin; now and then on a window whose top row is the last
// that an int numbers.
TEST(OwnEntries, StoreShortLineRowsAtTheEdgesOfTheSurfaceAsTheStandardEntriesDo) {
  const auto setting = [](Random& random) {
    Setting setting = line_window(random);
    if (random.chance(3)) setting.origin.y = INT_MAX - setting.size.y + 1;
    return setting;
  };
  compare_at_the_edges(7919, 12, setting, [](Random& random, const KT_Int_Rectangle& clip) {
    const int count = random.between(2, 4);
    std::vector<KT_DCI_Point> points(count);
    points[0] = KT_DCI_Point(random.between(clip.x_min, clip.x_max), random.between(clip.y_min, clip.y_max),
                             random.between(0, 4000));
    for (int i = 1; i < count; ++i) {
      const auto near = [&](int from, int reach, int low, int high) {
        return static_cast<int>(
            std::clamp<std::int64_t>(std::int64_t{from} + random.between(-reach, reach), low, high));
      };
      const int x = near(points[i - 1].x, 30, clip.x_min, clip.x_max);
      const int y = near(points[i - 1].y, 3, clip.y_min, clip.y_max);
      points[i] = KT_DCI_Point(x, y, random.between(0, 4000));
    }
    const bool z_buffer = random.flag();
    const KT_RGB32 color = random.color();
    return [=](const Road& road, KT_Rendition& rendition) {
      rendition.writable_transform().has_z_buffer = z_buffer;
      rendition.set_color(color);
      road.top()->action<KT_Action::Draw_DCI_Polyline>()(&rendition, count, points.data());
    };
  });
}

// RGB32 blocks of one to fourteen columns on windows of one to twelve, many of them as wide as the window, placed at,
// past and inside its edges; with rows that follow one another, padded, bottom row first, all one row, overlapping, or
// the window's own rows one row above or below where they land. Some windows are a few hundred pixels wide and tall,
// with blocks as large. Some windows blend, some blocks are tested for depth, of another packing or cut by a complex
// clip.
TEST(OwnEntries, StoreImagesAtTheEdgesOfTheSurfaceAsTheirRowsAreStored) {
  const auto setting = [](Random& random) {
    return Setting{{random.between(-20, 20), random.between(-20, 20)},
                   random.chance(12) ? KT_Int_XY{random.between(240, 260), random.between(140, 150)}
                                     : KT_Int_XY{random.between(1, 12),
                                                 random.chance(5) ? random.between(64, 80) : random.between(1, 12)},
                   random.one_of({0, 0, 16, 24}),
                   random.chance(4),
                   random.chance(4),
                   1};
  };
  compare_at_the_edges(104723, 8, setting, [](Random& random, const KT_Int_Rectangle& clip) {
    enum Rows { Following, Padded, Upward, One_Row, Overlapping, Own_Below, Own_Above };
    const Rows rows = random.one_of({Following, Following, Padded, Upward, One_Row, Overlapping, Own_Below, Own_Above});
    // Zero stands for the window's width or height.
    const int width = random.chance(2) ? 0 : random.between(1, 14);
    const int height = random.chance(3) ? 0 : random.between(1, 14);
    const int dx = random.chance(2) ? 0 : random.between(-3, 3), dy = random.chance(2) ? 0 : random.between(-3, 3);
    const int z0 = random.between(0, 4000), z1 = random.between(0, 4000);
    const int padding = rows == Padded ? random.between(1, 3) : 0;
    // Blocks begin up to three columns left of the window, and run up to three past it.
    const int past = random.between(1, 3), beyond = random.between(0, 2);
    const std::int64_t most_columns = std::int64_t{clip.x_max} - clip.x_min + 18;
    const std::int64_t most_rows = std::max<std::int64_t>(std::int64_t{clip.y_max} - clip.y_min + 1, 14);
    auto pixels = std::make_shared<std::vector<KT_RGB32>>((most_columns + padding) * most_rows);
    for (KT_RGB32& pixel : *pixels) pixel = random.color();
    const bool z_buffer = random.chance(5);
    // A block of another packing is converted whole before any of it is stored, and its rows one by one, which differ
    // when it is read from where it is stored.
    const bool own_rows = rows == Own_Below || rows == Own_Above;
    const KT_Packing packing = !own_rows && random.chance(8) ? KT_Packing(0x00010203) : KT_Packing();
    const KT_Int_Rectangle inside{clip.x_min + 2, clip.x_max - 2, clip.y_min + 2, clip.y_max - 2};
    const bool cut = random.chance(8);
    const KT_Contour_Set cut_by = cut ? region(random, Frame(inside, 0)) : KT_Contour_Set();

    return [=](const Road& road, KT_Rendition& rendition) {
      rendition.writable_transform().has_z_buffer = z_buffer;
      if (cut) rendition.set_complex_clip(cut_by);
      const KT_Image_Data& image = road.image();
      const KT_Int_Rectangle area = road.extent();
      const bool own = own_rows && image.height > 1;
      // The window's own rows land whole, one row off, so that every row read is one of the window's. Overlapping rows
      // are as far apart as the window is wide, and the block is wider, from left of the window to past it: what lies
      // on the window follows on without a gap, from a pixel other than each row's first.
      const int columns = rows == Overlapping ? image.width + past + beyond : own || width == 0 ? image.width : width;
      const int lines = own ? image.height - 1 : height == 0 ? image.height : height;
      const int x = own ? area.x_min : rows == Overlapping ? area.x_min - past : area.x_min + dx;
      const int y = own ? area.y_max - (rows == Own_Above ? 1 : 0) : area.y_max + dy;
      const KT_DCI_Point start(x, y, z0), end(x + columns - 1, y - lines + 1, z1);

      const int pitch = rows == Overlapping ? image.width : columns + padding;
      const KT_RGB32* first = pixels->data();
      int row_bytes = static_cast<int>(pitch * sizeof(KT_RGB32));
      if (own) {
        first = reinterpret_cast<const KT_RGB32*>(image.rows[rows == Own_Below ? 1 : 0]);
        row_bytes = image.row_bytes;
      } else if (rows == Upward) {
        first += static_cast<std::ptrdiff_t>(lines - 1) * pitch;
        row_bytes = -row_bytes;
      } else if (rows == One_Row) {
        row_bytes = 0;
      }
      road.top()->action<KT_Action::Draw_DCI_RGB32_Image>()(&rendition, &start, &end, row_bytes, first, 256, &packing);
    };
  });
}

// Thin lines on windows about column 32767, the last that the walk's 16.16 columns hold, some of them a row of over
// 8192 columns: level, steep, shallow and one-pixel segments between the window's edges, the columns on either side
// of that one and anywhere between, in one colour or a colour per segment, with blending and the depth test on and off.
TEST(OwnEntries, StoreThinLinesAboutTheLastColumnOfTheWalkAsTheStandardEntriesDo) {
  const auto setting = [](Random& random) {
    const bool wide = random.chance(5);
    const int width = wide ? random.between(8193, 9000) : random.between(1, 24);
    Setting setting{{32768 - random.between(1, width), random.between(-20, 20)},
                    {width, wide ? random.between(1, 3) : random.between(1, 12)},
                    random.one_of({0, 16}),
                    random.chance(4),
                    false,
                    1};
    if (random.chance(4)) setting.origin.y = INT_MAX - setting.size.y + 1;
    return setting;
  };
  compare_at_the_edges(6700417, 8, setting, [](Random& random, const KT_Int_Rectangle& clip) {
    const auto column = [&] {
      const int x =
          random.one_of({clip.x_min, clip.x_max, 32766, 32767, 32768, random.between(clip.x_min, clip.x_max)});
      return std::clamp(x, clip.x_min, clip.x_max);
    };
    const auto row = [&] { return random.one_of({clip.y_min, clip.y_max, random.between(clip.y_min, clip.y_max)}); };
    const int count = random.between(2, 5);
    std::vector<KT_DCI_Point> points(count);
    std::vector<KT_RGB32> colors(count);
    for (int i = 0; i < count; ++i) {
      points[i] = KT_DCI_Point(column(), row(), random.between(0, 4000));
      // Now and then level with the last point, or on it.
      if (i > 0 && random.chance(4)) points[i].y = points[i - 1].y;
      if (i > 0 && random.chance(6)) points[i] = points[i - 1];
      colors[i] = random.color();
    }
    const bool z_buffer = random.chance(3), colorized = random.flag(), single = random.chance(4);
    const KT_RGB32 color = random.color();
    return [=](const Road& road, KT_Rendition& rendition) {
      rendition.writable_transform().has_z_buffer = z_buffer;
      rendition.set_color(color);
      if (colorized) {
        road.top()->action<KT_Action::Draw_DCI_Colorized_Polyline>()(&rendition, count, points.data(), colors.data(),
                                                                     single);
      } else {
        road.top()->action<KT_Action::Draw_DCI_Polyline>()(&rendition, count, points.data());
      }
    };
  });
}

// Two-point thin lines in float device coordinates, which is how each dash of a patterned line comes to the module, and
// patterned lines whose dashes come so: on windows of up to 24 columns at the origin and where the columns near 32767,
// with ends on the window, on its edges and up to two pixels past them, on a surface that blends or not, with and
// without a depth test.
TEST(OwnEntries, StoreTwoPointLinesAtTheEdgesOfTheSurfaceAsTheStandardEntriesDo) {
  const auto setting = [](Random& random) {
    Setting setting = line_window(random);
    if (random.flag()) setting.origin.x = 32767 - random.between(0, setting.size.x + 2);
    return setting;
  };
  compare_at_the_edges(6007, 12, setting, [](Random& random, const KT_Int_Rectangle& clip) {
    const auto coordinate = [&](int low, int high) {
      const int value = static_cast<int>(std::clamp<std::int64_t>(
          std::int64_t{random.between(low, high)} + random.one_of({0, 0, 0, -1, 1}), INT_MIN, INT_MAX));
      return static_cast<float>(Frame::off_grid(random, value));
    };
    const bool dashed = random.chance(3);
    const int count = dashed ? random.between(2, 4) : 2;
    std::vector<KT_Point> points(count);
    for (KT_Point& point : points) {
      point = {coordinate(clip.x_min, clip.x_max), coordinate(clip.y_min, clip.y_max), 0};
    }
    const short lengths[] = {static_cast<short>(random.between(1, 6)), static_cast<short>(random.between(1, 6))};
    const KT_Dash_Pattern dashes(2, lengths, static_cast<short>(random.between(0, 3)));
    const bool z_buffer = random.flag(), colorized = random.chance(3), single = random.flag();
    const KT_RGB32 color = random.color(), other = random.color();
    return [=](const Road& road, KT_Rendition& rendition) {
      rendition.writable_transform().has_z_buffer = z_buffer;
      rendition.set_color(color);
      if (dashed) {
        KT_Line_Data& line = rendition.writable_line();
        line.pattern = KT_Line_Pattern::user;
        line.dash_pattern = dashes;
      }
      if (colorized) {
        const KT_RGB32 colors[] = {other, color, other, color};
        road.top()->action<KT_Action::Draw_DC_Colorized_Polyline>()(&rendition, count, points.data(), colors, single);
      } else {
        road.top()->action<KT_Action::Draw_DC_Polyline>()(&rendition, count, points.data());
      }
    };
  });
}

}  // namespace
}  // namespace korvo::test
