#pragma once

#include <array>
#include <cstddef>

#include <korvo/polygon/contour_types.h>

#include "polygon/arena.h"
#include "polygon/overlay/outline.h"
#include "polygon/overlay/precision.h"

namespace korvo::overlay {

inline constexpr std::size_t first_operand = 0;
inline constexpr std::size_t second_operand = 1;

/// The position of an input edge in the order of work: the second operand's sites, then the first's.
using Edge_Rank = std::size_t;

/// One boolean operation: what every stage needs to know.
struct Job {
  KT_Contour_Operation::Code operation;
  std::array<const Outline*, 2> outlines;
  std::array<KT_Fill_Rule, 2> fill_rules;
  const Precision& precision;
  Arena& arena;
  double parallel_sine = usual_parallel_sine;
  /// Whether edges that cross at a shallow angle are taken to be parallel also by the absolute tolerance of the
  /// determinant, which long edges can fall below without being anywhere near parallel.
  bool parallel_by_determinant = true;

  /// The same job, measured at other tolerances.
  Job at(const Precision& other) const {
    return {.operation = operation,
            .outlines = outlines,
            .fill_rules = fill_rules,
            .precision = other,
            .arena = arena,
            .parallel_sine = parallel_sine,
            .parallel_by_determinant = parallel_by_determinant};
  }

  static bool clips_lines(KT_Contour_Operation::Code code) {
    return code == KT_Contour_Operation::Lines_Inside || code == KT_Contour_Operation::Lines_Outside;
  }
  bool clips_lines() const { return clips_lines(operation); }
  bool is_line(std::size_t operand) const { return operand == second_operand && clips_lines(); }

  /// Whether a point belongs to the result, given whether it belongs to each operand.
  bool selects(bool in_first, bool in_second) const {
    switch (operation) {
      case KT_Contour_Operation::Union: return in_first || in_second;
      case KT_Contour_Operation::This_Minus_Other: return in_first && !in_second;
      case KT_Contour_Operation::Other_Minus_This:
      case KT_Contour_Operation::Lines_Outside: return in_second && !in_first;
      default: return in_first && in_second;
    }
  }

  /// Where edges of `operand` can be part of the result. What they do among themselves elsewhere is never looked at,
  /// which is why a small shape costs little against a large clip region.
  Box window(std::size_t operand) const {
    if (operand == first_operand && clips_lines()) return {};
    const bool shows_alone = selects(operand == first_operand, operand == second_operand);
    return shows_alone ? Box::everything() : outlines[1 - operand]->tree->box;
  }

  Edge_Rank rank_of(std::size_t operand, const Site* start) const {
    const auto index = static_cast<Edge_Rank>(start - outlines[operand]->sites.data());
    return operand == second_operand ? index : index + outlines[second_operand]->sites.size();
  }
};

}  // namespace korvo::overlay
