/*
 * Maps colours to the entries of a palette and keeps count of who uses each entry. A lookup tries
 * the remembered searches, then the gray ramp, then the colour cube, and at last searches the
 * entries. Installing or removing another palette or a run of colours first checks for conflicts,
 * so a refusal leaves the palette as it was. All edits pass through change, which keeps the
 * remembered searches and the used count in step with the entries.
 */
#include <algorithm>
#include <limits>

#include <korvo/scene/palette.h>

namespace {

/// How many searches are remembered while remembering only saves time.
constexpr std::size_t match_cache_limit = 1 << 14;

bool is_near_gray(const KT_RGB32& color) {
  constexpr int tolerance = 4;
  const auto [least, greatest] = std::minmax({color.red, color.green, color.blue});
  // Channels 100, 102, 103 differ by 3 at most and pass; 100, 102, 104 do not.
  return greatest - least < tolerance;
}

int squared_distance(const KT_RGB32& a, const KT_RGB32& b) {
  const int red = a.red - b.red;
  const int green = a.green - b.green;
  const int blue = a.blue - b.blue;
  return red * red + green * green + blue * blue;
}

/// Counts wrap, since a host may have set any value.
void add_uses(KT_Palette_Entry& entry, int uses) {
  // The sum is taken in 64 bits because overflow of a signed int is undefined, while the narrowing
  // cast wraps.
  entry.use_count = static_cast<int>(std::int64_t{entry.use_count} + uses);
}

/// Gives every entry that `source` uses its colour and `uses` more uses.
void merge_entries(KT_Palette_Data& target, const KT_Palette_Data& source, int uses) {
  for (std::size_t i = 0; i < source.entries.size(); ++i) {
    if (source.entries[i].is_used()) {
      target.entries[i].color = source.entries[i].color;
      add_uses(target.entries[i], uses);
    }
  }
}

/// Whether the entries that both use have the same colours.
bool agree(const KT_Palette_Data& a, const KT_Palette_Data& b) {
  return std::equal(a.entries.begin(), a.entries.end(), b.entries.begin(),
                    [](const KT_Palette_Entry& in_a, const KT_Palette_Entry& in_b) {
                      // An entry that either side leaves unused cannot conflict, whatever colour
                      // it holds.
                      return !in_a.is_used() || !in_b.is_used() || in_a.color == in_b.color;
                    });
}

bool is_blank(const KT_Palette_Data& data) {
  return !data.color_cube && !data.gray_ramp &&
         std::none_of(data.entries.begin(), data.entries.end(), std::mem_fn(&KT_Palette_Entry::is_used));
}

}  // namespace

KT_Palette_Data::KT_Palette_Data() = default;

// The remembered searches are not copied; the new palette starts with none.
KT_Palette_Data::KT_Palette_Data(const KT_Palette_Data& other)
    : Cloneable(other),
      entries(other.entries),
      color_cube(other.color_cube),
      gray_ramp(other.gray_ramp),
      used_count_(other.used_count_) {}

int KT_Palette_Data::closest_match(const KT_RGB32& color, bool exact) const {
  // Direct devices have a blank palette and ask it about every colour they draw: that must cost no time or memory.
  const bool has_rule = color_cube || gray_ramp;
  if (used_count_ == 0 && !has_rule) {
    return KT_Palette::no_match;
  }

  // Built from the three channels alone, so that nothing else held in the colour can split one
  // colour over two keys.
  const std::uint32_t key = KT_RGB32(color.red, color.green, color.blue).word();
  if (const auto known = match_cache_.find(key); known != match_cache_.end()) {
    return known->second;
  }
  // The ramp comes before the cube, so a palette with both answers near grays from the ramp. An
  // exact request skips both rules and searches the entries.
  if (!exact && gray_ramp && is_near_gray(color)) {
    return gray_ramp->closest_match(color);
  }
  if (!exact && color_cube) {
    return color_cube->closest_match(color);
  }

  // A remembered search overrules the cube and the ramp, so only a palette without them may forget.
  if (!has_rule && match_cache_.size() >= match_cache_limit) {
    // Forgetting costs only time: change empties the cache at each edit, so a repeated search
    // finds the same entry.
    match_cache_.clear();
  }
  return match_cache_.emplace(key, search(color)).first->second;
}

int KT_Palette_Data::search(const KT_RGB32& color) const {
  int best = KT_Palette::no_match;
  int best_distance = std::numeric_limits<int>::max();
  for (std::size_t i = 0; i < entries.size() && best_distance > 0; ++i) {
    const int distance = squared_distance(entries[i].color, color);
    // The strict comparison keeps the lowest index among equally close entries, and a distance of
    // 0 ends the loop. Without a used entry the result stays no_match.
    if (entries[i].is_used() && distance < best_distance) {
      best = static_cast<int>(i);
      best_distance = distance;
    }
  }
  return best;
}

KT_Palette::KT_Palette() : KT_Handle(korvo::try_make_object<KT_Palette_Data>()) {}

const KT_Palette_Data& KT_Palette::blank() {
  static const KT_Palette_Data data;
  return data;
}

/// The one gate for changes: it detaches the data first and renews what is derived from it afterwards.
template <class Change>
void KT_Palette::change(Change apply) {
  if (!pointer_) {
    pointer_ = korvo::make_object<KT_Palette_Data>();
  }
  KT_Palette_Data& palette = *pointer_.make_writable();
  apply(palette);
  // Remembered indices may now name entries with other colours.
  palette.match_cache_.clear();
  // Counted afresh, since a merge may touch entries that were already in use.
  palette.used_count_ = static_cast<int>(
      std::count_if(palette.entries.begin(), palette.entries.end(), std::mem_fn(&KT_Palette_Entry::is_used)));
}

bool KT_Palette::set_entry(int index, const KT_RGB32& color, int use_count) {
  if (!holds(index)) {
    return false;
  }
  change([&](KT_Palette_Data& palette) { palette.entries[static_cast<std::size_t>(index)] = {color, use_count}; });
  return true;
}

bool KT_Palette::install(const KT_Palette& other) {
  // One conflicting entry refuses the whole palette before anything is changed.
  if (!is_equal_to(other)) {
    return false;
  }
  if (!is_blank(*other.data())) {
    change([&](KT_Palette_Data& palette) {
      // Each entry gains a single use, however many the other palette records for it; remove takes
      // back the same one.
      merge_entries(palette, *other.data(), 1);
      palette.color_cube = other->color_cube ? other->color_cube : palette.color_cube;
      palette.gray_ramp = other->gray_ramp ? other->gray_ramp : palette.gray_ramp;
    });
  }
  return true;
}

template <class Run>
bool KT_Palette::install_run(const Run& run, int length, std::optional<Run> KT_Palette_Data::*slot) {
  // Must precede the loop, which indexes the entries without a check of its own.
  if (!fits(run.base, length)) {
    return false;
  }
  // A scratch palette holds the run's colours, so that agree and merge_entries serve runs too. A
  // base of 10 and a length of 3 fill entries 10 to 12.
  KT_Palette_Data colors;
  for (int index = run.base; index < run.base + length; ++index) {
    colors.entries[static_cast<std::size_t>(index)] = {run.color(index), 1};
  }
  if (!agree(*data(), colors)) {
    return false;
  }
  change([&](KT_Palette_Data& palette) {
    merge_entries(palette, colors, 1);
    palette.*slot = run;
  });
  return true;
}

bool KT_Palette::install(const KT_Color_Cube& cube) {
  return !cube.is_empty() && install_run(cube, cube.total, &KT_Palette_Data::color_cube);
}

bool KT_Palette::install(const KT_Gray_Ramp& ramp) {
  return install_run(ramp, ramp.count, &KT_Palette_Data::gray_ramp);
}

bool KT_Palette::set_color_cube(const std::optional<KT_Color_Cube>& cube) {
  // Its matches index device tables of the palette's size.
  if (cube && (cube->is_empty() || !fits(cube->base, cube->total))) {
    return false;
  }
  // Only the rule changes here: unlike install, this neither checks nor fills the entries the cube
  // covers. An empty optional takes the cube away.
  change([&](KT_Palette_Data& palette) { palette.color_cube = cube; });
  return true;
}

bool KT_Palette::set_gray_ramp(const std::optional<KT_Gray_Ramp>& ramp) {
  if (ramp && !fits(ramp->base, ramp->count)) {
    return false;
  }
  change([&](KT_Palette_Data& palette) { palette.gray_ramp = ramp; });
  return true;
}

bool KT_Palette::remove(const KT_Palette& other) {
  const auto is_held = [](const KT_Palette_Entry& here, const KT_Palette_Entry& there) {
    // Stricter than agree: what the other palette uses must be in use here as well, with the same
    // colour.
    return !there.is_used() || (here.is_used() && here.color == there.color);
  };
  if (!std::equal(data()->entries.begin(), data()->entries.end(), other->entries.begin(), is_held)) {
    return false;
  }
  if (!is_blank(*other.data())) {
    change([&](KT_Palette_Data& palette) {
      merge_entries(palette, *other.data(), -1);
      palette.color_cube = other->color_cube ? std::nullopt : palette.color_cube;
      palette.gray_ramp = other->gray_ramp ? std::nullopt : palette.gray_ramp;
    });
  }
  return true;
}

bool KT_Palette::is_equal_to(const KT_Palette& other) const {
  // Equal means free of conflict, so a palette with no used entries equals any other. It is not
  // transitive: entry 0 red and entry 0 blue both equal a blank palette, but not each other.
  return data() == other.data() || agree(*data(), *other.data());
}

int KT_Palette::first_available_block(int length) const {
  const auto& entries = data()->entries;
  // A length of 0 would match at once and report entry 0 even if it is used, so at least one entry
  // is asked for. With 0, 1 and 3 in use, a length of 2 gives 4.
  const auto block = std::search_n(entries.begin(), entries.end(), std::max(length, 1), false,
                                   [](const KT_Palette_Entry& entry, bool used) { return entry.is_used() == used; });
  return block == entries.end() ? no_match : static_cast<int>(block - entries.begin());
}
