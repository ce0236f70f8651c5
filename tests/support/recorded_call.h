#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <korvo/renderer/action.h>
#include <korvo/renderer/rendition.h>
#include <korvo/scene/image.h>

/// Lets GoogleTest print a slot by its name.
inline void PrintTo(KT_Action action, std::ostream* out) {
  *out << korvo::action_info(action).name;
}

namespace korvo::test {

/// One action call, with copies of all that it was given. What the action does not take, or got as null, is empty.
struct Call {
  KT_Action action{};
  const KT_Renderer_Data* renderer = nullptr;
  std::optional<KT_Rendition> rendition;

  /// In the order of the arguments: the vertices; centre and radii; start and end; a corner or an anchor. Doubles hold
  /// float and integer coordinates exactly.
  std::vector<KT_Point_D> points;
  std::vector<KT_RGB32> colors;
  bool single = false;
  std::vector<KT_Vector> normals;
  std::vector<KT_Point_D> positions;
  std::vector<float> w;
  std::vector<KT_Parameter> parameters;  ///< `parameter_width` for each vertex.
  int parameter_width = 0;

  double start_angle = 0, end_angle = 0, rotation = 0;
  std::string text;
  std::wstring wide_text;
  const void* object = nullptr;  ///< The address of a 3D primitive's handle.
  KT_Shared_Image image;

  std::vector<std::uint8_t> bytes;  ///< A block's rows from the top, without the gaps between them.
  int row_bytes = 0;
  int resolution = 0;
  KT_Packing packing;
  KT_Bitonal_Format bitonal_format;
  KT_Image_Format image_format{};
  KT_Int_XY size{};    ///< Of a block, or of a frame buffer to create.
  KT_Int_XY offset{};  ///< Into a frame buffer to display.

  /// `points` in the type that the action took.
  template <class Point>
  std::vector<Point> points_as() const {
    using Scalar = typename Point::Scalar;
    std::vector<Point> result;
    for (const KT_Point_D& p : points) {
      result.emplace_back(static_cast<Scalar>(p.x), static_cast<Scalar>(p.y), static_cast<Scalar>(p.z));
    }
    return result;
  }

  /// `bytes` as whole pixels: KT_RGB32, KT_CMYK32 or depths.
  template <class Pixel>
  std::vector<Pixel> pixels_as() const {
    std::vector<Pixel> result(bytes.size() / sizeof(Pixel));
    std::copy_n(bytes.begin(), result.size() * sizeof(Pixel), reinterpret_cast<std::uint8_t*>(result.data()));
    return result;
  }
};

/// Fills a Call from the arguments after the renderer; there is an overload for each shape of argument list.
class Call_Reader {
public:
  explicit Call_Reader(Call& call) : call_(call) {}

  template <class... Arguments>
  void read(const KT_Rendition* rendition, Arguments... arguments) {
    if (rendition) call_.rendition = *rendition;
    take(arguments...);
  }
  void read(int width, int height, const KT_Image_Format* format, KT_Shared_Image* /*buffer*/) {
    call_.size = {width, height};
    call_.image_format = *format;
  }
  void read(const KT_DCI_Point* corner1, const KT_DCI_Point* corner2, const KT_Shared_Image* buffer, int dx, int dy) {
    take(corner1, buffer);
    add_points(corner2, 1);
    call_.offset = {dx, dy};
  }

private:
  template <class T>
  using Point = Basic_Point<T>;

  template <class To, class From>
  static void append(std::vector<To>& to, const From* from, int count) {
    for (int i = 0; from && i < count; ++i) to.emplace_back(from[i]);
  }
  template <class T>
  void add_points(const Point<T>* points, int count) {
    append(call_.points, points, count);
  }

  void take() {}
  void take(const void* object) { call_.object = object; }

  template <class T>
  void take(int count, const Point<T>* points) {
    add_points(points, count);
  }
  template <class T>
  void take(int count, const Point<T>* points, const KT_RGB32* colors) {
    add_points(points, count);
    append(call_.colors, colors, action_info(call_.action).primitive == KT_Primitive::Polygon ? 1 : count);
  }
  template <class T>
  void take(int count, const Point<T>* points, const KT_RGB32* colors, bool single) {
    const KT_Primitive primitive = action_info(call_.action).primitive;
    const int elements = primitive == KT_Primitive::Polytriangle ? count - 2
                         : primitive == KT_Primitive::Polyline   ? count - 1
                                                                 : count;
    add_points(points, count);
    append(call_.colors, colors, single ? 1 : elements);
    call_.single = single;
  }
  template <class T, class U>
  void take(int count, const Point<T>* points, const KT_Vector* normals, const KT_RGB32* colors,
            const Point<U>* positions, const float* w) {
    take(count, points, colors);
    append(call_.normals, normals, count);
    append(call_.positions, positions, count);
    append(call_.w, w, count);
  }
  template <class T>
  void take(int count, const Point<T>* points, const KT_RGB32* colors, const KT_Parameter* parameters, int width,
            const KT_Vector* normals) {
    take(count, points, colors);
    append(call_.parameters, parameters, count * width);
    call_.parameter_width = width;
    append(call_.normals, normals, count);
  }
  template <class T>
  void take(int count, const Point<T>* points, const KT_RGB32* colors, const KT_Parameter* parameters, int width,
            const float* w, const KT_Vector* normals) {
    take(count, points, colors, parameters, width, normals);
    append(call_.w, w, count);
  }

  template <class T>
  void take(const Point<T>* point, const KT_RGB32* color) {
    take(1, point, color);
  }
  template <class T>
  void take(const Point<T>* center, const Point<T>* radii, double start, double end, double rotation,
            const KT_RGB32* color) {
    take(center, color);
    add_points(radii, 1);
    call_.start_angle = start;
    call_.end_angle = end;
    call_.rotation = rotation;
  }
  template <class T>
  void take(const Point<T>* corner, const KT_Shared_Image* image) {
    add_points(corner, 1);
    if (image) call_.image = *image;
  }
  template <class T>
  void take(const Point<T>* anchor, const char* text, int length) {
    add_points(anchor, 1);
    if (text && length > 0) call_.text.assign(text, text + length);
  }
  template <class T>
  void take(const Point<T>* anchor, const wchar_t* text, int length) {
    add_points(anchor, 1);
    if (text && length > 0) call_.wide_text.assign(text, text + length);
  }

  template <class T>
  void take(const Point<T>* start, const Point<T>* end, const KT_Image_Format* format, KT_Shared_Image* /*result*/) {
    take_corners(start, end);
    call_.image_format = *format;
  }
  template <class T, class Pixel, class... Form>
  void take(const Point<T>* start, const Point<T>* end, int row_bytes, const Pixel* pixels, Form... form) {
    take_corners(start, end);
    (take_form(form), ...);
    call_.row_bytes = row_bytes;
    const bool bitonal = action_info(call_.action).primitive == KT_Primitive::Bitonal_Image;
    const int length = bitonal ? (call_.size.x + 7) / 8 : call_.size.x * static_cast<int>(sizeof(Pixel));
    for (std::ptrdiff_t row = 0; pixels && row < call_.size.y; ++row) {
      append(call_.bytes, reinterpret_cast<const std::uint8_t*>(pixels) + row * row_bytes, length);
    }
  }
  template <class T>
  void take_corners(const Point<T>* start, const Point<T>* end) {
    add_points(start, 1);
    add_points(end, 1);
    call_.size = {pixel_of(end->x) - pixel_of(start->x) + 1, pixel_of(start->y) - pixel_of(end->y) + 1};
  }
  static int pixel_of(int coordinate) { return coordinate; }
  static int pixel_of(float coordinate) { return round_to_int(coordinate); }
  void take_form(int resolution) { call_.resolution = resolution; }
  void take_form(const KT_Packing* packing) { call_.packing = *packing; }
  void take_form(const KT_Bitonal_Format* format) { call_.bitonal_format = *format; }

  Call& call_;
};

}  // namespace korvo::test
