/*
 * Turns fuzz bytes into typed arguments and makes a call with them. The Call specialization splits
 * the device and rendition off a function type, asks one Arguments object for a value per
 * remaining parameter, in order, and passes them on behind the fixed ones. Arguments chooses at
 * compile time by type: ints, bools and doubles come straight from the input, while array elements
 * cycle through small pools filled by the constructor. The pointers it hands out lead into its own
 * members, so it must outlive the call.
 */
#pragma once

// The arguments of an action call, made from a fuzz input by their types, and the call that takes them.

#include <tuple>
#include <type_traits>
#include <vector>

#include <korvo/korvo.h>

#include "fuzz/input.h"

namespace korvo::fuzz {

// Arrays are at least this long, so that a count and a parameter width chosen from the ranges below stay within them.
inline constexpr int most_count = 70;
inline constexpr int most_width = 4;
// 70 * 4 + 8 = 288 elements: the largest count times the largest width is 280, which leaves eight
// spare.
inline constexpr int capacity = most_count * most_width + 8;

/// The arguments of one call, made by type, and the arrays that they point into.
class Arguments {
public:
  // An x_max of 47 gives an extent of 48. The same extent serves every pooled coordinate, vertical
  // ones and depths included.
  Arguments(Input& input, const KT_Int_Rectangle& window) : input_(input), extent_(window.x_max + 1) {
    // At least one entry per pool, since element() takes indices modulo the pool size.
    const int pool = input.between(1, 8);
    for (int i = 0; i < pool; ++i) {
      float_pool_.push_back(static_cast<float>(input.coordinate(extent_)));
      double_pool_.push_back(input.coordinate(extent_));
      int_pool_.push_back(input.int_coordinate(extent_));
      byte_pool_.push_back(input.take<std::uint8_t>());
    }
  }

  template <class T>
  T make() {
    if constexpr (std::is_same_v<T, int>) {
      // The first int is a count, later ones a parameter width or a text length.
      return ints_taken_++ == 0 ? input_.between(-2, most_count) : input_.between(-1, most_width);
    } else if constexpr (std::is_same_v<T, bool>) {
      return input_.flag();
    } else if constexpr (std::is_same_v<T, double>) {
      return input_.coordinate(8);
    } else if constexpr (std::is_same_v<T, const KT_Shared_Image*>) {
      return input_.between(0, 15) == 0 ? nullptr : &image();
    } else {
      // A parameter type without a branch above must be a pointer to const: any other type stops
      // the build here or at the return below.
      static_assert(std::is_pointer_v<T>);
      using Element = std::remove_const_t<std::remove_pointer_t<T>>;
      if (input_.between(0, 15) == 0) return nullptr;
      return array<Element>();
    }
  }

private:
  template <class Element>
  const Element* array() {
    auto& elements = storage<Element>();
    // Two parameters of one element type share this vector. The second finds it already at full
    // size, so the first pointer stays valid but sees the rewritten elements.
    elements.resize(capacity);
    // The phase shifts where the pools are entered: with a pool of 3 and a phase of 4, the
    // elements start at entries 1, 2, 0, 1.
    const std::size_t phase = input_.take<std::uint8_t>();
    for (std::size_t i = 0; i < elements.size(); ++i) elements[i] = element<Element>(phase + i);
    // A text of length -1 reads up to its terminating null.
    if constexpr (std::is_same_v<Element, char> || std::is_same_v<Element, wchar_t>) elements.back() = 0;
    return elements.data();
  }

  // Neighboring elements overlap in the pool: with three floats p, q, r, point 0 is (p, q, r) and
  // point 1 is (q, r, p). A pool of one entry makes all points coincide.
  template <class Element>
  Element element(std::size_t i) {
    const auto f = [&](std::size_t k) { return float_pool_[(i + k) % float_pool_.size()]; };
    const auto d = [&](std::size_t k) { return double_pool_[(i + k) % double_pool_.size()]; };
    const auto n = [&](std::size_t k) { return int_pool_[(i + k) % int_pool_.size()]; };
    const auto b = [&](std::size_t k) { return byte_pool_[(i + k) % byte_pool_.size()]; };
    if constexpr (std::is_same_v<Element, KT_Point>) return {f(0), f(1), f(2)};
    if constexpr (std::is_same_v<Element, KT_Point_D>) return {d(0), d(1), d(2)};
    if constexpr (std::is_same_v<Element, KT_DCI_Point>) return {n(0), n(1), n(2)};
    if constexpr (std::is_same_v<Element, KT_Vector>) return {f(0), f(1), f(2)};
    if constexpr (std::is_same_v<Element, KT_RGB32>) return {b(0), b(1), b(2), b(3)};
    if constexpr (std::is_same_v<Element, KT_Parameter>) return {f(0) / 64, f(1) / 64, f(2)};
    if constexpr (std::is_same_v<Element, float>) return f(0);
    if constexpr (std::is_same_v<Element, char>) return static_cast<char>(b(0));
    if constexpr (std::is_same_v<Element, wchar_t>) return static_cast<wchar_t>(n(0));
  }

  template <class Element>
  std::vector<Element>& storage() {
    // Looks the vector up by type, so a new element type needs its own entry in arrays_ as well as
    // a branch in element().
    return std::get<std::vector<Element>>(arrays_);
  }

  KT_Shared_Image& image() {
    static constexpr KT_Image_Format formats[] = {KT_Image_Format::Bitonal, KT_Image_Format::Index8,
                                                  KT_Image_Format::RGB32,   KT_Image_Format::Gray8,
                                                  KT_Image_Format::CMYK32,  KT_Image_Format::Depth16};
    const int width = input_.between(0, 9);
    const int height = input_.between(0, 9);
    // Four bytes for each pixel plus 16, so 9 by 9 takes 340 bytes and an image of width or height
    // zero still has a buffer that is not empty.
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * height * 4 + 16);
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = byte_pool_[i % byte_pool_.size()];
    image_ = KT_Shared_Image(width, height, input_.one_of(formats), input_.one_of({1, 4}), pixels.data(), false);
    return image_;
  }

  Input& input_;
  int extent_;
  // Counts over the whole life of the object, so each call needs a fresh Arguments for its first
  // int to be a count.
  int ints_taken_ = 0;
  std::vector<float> float_pool_;
  std::vector<double> double_pool_;
  std::vector<int> int_pool_;
  std::vector<std::uint8_t> byte_pool_;
  std::tuple<std::vector<KT_Point>, std::vector<KT_Point_D>, std::vector<KT_DCI_Point>, std::vector<KT_Vector>,
             std::vector<KT_RGB32>, std::vector<KT_Parameter>, std::vector<float>, std::vector<char>,
             std::vector<wchar_t>>
      arrays_;
  KT_Shared_Image image_;
};

// Left undefined, so that a function type that does not match the specialization below fails to
// compile.
template <class Function>
struct Call;

template <class... Parameters>
struct Call<void(const KT_Renderer_Data*, const KT_Rendition*, Parameters...)> {
  template <KT_Action slot>
  static void run(const KT_Renderer_Data& device, const KT_Rendition& rendition, Arguments& arguments) {
    // Braces make the arguments in order.
    std::tuple<Parameters...> values{arguments.make<Parameters>()...};
    std::apply([&](auto... value) { device.action<slot>()(&rendition, value...); }, values);
  }

  // For free functions, which take the device as an explicit first argument; run() instead fetches
  // the action from the device and passes the rendition first.
  template <auto function>
  static void run_function(const KT_Renderer_Data& device, const KT_Rendition& rendition, Arguments& arguments) {
    std::tuple<Parameters...> values{arguments.make<Parameters>()...};
    std::apply([&](auto... value) { function(&device, &rendition, value...); }, values);
  }
};

}  // namespace korvo::fuzz
