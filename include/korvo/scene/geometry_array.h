#pragma once

/// @file
/// The arrays of geometry sets and the rules by which a copy flag fills them.

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include <korvo/core/own_or_borrow.h>

/// The bits of `KT_Point_Set_Data::ownership`: one for each array that a set may own.
struct KT_Ownership {
  static constexpr std::uint32_t points = 0x1;
  static constexpr std::uint32_t vertex_colors = 0x2;
  static constexpr std::uint32_t vertex_colors_32 = 0x4;
  static constexpr std::uint32_t vertex_normals = 0x8;
  static constexpr std::uint32_t vertex_parameters = 0x10;
  static constexpr std::uint32_t segment_colors = 0x20;
  static constexpr std::uint32_t segment_colors_32 = 0x40;
  static constexpr std::uint32_t segment_normals = 0x80;
  static constexpr std::uint32_t indices = 0x100;
  static constexpr std::uint32_t run_lengths = 0x200;
  static constexpr std::uint32_t vertex_color_indices = 0x400;
  static constexpr std::uint32_t vertex_normal_indices = 0x800;
  static constexpr std::uint32_t vertex_parameter_indices = 0x1000;
  static constexpr std::uint32_t segment_color_indices = 0x2000;
  static constexpr std::uint32_t segment_normal_indices = 0x4000;
  static constexpr std::uint32_t materials = 0x8000;
  static constexpr std::uint32_t material_indices = 0x10000;
};

namespace korvo {

/// A count as a size: nothing for a negative one.
constexpr std::size_t element_count(int count) {
  return static_cast<std::size_t>(std::max(count, 0));
}

/// An owned or borrowed array that reads as a `const T*`, null when absent. A copy of it owns its elements.
///
/// An array that is owned without a source is zeroed. The source of an assignment may be the array itself.
template <class T>
class Geometry_Array {
public:
  Geometry_Array() = default;

  /// Borrows `source` when it is given and `copy` is false, and otherwise owns `size` elements.
  Geometry_Array(const T* source, std::size_t size, bool copy) : array_(source, size, copy) {}

  /// The rule for an array that comes with its count: a count without a source asks for storage.
  void assign_counted(const T* source, std::size_t size, bool copy) { array_.assign(source, size, copy && size > 0); }

  /// The rule for an array whose size the set dictates: only `copy` asks for storage.
  void assign_uncounted(const T* source, std::size_t size, bool copy) {
    array_.assign(source, source || copy ? size : 0, copy);
  }

  /// The rule for materials: only `copy` with a count asks for storage.
  void assign_materials(const T* source, std::size_t size, bool copy) {
    assign_uncounted(source, size, copy && size > 0);
  }

  /// Follows a change of the size that the set dictates. A borrowed array is taken to have the new size; an owned one
  /// keeps its elements and is padded with zeros.
  void fit(std::size_t new_size) {
    if (is_borrowed()) {
      array_.assign(data(), new_size, false);
    } else if (owned() && new_size > size()) {
      Geometry_Array padded(nullptr, new_size, true);
      std::copy_n(data(), size(), padded.writable_data());
      *this = std::move(padded);
    }
  }

  void reset() noexcept { array_.reset(); }

  operator const T*() const noexcept { return data(); }
  const T* operator->() const noexcept { return data(); }
  const T* data() const noexcept { return array_.data(); }
  std::size_t size() const noexcept { return array_.size(); }

  /// The elements for writing. Borrowed ones are the caller's, who must have lent writable memory.
  T* writable_data() noexcept { return array_.writable_data(); }

  bool owned() const noexcept { return array_.owned(); }
  bool is_borrowed() const noexcept { return data() && !owned(); }
  std::uint32_t bit_if_owned(std::uint32_t bit) const noexcept { return owned() ? bit : 0; }

  /// Whether `element` lies in storage that this array owns.
  bool holds(const T* element) const noexcept { return array_.holds(element); }

private:
  Own_Or_Borrow<T> array_;
};

}  // namespace korvo
