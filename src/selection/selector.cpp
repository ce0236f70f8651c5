/*
 * Keeps the items hit in a picture in a linked list, nearest first. The selector's actions number
 * the primitives and call add_selection_item(), which files a hit under the current key path;
 * show_next_selection_item() then hands out the items from the front. begin_picture() empties the
 * list and resets path and counters, so items must be fetched before the next picture begins.
 */
#include <algorithm>
#include <memory>
#include <utility>

#include <korvo/selection/selector.h>

namespace {

/// The link that holds the first item for which `is_wanted` is true, or else the empty link that ends the list.
template <class Predicate>
KT_Selector_Item*& find_link(KT_Selector_Item*& head, Predicate is_wanted) {
  KT_Selector_Item** link = &head;
  while (*link && !is_wanted(**link)) link = &(*link)->next;
  return *link;
}

void remove_item(KT_Selector_Item*& link) {
  // The link is moved on to the next item before the old one is deleted.
  delete std::exchange(link, link->next);
}

}  // namespace

KT_Selector_Data::KT_Selector_Data() {
  const KT_Option is_selector(L"Is Selector", KT_Option::Scope::Local, true);
  requested_options().add(is_selector);
  current_options().add(is_selector);
  set_selector_actions();
}

KT_Selector_Data::~KT_Selector_Data() {
  discard_items();
}

void KT_Selector_Data::begin_picture(const KT_Document_Info* /*document*/) {
  discard_items();
  keys[0] = nullptr;
  key_depth = 0;
  primitive_index = 0;
  item_count = 0;
}

void KT_Selector_Data::set_selection_key(const void* key, int level) {
  if (level < 0) return;
  keys[level] = key;
  key_depth = std::max(key_depth, level);
  primitive_index = 0;
}

bool KT_Selector_Data::show_next_selection_item(KT_Selector_Item* item) {
  if (!items) return false;
  *item = *items;
  remove_item(items);
  return true;
}

void KT_Selector_Data::add_selection_item() {
  if (!hit || (conditional_hit && !accept_conditional_hits)) return;

  // The path's earlier item is looked for over the whole list, since it may lie behind others of the same distance.
  KT_Selector_Item** rival = nullptr;
  if (one_item_per_key_path) {
    KT_Selector_Item*& link = find_link(items, [&](const KT_Selector_Item& item) { return keys_match(item); });
    // At an equal distance the earlier item stays: against one at 2.0, a hit at 2.0 is dropped and
    // a hit at 1.5 replaces it.
    if (link && hit_distance >= link->distance) return;
    if (link) rival = &link;
  }

  // Made before the rival goes, so that an exception here leaves the list as it was.
  std::unique_ptr<KT_Selector_Item> filed =
      korvo::make_object<KT_Selector_Item>(key_depth + 1, keys.data(), primitive_index, hit_distance);
  if (rival) {
    remove_item(*rival);
  } else {
    ++item_count;
  }

  KT_Selector_Item*& place =
      find_link(items, [&](const KT_Selector_Item& item) { return item.distance >= hit_distance; });
  filed->next = place;
  place = filed.release();
}

bool KT_Selector_Data::keys_match(const KT_Selector_Item& item) const {
  // Paths of different lengths do not match, even if one begins with the other.
  return std::equal(item.keys, item.keys + item.key_count, keys.data(), keys.data() + key_depth + 1);
}

void KT_Selector_Data::discard_items() {
  while (items) remove_item(items);
}
