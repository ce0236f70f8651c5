// Boolean operations find where the operands' edges meet, cut them there, classify each piece by casting a ray from
// it, and trace the result along the pieces that the operation keeps. The stages are in overlay/.

#include <algorithm>
#include <new>
#include <optional>
#include <ranges>
#include <utility>

#include <korvo/polygon/contour_set.h>

#include "polygon/contours.h"
#include "polygon/overlay/arrangement.h"
#include "polygon/overlay/classify.h"
#include "polygon/overlay/tidy.h"
#include "polygon/overlay/trace.h"
#include "polygon/point_inside.h"
#include "polygon/processing_info.h"

namespace korvo::overlay {
namespace {

using Data = KT_Contour_Set_Data;
using Operation = KT_Contour_Operation;

template <class Point>
Data* new_set(std::span<const int> counts, const Point* points) {
  Data* const set = new Data(static_cast<int>(counts.size()), counts.data(), points, true);
  if (!set) throw std::bad_alloc();
  return set;
}

Data* new_empty_set() {
  return new_set<KT_Point>({}, nullptr);
}

Data* new_copy(const Data& set, KT_Fill_Rule rule = KT_Fill_Rule::Even_Odd) {
  const std::span counts(set.counts(), static_cast<std::size_t>(set.contour_count()));
  Data* const copy = set.points() ? new_set(counts, set.points()) : new_set(counts, set.points_d());
  copy->set_fill_rule(rule);
  return copy;
}

template <class Point>
Point point_of(const Site& site, const Projection<Point>& projection) {
  using Real = Real_Of<Point>;
  return projection.point(static_cast<Real>(site.u), static_cast<Real>(site.v), static_cast<Real>(site.depth));
}

template <class Point>
Data* new_traced_set(const Traced_Contours& traced, KT_Projection_Axes axes, Arena& arena) {
  const Projection<Point> projection(axes);
  Point* const points = arena.array<Point>(traced.sites.size());
  std::ranges::transform(traced.sites, points, [&](const Site* site) { return point_of(*site, projection); });
  return new_set<Point>(traced.counts, points);
}

// In the precision and the axes of `first`.
Data* new_result(const Traced_Contours& traced, const Data& first, Arena& arena) {
  return first.points() ? new_traced_set<KT_Point>(traced, first.projection_axes(), arena)
                        : new_traced_set<KT_Point_D>(traced, first.projection_axes(), arena);
}

Job make_job(Operation::Code operation, const Data& first, const Data* second, Arena& arena) {
  const KT_Projection_Axes axes = first.projection_axes();
  const Contour_Form second_form = Job::clips_lines(operation) ? Contour_Form::open : Contour_Form::closed;
  return {.operation = operation,
          .outlines = {&outline_of(first, axes, Contour_Form::closed, arena),
                       second ? &outline_of(*second, axes, second_form, arena) : arena.make<Outline>(arena)},
          .fill_rules = {first.fill_rule(), second ? second->fill_rule() : KT_Fill_Rule::Even_Odd},
          .precision = first.points() ? single_precision : double_precision,
          .arena = arena};
}

// Each wanted one becomes a line of two equal points.
void add_isolated_points(const Job& job, const Data& region, Traced_Contours& lines) {
  const KT_Projection_Axes axes = region.projection_axes();
  for (const Site& site : job.outlines[second_operand]->isolated_points) {
    if (!job.selects(point_inside(region, point_of(site, Projection<KT_Point_D>(axes)), axes), true)) continue;
    lines.sites.insert(lines.sites.end(), 2, &site);
    lines.end_contour();
  }
}

std::optional<Traced_Contours> trace_again(const Job& job) {
  const Arrangement arrangement(job);
  classify(arrangement, job);
  return trace_closed_contours(arrangement, job.arena);
}

// Edges that are taken to coincide may have a third one in the sliver between them, and then the kept pieces need not
// join up. Before giving up, such edges are cut and classified as the separate edges that they really are. Double
// points that were once floats can miss one another by the rounding of a float, which leaves pieces too short to
// classify; the tolerances of single precision join their ends.
std::optional<Traced_Contours> trace_at_other_tolerances(const Job& job) {
  Job strict = job;
  strict.parallel_sine = strict_parallel_sine;
  if (auto contours = trace_again(strict)) return contours;
  if (&job.precision != &double_precision) return std::nullopt;
  return trace_again(job.at(double_precision_at_float_tolerances));
}

// Whether any triangle of the fan from the first site has an area: a contour that goes back and forth, or along one
// line, has none.
template <class Sites, class Site_At>
bool has_area(const Sites& contour, Site_At site_at) {
  for (std::size_t i = 2; i < contour.size(); ++i) {
    const auto& first = site_at(contour[0]);
    if (cross(Planar(site_at(contour[i - 1])) - first, Planar(site_at(contour[i])) - first) != 0) return true;
  }
  return false;
}

// Contours that all have no area are what a trace that lost its way gives.
bool bounds_an_area(const std::optional<Traced_Contours>& traced) {
  if (!traced) return false;
  std::size_t start = 0;
  for (const int count : traced->counts) {
    const std::span contour(traced->sites.data() + start, static_cast<std::size_t>(count));
    start += contour.size();
    if (has_area(contour, [](const Site* site) -> const Site& { return *site; })) return true;
  }
  return false;
}

// A union holds both operands; an empty one where a loop has an area is a trace that lost its way.
bool may_be_empty(const Job& job) {
  if (job.operation != Operation::Union) return true;
  return std::ranges::none_of(job.outlines, [](const Outline* outline) {
    return std::ranges::any_of(outline->loops, [](Loop loop) {
      return has_area(
          loop.first(loop.size() - 1), [](const auto& site) -> const auto& { return site; });
    });
  });
}

// What defeats every tolerance is a near-coincidence that one test takes one way and the next the other: edges that
// cross at so shallow an angle that the absolute bound on the determinant calls them parallel, or a vertex a hair off
// an edge or another vertex. The first is judged by the angle alone; floats, whose arithmetic is done in doubles
// anyway, are also taken at the tolerances of doubles; the vertex is put into the edge.
std::optional<Traced_Contours> trace_in_other_ways(const Job& job) {
  Job by_angle = job;
  by_angle.parallel_by_determinant = false;
  if (auto contours = trace_again(by_angle); bounds_an_area(contours)) return contours;
  if (&job.precision == &single_precision) {
    if (auto contours = trace_again(job.at(double_precision)); bounds_an_area(contours)) return contours;
  }

  Job tidied = job;
  tidied.outlines = tidied_outlines(job, job.precision.snap);
  if (auto contours = trace_again(tidied); bounds_an_area(contours)) return contours;
  if (auto contours = trace_at_other_tolerances(tidied); bounds_an_area(contours)) return contours;
  tidied.parallel_by_determinant = false;
  if (auto contours = trace_again(tidied); bounds_an_area(contours)) return contours;
  return std::nullopt;
}

// A trace that fails, or whose contours all bound nothing, is no evidence of an empty result. Then the operation is
// tried again in other ways, and only a result with an area replaces what the first way gave. A caller that
// `answers_failure` has an answer of its own for a trace that fails at every tolerance, and gets no contours for it.
std::optional<Traced_Contours> trace_region(const Arrangement& arrangement, const Job& job,
                                            bool answers_failure = false) {
  std::optional<Traced_Contours> contours = trace_closed_contours(arrangement, job.arena);
  if (contours && ((contours->counts.empty() && may_be_empty(job)) || bounds_an_area(contours))) return contours;
  if (!contours) contours = trace_at_other_tolerances(job);
  if (!contours && answers_failure) return std::nullopt;
  if (bounds_an_area(contours)) return contours;
  if (auto rescued = trace_in_other_ways(job)) return rescued;
  return contours;
}

Data* combine(Operation::Code operation, const Data& first, const Data& second) {
  Arena arena;
  const Job job = make_job(operation, first, &second, arena);
  const Arrangement arrangement(job);
  classify(arrangement, job);

  if (job.clips_lines()) {
    Traced_Contours lines = trace_open_lines(arrangement, arena);
    add_isolated_points(job, first, lines);
    return new_result(lines, first, arena);
  }
  const std::optional<Traced_Contours> contours = trace_region(arrangement, job);
  return contours ? new_result(*contours, first, arena) : new_empty_set();
}

// Then the contours as they stand bound the same region under the even-odd rule.
bool keeps_every_piece_once(const Arrangement& arrangement) {
  bool result = true;
  arrangement.for_each_piece([&](Piece* piece) { result = result && piece->kept && Group(piece).is_lone(); });
  return result;
}

void record_sources(const Traced_Contours& traced, Self_Union& self_union) {
  self_union.sources.reserve(traced.sites.size());
  for (const Site* site : traced.sites) {
    self_union.sources.push_back(site->source == Site::made ? -++self_union.made_count : site->source);
  }
}

// Fills in the sources of `record`, if there is one.
Data* unite_with_itself(const Data& set, Self_Union* record) {
  if (set.fill_rule() == KT_Fill_Rule::Even_Odd) return new_copy(set);

  Arena arena;
  const Job job = make_job(Operation::Union, set, nullptr, arena);
  const Arrangement arrangement(job);
  classify(arrangement, job);
  if (keeps_every_piece_once(arrangement)) return new_copy(set);

  // Untraceable, the set is still the region it bounds by the non-zero rule, contour by contour. In double precision
  // that copy answers a trace that fails at every tolerance: the other ways, which judge crossings by their angle alone
  // and move edges by up to the snap tolerance, get some sets that small wrong, a few of them nearly wholly. Floats are
  // retried, also at the tolerances of doubles, which mends most such sets.
  const bool answers_failure = &job.precision == &double_precision;
  const std::optional<Traced_Contours> contours = trace_region(arrangement, job, answers_failure);
  if (!contours) return new_copy(set, KT_Fill_Rule::Contour_By_Contour);
  if (record) record_sources(*contours, *record);
  return new_result(*contours, set, arena);
}

bool keeps_first_alone(Operation::Code operation) {
  return operation == Operation::Union || operation == Operation::This_Minus_Other;
}

bool keeps_second_alone(Operation::Code operation) {
  return operation == Operation::Union || operation == Operation::Other_Minus_This ||
         operation == Operation::Lines_Outside;
}

Data* process(Operation::Code operation, const Data& first, const Data& second) {
  if (second.contour_count() == 0) {
    return keeps_first_alone(operation) ? new_copy(first, first.fill_rule()) : new_empty_set();
  }
  if (first.contour_count() == 0) {
    return keeps_second_alone(operation) ? new_copy(second, second.fill_rule()) : new_empty_set();
  }
  if ((first.points() && second.points_d()) || (first.points_d() && second.points())) return nullptr;
  if (operation == Operation::Copy_Other) return new_copy(second);
  if (operation < Operation::Intersection || operation > Operation::Lines_Outside) return new_empty_set();
  if (first.total_points() == 0) return keeps_second_alone(operation) ? new_copy(second) : new_empty_set();
  return combine(operation, first, second);
}

}  // namespace
}  // namespace korvo::overlay

KT_Contour_Set_Data* KT_Contour_Set_Data::process(const KT_Contour_Operation& operation,
                                                  const KT_Contour_Set_Data* other) const {
  return other ? korvo::overlay::process(operation, *this, *other) : korvo::overlay::unite_with_itself(*this, nullptr);
}

const korvo::Self_Union& KT_Contour_Set_Data::validate_self_union() const {
  std::optional<korvo::Self_Union>& kept = processing_info().self_union;
  if (!kept) {
    korvo::Self_Union fresh;
    fresh.set = KT_Contour_Set(korvo::overlay::unite_with_itself(*this, &fresh));
    fresh.set.make_writable()->force_projection(projection_axes());
    kept = std::move(fresh);
  }
  return *kept;
}
