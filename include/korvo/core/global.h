#pragma once

/// @file
/// What the whole process shares: the global object `KORVO` and the constant tables `SHARED`.

#include <atomic>
#include <cstdint>
#include <mutex>

#include <korvo/platform/api.h>

class System_Info;

/// The change counter, the pattern tables and the list of loaded modules. The tables never change after loading.
class KORVO_API Korvo_Global {
public:
  static constexpr int dither_level_count = 65;
  static constexpr int line_pattern_count = 21;
  static constexpr int face_pattern_count = 195;

  /// Face-pattern codes. Those below `first_large_pattern` are 8 x 8 bitmaps of one byte a row; the others, up to the
  /// screening families, are 32 x 32 bitmaps of four bytes a row.
  static constexpr int first_large_pattern = 77;
  static constexpr int empty_large_pattern = 112;
  static constexpr int solid_large_pattern = 128;
  static constexpr int first_screening_family = 190;
  static constexpr int screening_family_count = 5;

  Korvo_Global();
  Korvo_Global(const Korvo_Global&) = delete;
  Korvo_Global& operator=(const Korvo_Global&) = delete;
  ~Korvo_Global();

  /// The 32 x 32 bitmap with which a screening family (190 to 194) renders an ink coverage in percent. A coverage past
  /// the family's last threshold, or an unknown family, gives the solid bitmap.
  const std::uint8_t* pattern_for_percentage(int family, float percent) const;

  std::recursive_mutex first_lock;   ///< For hosts and drivers; the library never takes it.
  std::recursive_mutex second_lock;  ///< For hosts and drivers; the library never takes it.

  /// The last change id issued.
  std::atomic<std::uint32_t> change_counter{0};

  /// Ordered-dither masks by level and row, bit c for column c. Level k has 64 - k bits set.
  std::uint8_t dither_masks[dither_level_count][8] = {};

  /// Dash arrays {period, count, lengths..., -1}; the lengths are alternately drawn and blank.
  const std::int16_t* const* line_patterns = nullptr;

  /// Bitmaps by face-pattern code, top row first.
  const std::uint8_t* const* face_patterns = nullptr;

  /// The loaded driver modules; null before the first lookup, and again once the last one is unloaded.
  System_Info* modules = nullptr;

  /// For each screening family, its rising thresholds in percent, ended by 101.
  const float* const* screen_thresholds = nullptr;

private:
  void build_dither_masks();
  void set_line_patterns();
  void build_face_patterns();
  void set_screen_thresholds();

  const std::uint8_t* face_pattern_table_[face_pattern_count] = {};
};

/// Constant tables.
struct Korvo_Shared {
  std::uint16_t dither_thresholds[8][8];  ///< By row and column: rank x 1024 + 512.
  std::uint32_t bit_counts[64];           ///< The number of set bits of the index.
  std::uint8_t reversed_bits[256];        ///< The index with its bit order reversed.
  std::uint8_t lower_case[256];           ///< The index, with A to Z mapped to a to z.
  float acos_table[501];                  ///< Entry i is acos(1 - i / 250).
  float random_unit[1024];                ///< A fixed pseudo-random sequence in [0, 1).
  float random_signed[2048];              ///< A fixed pseudo-random sequence in [-1, 1].
};

extern KORVO_API Korvo_Global KORVO;
extern KORVO_API const Korvo_Shared SHARED;
