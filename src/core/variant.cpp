/*
 * Implements a variant value as a handle to a data object that holds nothing, a number, a flag, a
 * colour, a string or a map of named variants. Reading methods accept a handle without data and
 * report nothing, zero or null. Every change first calls writable, which supplies missing data and
 * passes on whether to modify in place, and then alters the object it returns.
 */
#include <iterator>
#include <utility>

#include <korvo/core/variant.h>

KT_Variant_Data::KT_Variant_Data() = default;
KT_Variant_Data::KT_Variant_Data(const KT_Variant_Data& other) = default;
KT_Variant_Data::~KT_Variant_Data() = default;

void KT_Variant_Data::reset() {
  value_ = std::monostate();
}

// The setters take their own copy first: an argument may point into the value that it replaces.

void KT_Variant_Data::set_value(const KT_RGB* color) {
  if (!color) return reset();
  value_ = KT_RGB(*color);
}

void KT_Variant_Data::set_value(const wchar_t* text) {
  if (!text) return reset();
  value_ = KT_String(text);
}

void KT_Variant_Data::set_elem(const wchar_t* name, const KT_Variant& value) {
  Map added;
  // The new element is built in a list of its own, so a failed allocation leaves the old value
  // intact, and name and value may refer to the element about to be replaced.
  Element& element = added.emplace_back(Element{name, value});

  // A map that held itself would never be freed, so it holds a clone of its old value.
  if (value.data() == this) element.element.writable(false);

  // Any value that is not a map is discarded here.
  if (!std::holds_alternative<Map>(value_)) value_.emplace<Map>();
  Map& map = std::get<Map>(value_);
  // A replaced element moves to the end, which shifts the indices of those after it: setting "A"
  // in a map of a and b leaves b at index 0 and A at index 1.
  map.remove_if([&](const Element& old) { return korvo::equal_ignoring_case(old.name.view(), element.name.view()); });
  map.splice(map.end(), added);
}

int KT_Variant_Data::get_elem_count() const {
  const Map* map = std::get_if<Map>(&value_);
  return map ? static_cast<int>(map->size()) : 0;
}

bool KT_Variant_Data::get_elem(const wchar_t* name, KT_Variant*& element) const {
  const Map* map = std::get_if<Map>(&value_);
  if (!map || !name) return false;
  for (const Element& candidate : *map) {
    if (korvo::equal_ignoring_case(candidate.name.view(), name)) {
      // This points into the map itself, even though the method is const. It is valid only until
      // the element is replaced or the map goes away. When nothing is found, the argument keeps
      // its old value.
      element = &candidate.element;
      return true;
    }
  }
  return false;
}

bool KT_Variant_Data::get_elem_at(int index, wchar_t*& name, KT_Variant*& element) const {
  if (index < 0 || index >= get_elem_count()) return false;
  // The map is a linked list, so reaching an index takes that many steps, and a loop over all
  // indices takes quadratic time.
  const Element& found = *std::next(std::get<Map>(value_).begin(), index);
  // The name is lent from the stored element, so it must not be freed.
  name = found.name.text;
  element = &found.element;
  return true;
}

KT_Variant::KT_Variant() : KT_Handle(korvo::try_make_object<KT_Variant_Data>()) {}
KT_Variant::KT_Variant(const KT_Variant& other) noexcept = default;
KT_Variant& KT_Variant::operator=(const KT_Variant& other) noexcept = default;
KT_Variant::~KT_Variant() = default;

KT_Variant_Data& KT_Variant::writable(bool modify_in_place) {
  if (!pointer_) pointer_ = korvo::make_object<KT_Variant_Data>();
  return *pointer_.make_writable(modify_in_place);
}

KT_Variant_Kind KT_Variant::kind() const {
  // The kind is the index of the alternative held, so the enumerators must stay in the same order
  // as the alternatives of value_.
  return pointer_ ? static_cast<KT_Variant_Kind>(pointer_->value_.index()) : KT_Variant_Kind::None;
}

bool KT_Variant::as_boolean() const {
  // Anything but a flag goes through as_int, so the integer 5 is true, while the float 2.5 and
  // every string are false.
  return kind() == KT_Variant_Kind::Bool ? std::get<bool>(pointer_->value_) : as_int() != 0;
}

int KT_Variant::as_int() const {
  // Numbers are not converted: a float of 2.5 reads as 0 here, and an integer reads as 0 in
  // as_float.
  return kind() == KT_Variant_Kind::Int ? std::get<int>(pointer_->value_) : 0;
}

float KT_Variant::as_float() const {
  return kind() == KT_Variant_Kind::Float ? std::get<float>(pointer_->value_) : 0;
}

const KT_RGB* KT_Variant::as_rgb() const {
  // The pointer leads into the shared data and lasts only as long as the value does; the same
  // holds for as_char.
  return kind() == KT_Variant_Kind::RGB ? &std::get<KT_RGB>(pointer_->value_) : nullptr;
}

const wchar_t* KT_Variant::as_char() const {
  return kind() == KT_Variant_Kind::String ? std::get<KT_String>(pointer_->value_).text : nullptr;
}

int KT_Variant::get_elem_count() const {
  return pointer_ ? pointer_->get_elem_count() : 0;
}

bool KT_Variant::get_elem(const wchar_t* name, KT_Variant*& element) const {
  return pointer_ && pointer_->get_elem(name, element);
}

bool KT_Variant::get_elem_at(int index, wchar_t*& name, KT_Variant*& element) const {
  return pointer_ && pointer_->get_elem_at(index, name, element);
}

void KT_Variant::set_value(bool value, bool modify_in_place) {
  writable(modify_in_place).value_ = value;
}

void KT_Variant::set_value(int value, bool modify_in_place) {
  writable(modify_in_place).value_ = value;
}

void KT_Variant::set_value(float value, bool modify_in_place) {
  writable(modify_in_place).value_ = value;
}

void KT_Variant::set_value(const KT_RGB* color, bool modify_in_place) {
  writable(modify_in_place).set_value(color);
}

void KT_Variant::set_value(const wchar_t* text, bool modify_in_place) {
  writable(modify_in_place).set_value(text);
}

void KT_Variant::set_elem(const wchar_t* name, const KT_Variant& value, bool modify_in_place) {
  // If value is this same variant, its handle already leads to the data being changed once
  // writable has run, so the data's own set_elem recognises it and stores a clone.
  writable(modify_in_place).set_elem(name, value);
}

void KT_Variant::reset(bool modify_in_place) {
  writable(modify_in_place).reset();
}

const KT_Cached_Data* KT_Variant::cached_data() const {
  return pointer_ ? pointer_->cached_data() : nullptr;
}

void KT_Variant::set_cached_data(const KT_Cached_Data* cache) const {
  if (pointer_) {
    pointer_->set_cached_data(cache);
  } else {
    delete cache;  // It is ours now, and there is nowhere to keep it.
  }
}

void KT_Variant::invalidate_cached_data() const {
  if (pointer_) pointer_->invalidate_cached_data();
}
