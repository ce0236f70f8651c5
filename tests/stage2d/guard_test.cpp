// Whatever the 2D stage is given, no pixel lands outside the hard clip.

#include <array>
#include <climits>
#include <limits>
#include <random>

#include <gtest/gtest.h>

#include <korvo/korvo.h>

#include "support/image_device.h"

namespace korvo::test {
namespace {

constexpr int most_points = 8;
constexpr KT_Int_Rectangle clip{9, 52, 7, 40};

/// Makes up the arguments of drawing calls: mostly about the clip, and now and then absurd.
class Hostile_Host {
public:
  Hostile_Host(const Image_Device& device, unsigned seed) : device_(device), random_(seed) {
    choose_attributes();
    for (int i = 0; i < most_points; ++i) {
      colors_[i] = KT_RGB32::from_word(static_cast<std::uint32_t>(random_()));
      normals_[i] = {real(-1, 1), real(-1, 1), real(-1, 1)};
      parameters_[i] = {real(-2, 2), real(-2, 2), 0};
      w_[i] = one_in(10) ? 0 : real(0.1f, 9);
    }
  }

  template <KT_Action slot>
  void draw() {
    call(KT_Action_Traits<slot>::standard());
  }

  void draw_with_a_pen() {
    rendition_.set_face_pattern(number(KT_Pen_Pattern::solid, KT_Pen_Pattern::columns));
    const int count = number(0, most_points), weight = size(), scale = size();
    const bool horizontal = one_in(2), shrink = one_in(2);
    switch (number(0, 5)) {
      case 0:
        return KD_Fill_2D_Polygon(&device_, &rendition_, count, points<float>().data(), weight, scale, horizontal,
                                  shrink);
      case 1:
        return KD_Fill_2DI_Polygon(&device_, &rendition_, count, points<int>().data(), weight, scale, horizontal,
                                   shrink);
      case 2:
        return KD_Fill_2D_Polytriangle(&device_, &rendition_, count, points<float>().data(), weight, scale, horizontal);
      case 3:
        return KD_Fill_2DI_Polytriangle(&device_, &rendition_, count, points<int>().data(), weight, scale, horizontal);
      case 4: return KD_Vector_Fill_2D_Polyline(&device_, &rendition_, count, points<float>().data(), weight, false);
      default: return KD_Vector_Fill_2DI_Polyline(&device_, &rendition_, count, points<int>().data(), weight, false);
    }
  }

private:
  int number(int low, int high) { return low + static_cast<int>(random_() % static_cast<unsigned>(high - low + 1)); }
  float real(float low, float high) { return low + (high - low) * static_cast<float>(number(0, 4096)) / 4096; }
  bool one_in(int n) { return number(1, n) == 1; }
  template <class T>
  T one_of(std::initializer_list<T> choices) {
    return choices.begin()[number(0, static_cast<int>(choices.size()) - 1)];
  }

  int size() { return one_in(12) ? one_of({-7, 0, 300, 1 << 20, INT_MAX, INT_MIN}) : number(1, 12); }

  double coordinate(int low, int high) {
    using Limits = std::numeric_limits<double>;
    if (one_in(wildness_)) {
      const double magnitude =
          one_of({3e3, 7e4, 3e6, 0x1p30, 0x1p31, 1e12, 1e30, 3e38, Limits::infinity(), Limits::quiet_NaN()});
      return magnitude * (one_in(2) ? one_of({-1, 1}) : real(-1, 1));
    }
    if (one_in(4)) return one_of({low, high}) + number(-3, 3) * 0.5;
    return real(static_cast<float>(low - spread_), static_cast<float>(high + spread_));
  }

  template <class T>
  static Basic_Point<T> narrowed(const KT_Point_D& point) {
    if constexpr (std::same_as<T, int>) {
      return rounded(point);
    } else {
      return Basic_Point<T>(point);
    }
  }

  template <class T>
  std::array<Basic_Point<T>, most_points> points() {
    std::array<Basic_Point<T>, most_points> result;
    for (auto& point : result) {
      point = narrowed<T>({coordinate(clip.x_min, clip.x_max), coordinate(clip.y_min, clip.y_max), coordinate(0, 999)});
    }
    return result;
  }

  void choose_attributes() {
    rendition_.set_hard_clip(clip);
    KT_Line_Data& line = rendition_.writable_line();
    line.weight = one_in(2) ? 1 : size();
    line.pattern = one_in(2) ? KT_Line_Pattern::solid : number(1, KT_Line_Pattern::built_in_count - 1);
    for (int* kind : {&line.start_cap, &line.end_cap, &line.dash_start_cap, &line.dash_end_cap, &line.join}) {
      *kind = number(0, 4);
    }
    for (bool* flag :
         {&line.fit_pattern, &line.join_in_gaps, &line.end_cap_in_gaps, &line.use_face_pattern, &line.no_outline}) {
      *flag = one_in(3);
    }
    rendition_.writable_marker().size = size();
    rendition_.writable_marker().symbol = number(0, KT_Marker_Symbol::shape);
    rendition_.writable_misc().pattern_flags = number(0, 3);

    rendition_.set_face_pattern(
        one_of({KT_Face_Pattern::solid, KT_Face_Pattern::hatch, number(0, KT_Face_Pattern::count - 1)}));
    const float dashes[] = {0.1f, 0.05f, 0, 0.05f};
    const KT_Parallel_Line_Set lines(0, 0, real(0, 3), 0.1f, 0.03f, one_of({0, 4}), dashes);
    rendition_.writable_face().hatch_pattern = KT_Hatch_Pattern(1, &lines, true);

    if (one_in(4)) {
      const KT_Point region[] = {{-20, 12.3f, 0}, {40.5f, -9, 0}, {90, 30, 0}, {33, 25, 0}, {20, 70, 0}};
      rendition_.set_complex_clip(KT_Contour_Set(5, region, true));
    }
  }

  template <class T, class... Rest>
  using Entry = signature::Action<int, const Basic_Point<T>*, Rest...>;

  template <class T, class... Rest>
  void call(Entry<T, Rest...>* action) {
    const auto vertices = points<T>();
    action(&device_, &rendition_, number(0, most_points), vertices.data(), argument(std::type_identity<Rest>())...);
  }

  template <class T>
  void call(signature::Ellipse<Basic_Point<T>>* action) {
    const Basic_Point<T> center = points<T>()[0], radii = narrowed<T>({coordinate(0, 9), coordinate(0, 9), 0});
    const double start = coordinate(0, 6), end = coordinate(0, 6), rotation = one_in(2) ? 0 : coordinate(0, 6);
    action(&device_, &rendition_, &center, &radii, start, end, rotation, colors_);
  }

  template <class T>
  void call(signature::Dot<Basic_Point<T>>* action) {
    action(&device_, &rendition_, points<T>().data(), nullptr);
  }

  template <class T>
  void call(signature::Image<Basic_Point<T>>* action) {
    const int width = number(0, 70), height = number(0, 50);
    const KT_Shared_Image image(width, height, static_cast<KT_Image_Format>(number(0, 6)), 1, nullptr, false);
    std::fill_n(image->pixels, image->row_bytes * image->height, std::uint8_t{0x5a});
    action(&device_, &rendition_, points<T>().data(), &image);
  }

  const KT_RGB32* argument(std::type_identity<const KT_RGB32*>) { return colors_; }
  const KT_Vector* argument(std::type_identity<const KT_Vector*>) { return normals_; }
  const KT_Parameter* argument(std::type_identity<const KT_Parameter*>) { return parameters_; }
  const float* argument(std::type_identity<const float*>) { return one_in(2) ? w_ : nullptr; }
  bool argument(std::type_identity<bool>) { return one_in(2); }
  int argument(std::type_identity<int>) { return 1; }
  template <class T>
  const Basic_Point<T>* argument(std::type_identity<const Basic_Point<T>*>) {
    return nullptr;
  }

  const Image_Device& device_;
  std::mt19937 random_;
  int wildness_ = one_of({3, 12, 1000});
  int spread_ = one_of({0, 8, 100});
  KT_Rendition rendition_{&device_};
  KT_RGB32 colors_[most_points];
  KT_Vector normals_[most_points];
  KT_Parameter parameters_[most_points];
  float w_[most_points];
};

template <class Draw>
void expect_guarded(const char* name, unsigned rounds, Draw draw) {
  Image_Device device(64, 48);
  bool drew = false;
  for (unsigned seed = 0; seed < rounds; ++seed) {
    Hostile_Host host(device, seed);
    draw(host);
    ASSERT_TRUE(device.guards_intact()) << name << ", seed " << seed;
    for (const auto [x, y] : device.drawn()) {
      ASSERT_TRUE(clip.contains(x, y)) << name << ", seed " << seed << ": " << x << ", " << y;
      drew = true;
    }
    device.clear();
  }
  EXPECT_TRUE(drew) << name;
}

constexpr bool is_clipped_here(const KT_Action_Info& info) {
  using enum KT_Coordinates;
  return (info.coordinates == In_2D || info.coordinates == In_2DI || info.coordinates == In_2DD) && info.has_standard &&
         info.primitive != KT_Primitive::Text && info.primitive != KT_Primitive::Text_Wide;
}

TEST(Hard_Clip, HoldsForEveryAction) {
  for_each_action([]<KT_Action slot>() {
    if constexpr (is_clipped_here(action_info(slot))) {
      expect_guarded(action_info(slot).name, 100, [](Hostile_Host& host) { host.draw<slot>(); });
    }
  });
}

TEST(Hard_Clip, HoldsForPenAndVectorFills) {
  expect_guarded("pen", 600, [](Hostile_Host& host) { host.draw_with_a_pen(); });
}

}  // namespace
}  // namespace korvo::test
