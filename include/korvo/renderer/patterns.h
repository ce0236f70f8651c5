/// \file
/// Dash, fill and hatch patterns of the host's own. None of them changes after construction.
#pragma once

#include <korvo/core/allocator.h>
#include <korvo/core/object.h>
#include <korvo/core/own_or_borrow.h>
#include <korvo/core/pointer.h>
#include <korvo/platform/api.h>

/// The lengths of alternately drawn and blank stretches of a line, the first being drawn. They are in dash units,
/// half a pixel by default: see `KT_Renderer_Options::pattern_scale`.
class KORVO_API KT_Dash_Pattern_Data : public korvo::Cloneable<KT_Dash_Pattern_Data> {
public:
  static constexpr short end_mark = -1;

  /// Copies the lengths. A `total` of 0 or less is replaced by their sum, kept to 16 bits.
  KT_Dash_Pattern_Data(int count, const short* lengths, short total);

  /// {total, count, the lengths, `end_mark`}: the layout of an entry of the global line-pattern table.
  const short* values() const { return values_.data(); }

private:
  korvo::Vector<short> values_;
};

/// The dashes of `KT_Line_Pattern::user`.
class KORVO_API KT_Dash_Pattern : public KT_Handle<KT_Dash_Pattern_Data> {
public:
  KT_Dash_Pattern() = default;
  KT_Dash_Pattern(int count, const short* lengths, short total = 0);
};

/// A bitmap that tiles a face. Rows follow one another; the least significant bit of a byte is its leftmost pixel.
class KORVO_API KT_Fill_Pattern_Data : public korvo::Cloneable<KT_Fill_Pattern_Data> {
public:
  /// Without `copy` the data refers to the caller's bits, which must outlive it.
  KT_Fill_Pattern_Data(int pattern_width, int pattern_height, const unsigned char* pattern_bits, bool copy);
  /// A copy always owns its bits.
  KT_Fill_Pattern_Data(const KT_Fill_Pattern_Data& source);
  KT_Fill_Pattern_Data& operator=(const KT_Fill_Pattern_Data&) = delete;

  /// Whether there is no pixel to tile with.
  bool is_empty() const { return bits == nullptr; }
  bool owns_bits() const { return storage_.owned(); }

  const unsigned char* bits = nullptr;  ///< Null unless width and height are positive.
  int width;
  int height;
  int bytes_per_row;  ///< (width + 7) / 8

private:
  korvo::Own_Or_Borrow<unsigned char> storage_;
};

/// The bitmap of `KT_Face_Pattern::user`.
class KORVO_API KT_Fill_Pattern : public KT_Handle<KT_Fill_Pattern_Data> {
public:
  KT_Fill_Pattern() = default;
  KT_Fill_Pattern(int width, int height, const unsigned char* bits, bool copy);
};

/// One family of a hatch: parallel, evenly spaced lines, drawn in the contrast colour (in the face colour when the
/// pattern is inverted). Lengths are in pattern units, which drawing multiplies by the face record's hatch scale and
/// the renderer's "Pattern_Scale": 50 pixels by default.
struct KORVO_API KT_Parallel_Line_Set {
  KT_Parallel_Line_Set() = default;
  /// Copies the `count` dash lengths; a count below 1 gives solid lines.
  KT_Parallel_Line_Set(float x, float y, float line_angle, float line_spacing, float line_shift, int count = 0,
                       const float* lengths = nullptr);

  float origin_x = 0;  ///< A point on one of the lines, where its first dash starts.
  float origin_y = 0;
  float angle = 0;              ///< The direction of the lines, in radians.
  float spacing = 0;            ///< The perpendicular distance from one line to the next.
  float shift = 0;              ///< How far the dashes move along the line from one line to the next.
  int dash_count = 0;           ///< The size of `dashes`; 0 for solid lines.
  korvo::Vector<float> dashes;  ///< Lengths, alternately drawn and skipped.
  float period = 1;             ///< The sum of the dashes; 1 when there are none.
};

/// The line families of a hatch.
class KORVO_API KT_Hatch_Pattern_Data : public korvo::Cloneable<KT_Hatch_Pattern_Data> {
public:
  /// Without `copy` the data refers to the caller's array, which must outlive it.
  KT_Hatch_Pattern_Data(int family_count, const KT_Parallel_Line_Set* line_sets, bool copy);
  /// A copy always owns its families.
  KT_Hatch_Pattern_Data(const KT_Hatch_Pattern_Data& source);
  KT_Hatch_Pattern_Data& operator=(const KT_Hatch_Pattern_Data&) = delete;

  bool owns_families() const { return storage_.owned(); }

  int count;  ///< Never negative.
  const KT_Parallel_Line_Set* families = nullptr;

private:
  korvo::Own_Or_Borrow<KT_Parallel_Line_Set> storage_;
};

/// The hatch of `KT_Face_Pattern::hatch`.
class KORVO_API KT_Hatch_Pattern : public KT_Handle<KT_Hatch_Pattern_Data> {
public:
  KT_Hatch_Pattern() = default;
  KT_Hatch_Pattern(int count, const KT_Parallel_Line_Set* families, bool copy);
};
