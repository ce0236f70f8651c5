#pragma once

/// @file
/// Palettes: the colours of a mapped device, and the index that best shows a given colour.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <unordered_map>
#include <utility>

#include <korvo/core/allocator.h>
#include <korvo/core/pointer.h>
#include <korvo/math/color.h>
#include <korvo/scene/color_cube.h>

/// A colour of a palette, which takes part in matching only while it is used.
struct KT_Palette_Entry {
  bool is_used() const { return use_count != 0; }

  KT_RGB32 color{0xCD, 0xCD, 0xCD, 0xCD};
  int use_count = 0;  ///< How many installed palettes, cubes and ramps hold the entry.
};

/// The data of a KT_Palette. It changes only through that handle, which keeps the remembered matches true.
class KORVO_API KT_Palette_Data : public korvo::Cloneable<KT_Palette_Data> {
public:
  static constexpr int size = 256;

  KT_Palette_Data();

  /// The copy remembers no matches.
  KT_Palette_Data(const KT_Palette_Data& other);

  std::array<KT_Palette_Entry, size> entries;
  std::optional<KT_Color_Cube> color_cube;
  std::optional<KT_Gray_Ramp> gray_ramp;

private:
  friend class KT_Palette;

  using Match_Cache = std::unordered_map<std::uint32_t, int, std::hash<std::uint32_t>, std::equal_to<>,
                                         korvo::Allocator<std::pair<const std::uint32_t, int>>>;

  int closest_match(const KT_RGB32& color, bool exact) const;
  int search(const KT_RGB32& color) const;

  int used_count_ = 0;
  mutable Match_Cache match_cache_;  ///< The results of full searches, by opaque colour.
};

/// 256 colours with use counts, so that several palettes can be merged into one and withdrawn again.
///
/// `closest_match` fills a cache in the shared data: a palette and its copies belong to one thread at a time.
class KORVO_API KT_Palette : public KT_Handle<KT_Palette_Data> {
public:
  static constexpr int no_match = -1;

  /// A palette with no entry in use.
  KT_Palette();

  /// Never null: a handle that could not get its data reads as a palette with no entry in use.
  const KT_Palette_Data* data() const { return pointer_ ? pointer_.get() : &blank(); }
  const KT_Palette_Data* operator->() const { return data(); }

  /// The colour of an entry, used or not; (0, 0, 0, 0) for an index outside the palette.
  KT_RGB32 color(int index) const {
    return holds(index) ? data()->entries[static_cast<std::size_t>(index)].color : KT_RGB32{};
  }

  /// The index that best shows `color`, whose alpha is ignored, or `no_match` when no entry is in use.
  ///
  /// With `exact`, that is the first used entry at the least distance. Without, the gray ramp answers for colours near
  /// gray and the cube for others, unless an exact answer has been found since the palette last changed.
  int closest_match(const KT_RGB32& color, bool exact) const { return data()->closest_match(color, exact); }

  /// Overwrites one entry. Returns false, changing nothing, for an index outside the palette.
  bool set_entry(int index, const KT_RGB32& color, int use_count = 1);

  /// Adds one use of every used entry of `other`, and takes over its cube and ramp if it has them. Returns false,
  /// changing nothing, when an entry is in use here with another colour.
  bool install(const KT_Palette& other);

  /// Adds one use of every colour of `cube`, which becomes the palette's cube. Returns false, changing nothing, when an
  /// entry is in use with another colour, or when the cube is empty or does not lie within the palette.
  bool install(const KT_Color_Cube& cube);

  /// The same for a gray ramp.
  bool install(const KT_Gray_Ramp& ramp);

  /// Replaces the cube or the ramp that answers inexact matches, or removes it with `std::nullopt`. The entries stay
  /// as they are: `install` is the way to give them the cube's or the ramp's colours. Returns false, changing nothing,
  /// for a cube or ramp that is empty or does not lie within the palette.
  bool set_color_cube(const std::optional<KT_Color_Cube>& cube);
  bool set_gray_ramp(const std::optional<KT_Gray_Ramp>& ramp);

  /// Undoes `install(other)`; the colours stay. Returns false, changing nothing, when a used entry of `other` is unused
  /// here or has another colour.
  bool remove(const KT_Palette& other);

  /// Whether the entries that are used in both palettes have the same colours, alpha included.
  bool is_equal_to(const KT_Palette& other) const;

  /// The start of the first `length` (at least one) unused entries in a row, or `no_match`.
  int first_available_block(int length) const;

private:
  static constexpr bool holds(int index) { return index >= 0 && index < KT_Palette_Data::size; }
  /// Whether `length` entries from `base` are at least one and all lie within the palette.
  static constexpr bool fits(int base, int length) {
    return holds(base) && length >= 1 && length <= KT_Palette_Data::size - base;
  }
  static const KT_Palette_Data& blank();

  template <class Run>
  bool install_run(const Run& run, int length, std::optional<Run> KT_Palette_Data::*slot);

  template <class Change>
  void change(Change apply);
};

/// A table of bytes that drivers fill and read.
class KORVO_API KT_Color_Mapper : public korvo::Cloneable<KT_Color_Mapper> {
public:
  std::array<std::uint8_t, 1024> table{};
};
