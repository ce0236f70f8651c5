#pragma once

namespace korvo {

/// The index in an entry of an index list. An entry that ends a strip or the list is stored complemented.
constexpr int unmarked(int entry) {
  return entry < 0 ? ~entry : entry;
}

}  // namespace korvo
