// Makes up drawing calls for the 2D stage: mostly about the hard clip, and now and then absurd.
#pragma once

#include <algorithm>
#include <array>
#include <climits>
#include <limits>
#include <random>

#include <korvo/korvo.h>

namespace korvo::test {

// All choices come from one generator, so a seed stands for a whole call with its attributes.
// Construct a host, call choose_attributes() unless the plain rendition is wanted, then call one
// of the drawing methods. The device is held by reference and must outlive the host.
class Hostile_Host {
public:
  /// Starts with a fresh rendition: thin solid lines and solid faces.
  Hostile_Host(const KT_Renderer_Data& device, const KT_Int_Rectangle& clip, unsigned seed)
      : device_(device), clip_(clip), random_(seed) {
    rendition_.set_hard_clip(clip);
    for (int i = 0; i < most_points; ++i) {
      colors_[i] = KT_RGB32::from_word(static_cast<std::uint32_t>(random_()));
      // One normal in ten has length zero, which cannot be normalized.
      normals_[i] = one_in(10) ? KT_Vector(0, 0, 0) : KT_Vector(real(-1, 1), real(-1, 1), real(-1, 1));
      parameters_[i] = {real(-5, 5), real(-5, 5), 0};
      // One w in ten is zero or negative, down to -1; the others lie between 0.1 and 9.
      w_[i] = one_in(10) ? real(-1, 0) * number(0, 1) : real(0.1f, 9);
    }
  }

  void choose_attributes() {
    choose_line();
    choose_face();
    rendition_.writable_marker().size = size();
    // The upper bound is itself a possible choice, as number() includes both ends.
    rendition_.writable_marker().symbol = number(0, KT_Marker_Symbol::shape);
    rendition_.writable_misc().pattern_flags = number(0, 3);
    rendition_.writable_misc().rendering_flags = number(0, 7);
    if (one_in(4)) choose_region();
  }

  template <KT_Action slot>
  void draw() {
    // The type of the function that standard() returns selects the overload of call(): ellipse,
    // dot, image, or the general one for arrays of points.
    call(KT_Action_Traits<slot>::standard());
  }

  void fill_with_a_pen() {
    rendition_.set_face_pattern(number(KT_Pen_Pattern::solid, KT_Pen_Pattern::columns));
    // Both may come out as 0, negative or INT_MAX, as size() allows.
    const int weight = size(), scale = size();
    const bool horizontal = one_in(2), shrink = one_in(2);
    // The polygon functions take the shrink flag as well; the polytriangle functions do not.
    switch (number(0, 3)) {
      case 0: return call_with(KD_Fill_2D_Polygon, weight, scale, horizontal, shrink);
      case 1: return call_with(KD_Fill_2DI_Polygon, weight, scale, horizontal, shrink);
      case 2: return call_with(KD_Fill_2D_Polytriangle, weight, scale, horizontal);
      default: return call_with(KD_Fill_2DI_Polytriangle, weight, scale, horizontal);
    }
  }

  void fill_with_vectors() {
    if (one_in(2)) return call_with(KD_Vector_Fill_2D_Polyline, size(), false);
    call_with(KD_Vector_Fill_2DI_Polyline, size(), false);
  }

private:
  static constexpr int most_points = 8;
  static constexpr float infinite = std::numeric_limits<float>::infinity();

  // Both ends are included: number(-1, 8) takes the remainder by 10 and gives -1 to 8. high must
  // not be below low, or the divisor can become 0. A plain remainder is used because the results
  // of the standard distributions differ between libraries.
  int number(int low, int high) { return low + static_cast<int>(random_() % static_cast<unsigned>(high - low + 1)); }
  // Moves in 4096 steps and can reach both ends: in real(-1, 1) a draw of 1024 gives -0.5.
  float real(float low, float high) { return low + (high - low) * static_cast<float>(number(0, 4096)) / 4096; }
  bool one_in(int n) { return number(1, n) == 1; }
  template <class T>
  T one_of(std::initializer_list<T> choices) {
    // The list must not be empty. Its elements are all evaluated before one is picked, so a
    // number() among them advances the generator even when it is not chosen.
    return choices.begin()[number(0, static_cast<int>(choices.size()) - 1)];
  }

  int size() { return one_in(12) ? one_of({-7, 0, 40, 300, 1 << 20, INT_MAX, INT_MIN}) : number(1, 12); }

  template <class T>
  T coordinate(int low, int high) {
    // With a spread of 8, the columns 9 to 52 become 1 to 60.
    double value = real(static_cast<float>(low - spread_), static_cast<float>(high + spread_));
    // One value in four lies within 1.5 of a side in steps of a half, where rounding and the
    // comparison with the clip are most delicate. For a side at 9 that is 7.5, 8, 8.5 and so on up
    // to 10.5.
    if (one_in(4)) value = one_of({low, high}) + number(-3, 3) * 0.5;
    if (one_in(wildness_)) {
      value = one_of<double>({500, 3e3, 7e4, 3e6, 0x1p30, 0x1p31, 1e12, 1e30, std::numeric_limits<T>::max(), infinite,
                              std::numeric_limits<double>::quiet_NaN()});
      // Half of these keep their full size with either sign; the rest are scaled down to something
      // in between.
      value *= one_in(2) ? one_of({-1, 1}) : real(-1, 1);
    }
    // Casting NaN or 1e30 to int is undefined, so integers take round_to_int instead.
    if constexpr (std::same_as<T, int>) {
      return round_to_int(value);
    } else {
      return static_cast<T>(value);
    }
  }

  template <class T>
  Basic_Point<T> point() {
    // The depth has no clip to stay near, so it uses 0 to 999, but it can turn wild like the
    // others.
    return {coordinate<T>(clip_.x_min, clip_.x_max), coordinate<T>(clip_.y_min, clip_.y_max), coordinate<T>(0, 999)};
  }

  void choose_line() {
    KT_Line_Data& line = rendition_.writable_line();
    line.weight = one_in(2) ? 1 : size();
    // Solid is listed twice and so comes up in at least two cases out of five.
    line.pattern = one_of<int>({KT_Line_Pattern::solid, KT_Line_Pattern::solid, KT_Line_Pattern::user,
                                number(1, KT_Line_Pattern::built_in_count - 1), number(1, KT_Line_Pattern::shape)});
    // Has an odd count, a negative length and a zero; the two SHRT_MAX alone add up to 65534, more
    // than a short can hold.
    const short lengths[] = {7, -9, SHRT_MAX, 0, SHRT_MAX};
    line.dash_pattern = KT_Dash_Pattern(5, lengths, one_of<short>({0, 1}));
    // 1e-40f is below the smallest normal float, so dividing by it overflows to infinity. Two
    // times in three the unit stays as it was.
    if (one_in(3)) line.pattern_unit = one_of({0.3f, 1e-7f, 1e-40f, 1e30f, infinite});
    for (int* kind : {&line.start_cap, &line.end_cap, &line.dash_start_cap, &line.dash_end_cap, &line.join}) {
      *kind = number(0, 4);
    }
    for (bool* flag :
         {&line.fit_pattern, &line.join_in_gaps, &line.end_cap_in_gaps, &line.use_face_pattern, &line.no_outline}) {
      *flag = one_in(3);
    }
  }

  void choose_face() {
    // Hatch may also come out of the random number, so the hatch fields below are filled in
    // whatever the choice.
    rendition_.set_face_pattern(
        one_of({KT_Face_Pattern::solid, KT_Face_Pattern::hatch, number(0, KT_Face_Pattern::count - 1)}));
    const float dashes[] = {4, 2, 0, 2};
    // The dash count is 0 or 4 and so never exceeds the array.
    const KT_Parallel_Line_Set families[] = {{0, 0, 0, 1, 0}, {0, 0, real(0, 3), 3, 1, one_of({0, 4}), dashes}};
    KT_Face_Data& face = rendition_.writable_face();
    face.hatch_pattern = KT_Hatch_Pattern(2, families, /*copy=*/true);
    face.hatch_scale = 1 / device_.current_renderer_options().pattern_scale();  // In pixels.
  }

  /// A notched region that passes every side of the hard clip, and must not widen it.
  void choose_region() {
    const float left = clip_.x_min, right = clip_.x_max, bottom = clip_.y_min, top = clip_.y_max;
    // For the clip {9, 52, -13, 20} the corners are (-20, -7.7), (40.5, -29), (90, 10), (30.5, 14)
    // and (20, 50). The fourth is the notch: it dips below the top row 20, so the region also
    // takes pixels away from the clip.
    const KT_Point corners[] = {{left - 29, bottom + 5.3f, 0},
                                {right - 11.5f, bottom - 16, 0},
                                {right + 38, top - 10, 0},
                                {(left + right) / 2, top - 6, 0},
                                {left + 11, top + 30, 0}};
    rendition_.set_complex_clip(KT_Contour_Set(5, corners, /*copy=*/true));
  }

  template <class T, class... Rest>
  using Entry = signature::Action<int, const Basic_Point<T>*, Rest...>;

  // type_identity_t keeps the trailing arguments out of the deduction: Rest comes from the
  // function alone, and the values convert to it.
  template <class T, class... Rest>
  void call_with(Entry<T, Rest...>* entry, std::type_identity_t<Rest>... rest) {
    std::array<Basic_Point<T>, most_points> points;
    std::ranges::generate(points, [&] { return point<T>(); });
    // Counts of -1, 0 and 1 are meant to occur. The array is always filled to most_points, so no
    // count runs past it.
    const int count = number(-1, most_points);
    // One call in 50 has no points, whatever its count says.
    entry(&device_, &rendition_, count, one_in(50) ? nullptr : points.data(), rest...);
  }

  template <class T, class... Rest>
  void call(Entry<T, Rest...>* action) {
    // Braces draw the arguments in one order with every compiler.
    const std::tuple<Rest...> arguments{argument(std::type_identity<Rest>())...};
    std::apply([&](Rest... rest) { call_with(action, rest...); }, arguments);
  }

  template <class T>
  void call(signature::Ellipse<Basic_Point<T>>* action) {
    // Radii start from 0 to 9 but pass through coordinate(), so they can be negative, huge or NaN,
    // and so can the angles.
    const Basic_Point<T> center = point<T>(), radii{coordinate<T>(0, 9), coordinate<T>(0, 9), 0};
    const auto angle = [&] { return coordinate<double>(0, 6); };
    const double start = angle(), end = angle(), rotation = one_in(2) ? 0 : angle();
    action(&device_, &rendition_, &center, &radii, start, end, rotation, colors_);
  }

  template <class T>
  void call(signature::Dot<Basic_Point<T>>* action) {
    const Basic_Point<T> dot = point<T>();
    action(&device_, &rendition_, &dot, nullptr);
  }

  template <class T>
  void call(signature::Image<Basic_Point<T>>* action) {
    const int width = number(0, 70), height = number(0, 50);
    const KT_Shared_Image image(width, height, static_cast<KT_Image_Format>(number(0, 6)), 1, nullptr, false);
    // Every byte is written, so no drawing reads uninitialized pixels; a width or height of 0
    // leaves nothing to fill.
    std::fill_n(image->pixels, image->row_bytes * image->height, std::uint8_t{0x5a});
    const Basic_Point<T> corner = point<T>();
    action(&device_, &rendition_, &corner, &image);
  }

  // The tag type picks the overload, so an action gets a value for each trailing parameter by its
  // type alone.
  const KT_RGB32* argument(std::type_identity<const KT_RGB32*>) { return one_in(12) ? nullptr : colors_; }
  const KT_Vector* argument(std::type_identity<const KT_Vector*>) { return one_in(12) ? nullptr : normals_; }
  const KT_Parameter* argument(std::type_identity<const KT_Parameter*>) { return one_in(12) ? nullptr : parameters_; }
  const float* argument(std::type_identity<const float*>) { return one_in(2) ? w_ : nullptr; }
  bool argument(std::type_identity<bool>) { return one_in(2); }
  int argument(std::type_identity<int>) { return 1; }
  const KT_Point_D* argument(std::type_identity<const KT_Point_D*>) { return nullptr; }
  const KT_Point* argument(std::type_identity<const KT_Point*>) {
    // The points are kept in a member because the pointer must stay valid until the action has
    // run.
    std::ranges::generate(positions_, [&] { return point<float>(); });
    return one_in(2) ? positions_ : nullptr;
  }

  const KT_Renderer_Data& device_;
  KT_Int_Rectangle clip_;
  // Must come before wildness_ and spread_, whose initializers already draw from it.
  std::mt19937 random_;
  int wildness_ = one_of({3, 12, 1000});  ///< One coordinate in this many is absurd.
  int spread_ = one_of({0, 8, 100});      ///< How far the others pass the clip.
  KT_Rendition rendition_{&device_};
  KT_RGB32 colors_[most_points];
  KT_Vector normals_[most_points];
  KT_Parameter parameters_[most_points];
  KT_Point positions_[most_points];
  float w_[most_points];
};

}  // namespace korvo::test
