/*
 * Stores option values as arrays whose element type is known only at run time. visit_option_type
 * turns the type tag back into a C++ type, so that elements are constructed, copied and destroyed
 * properly. The constructors of the handle go through value_of and the setters through store, both
 * of which ask for writable data before they write.
 */
#include <algorithm>
#include <memory>
#include <utility>

#include <korvo/core/heap.h>
#include <korvo/renderer/option_table.h>
#include <korvo/renderer/option_value.h>

// A negative count is treated as zero, so later size conversions never see one.
KT_Option_Value_Data::KT_Option_Value_Data(Type type, int count) : type_(type), count_(std::max(count, 0)) {
  new_value(nullptr);
}

KT_Option_Value_Data::KT_Option_Value_Data(const KT_Option_Value_Data& other)
    : Cloneable(other), type_(other.type_), count_(other.count_) {
  // Each element is copied into a block of its own, so the copy can be changed or destroyed
  // independently of the source array.
  new_value(other.storage_);
}

KT_Option_Value_Data::~KT_Option_Value_Data() {
  delete_value();
}

void KT_Option_Value_Data::new_value(const void* source) {
  // A value without elements, such as one of type None, gets no block at all.
  if (count_ == 0) return;
  korvo::visit_option_type(type_, [&]<class Element>(std::type_identity<Element>) {
    // Owns the raw memory until every element exists. If a constructor throws, the standard
    // algorithm destroys the elements made so far and this pointer frees the block, while storage_
    // has not yet been touched.
    std::unique_ptr<void, void (*)(void*)> block(korvo::allocate_array<Element>(static_cast<std::size_t>(count_)),
                                                 KD_ReleaseMemory);
    auto* elements = static_cast<Element*>(block.get());
    if (source) {
      // The block holds no objects yet, so elements must be constructed in place; assigning to
      // them would be undefined.
      std::uninitialized_copy_n(static_cast<const Element*>(source), count_, elements);
    } else {
      // Value construction makes numbers zero, flags false and pointers null, so a fresh value can
      // be read before it is filled.
      std::uninitialized_value_construct_n(elements, count_);
    }
    storage_ = block.release();
  });
}

void KT_Option_Value_Data::delete_value() {
  korvo::visit_option_type(type_, [&]<class Element>(std::type_identity<Element>) {
    // Elements such as strings own resources, so they are destroyed before the memory is released;
    // releasing the block alone would run no destructors.
    const std::span<Element> all = stored<Element>();
    std::destroy(all.begin(), all.end());
  });
  // Leaves null behind, so the member never holds the address of a released block.
  KD_ReleaseMemory(std::exchange(storage_, nullptr));
}

KT_Option_Value::KT_Option_Value() : KT_Option_Value(Type::None, 0) {}

KT_Option_Value::KT_Option_Value(Type type, int count)
    : KT_Handle(korvo::make_object<KT_Option_Value_Data>(type, count)) {}

// Builds a value from one or more elements. For a, b, c the count is 1 + 2 = 3, and the comma fold
// steps the pointer from left to right, writing b to element 1 and c to element 2. Element is
// deduced from the first argument, so it must be the type that the tag stands for.
template <class Element, class... More>
KT_Option_Value KT_Option_Value::value_of(Type type, const Element& first, const More&... more) {
  KT_Option_Value value(type, 1 + static_cast<int>(sizeof...(more)));
  Element* element = value.pointer_.make_writable()->elements<Element>().data();
  *element = first;
  ((*++element = more), ...);
  return value;
}

KT_Option_Value::KT_Option_Value(bool value) : KT_Option_Value(value_of(Type::Bool, value)) {}
// Elements tagged Long are kept as int, which is why set_element for long makes the same
// conversion.
KT_Option_Value::KT_Option_Value(long value) : KT_Option_Value(value_of(Type::Long, static_cast<int>(value))) {}
KT_Option_Value::KT_Option_Value(long long value) : KT_Option_Value(value_of(Type::Int64, value)) {}

KT_Option_Value::KT_Option_Value(int a) : KT_Option_Value(value_of(Type::Int, a)) {}
KT_Option_Value::KT_Option_Value(int a, int b) : KT_Option_Value(value_of(Type::Int, a, b)) {}
KT_Option_Value::KT_Option_Value(int a, int b, int c) : KT_Option_Value(value_of(Type::Int, a, b, c)) {}
KT_Option_Value::KT_Option_Value(int a, int b, int c, int d) : KT_Option_Value(value_of(Type::Int, a, b, c, d)) {}
KT_Option_Value::KT_Option_Value(int a, int b, int c, int d, int e, int f)
    : KT_Option_Value(value_of(Type::Int, a, b, c, d, e, f)) {}

KT_Option_Value::KT_Option_Value(float a) : KT_Option_Value(value_of(Type::Float, a)) {}
KT_Option_Value::KT_Option_Value(float a, float b) : KT_Option_Value(value_of(Type::Float, a, b)) {}
KT_Option_Value::KT_Option_Value(float a, float b, float c) : KT_Option_Value(value_of(Type::Float, a, b, c)) {}
KT_Option_Value::KT_Option_Value(float a, float b, float c, float d)
    : KT_Option_Value(value_of(Type::Float, a, b, c, d)) {}
KT_Option_Value::KT_Option_Value(float a, float b, float c, float d, float e, float f)
    : KT_Option_Value(value_of(Type::Float, a, b, c, d, e, f)) {}

KT_Option_Value::KT_Option_Value(double a) : KT_Option_Value(value_of(Type::Double, a)) {}
KT_Option_Value::KT_Option_Value(double a, double b) : KT_Option_Value(value_of(Type::Double, a, b)) {}

// Only the address is stored; the caller remains responsible for what it points to.
KT_Option_Value::KT_Option_Value(const void* a) : KT_Option_Value(value_of(Type::Pointer, a)) {}
KT_Option_Value::KT_Option_Value(const void* a, const void* b) : KT_Option_Value(value_of(Type::Pointer, a, b)) {}
KT_Option_Value::KT_Option_Value(const void* a, const void* b, const void* c)
    : KT_Option_Value(value_of(Type::Pointer, a, b, c)) {}
KT_Option_Value::KT_Option_Value(const void* a, const void* b, const void* c, const void* d)
    : KT_Option_Value(value_of(Type::Pointer, a, b, c, d)) {}

KT_Option_Value::KT_Option_Value(const KT_String& text) : KT_Option_Value(value_of(Type::String, text)) {}
KT_Option_Value::KT_Option_Value(const KT_Palette& palette) : KT_Option_Value(value_of(Type::Palette, palette)) {}
KT_Option_Value::KT_Option_Value(const KT_Contour_Set& contours)
    : KT_Option_Value(value_of(Type::Contour_Set, contours)) {}
KT_Option_Value::KT_Option_Value(const KT_Aggregate_Option& table)
    : KT_Option_Value(value_of(Type::Aggregate, table)) {}

template <class Element>
void KT_Option_Value::store(int index, const Element& element) {
  // With three elements the indices 0 to 2 are accepted, and any other is ignored without an
  // error. std::cmp_greater_equal compares the signed index with the unsigned size without
  // converting its sign.
  if (index < 0 || std::cmp_greater_equal(index, elements<Element>().size())) return;
  // Asked for only after the check, so a rejected index does not clone shared data. The clone
  // keeps other holders of the same value from seeing the change.
  pointer_.make_writable()->elements<Element>()[static_cast<std::size_t>(index)] = element;
}

// The overloads differ because store deduces the element type from its argument; each must pass
// the type that the value's tag uses.
void KT_Option_Value::set_element(int index, bool element) {
  store(index, element);
}

void KT_Option_Value::set_element(int index, int element) {
  store(index, element);
}

void KT_Option_Value::set_element(int index, long element) {
  // Without the cast, store would look for elements of type long, which the constructor for long
  // does not create.
  store(index, static_cast<int>(element));
}

void KT_Option_Value::set_element(int index, long long element) {
  store(index, element);
}

void KT_Option_Value::set_element(int index, float element) {
  store(index, element);
}

void KT_Option_Value::set_element(int index, double element) {
  store(index, element);
}

void KT_Option_Value::set_element(int index, const void* element) {
  store(index, element);
}

void KT_Option_Value::set_element(int index, const KT_String& element) {
  store(index, element);
}

void KT_Option_Value::set_element(int index, const KT_Palette& element) {
  store(index, element);
}

void KT_Option_Value::set_element(int index, const KT_Contour_Set& element) {
  store(index, element);
}

// Replaces the handle in that element, so the option refers to the given table; entries are not
// merged.
void KT_Option_Value::set_element(int index, const KT_Aggregate_Option& element) {
  store(index, element);
}
