#pragma once

/// @file
/// Linked lists of handles and of plain pointers. Nodes stay where they are, so a cursor survives an append.

#include <cstddef>
#include <iterator>
#include <utility>

#include <korvo/core/pointer.h>

namespace korvo {

/// Walks the items of a chain of nodes.
template <class Node>
struct List_Iterator {
  using iterator_category = std::forward_iterator_tag;
  using difference_type = std::ptrdiff_t;
  using value_type = decltype(Node::item);

  const value_type& operator*() const { return node->item; }
  List_Iterator& operator++() {
    node = node->next;
    return *this;
  }
  List_Iterator operator++(int) { return {std::exchange(node, node->next)}; }
  bool operator==(const List_Iterator& other) const = default;

  const Node* node = nullptr;
};

}  // namespace korvo

/// A doubly linked list of handles, each of which shares its data.
template <class T>
class KT_HandleList {
public:
  struct Node : KT_Object {
    Node(Node* previous, T handle) : prev(previous), item(std::move(handle)) {}

    Node* prev;
    Node* next = nullptr;
    T item;
  };

  KT_HandleList() = default;
  KT_HandleList(const KT_HandleList&) = delete;
  KT_HandleList& operator=(const KT_HandleList&) = delete;
  ~KT_HandleList() { clear(); }

  /// @throws std::bad_alloc
  void append(const T& handle) {
    Node* node = korvo::make_object<Node>(tail, handle).release();
    (tail ? tail->next : head) = node;
    tail = node;
  }

  void clear() {
    while (head) delete std::exchange(head, head->next);
    tail = nullptr;
    spare = T();
  }

  korvo::List_Iterator<Node> begin() const { return {head}; }
  korvo::List_Iterator<Node> end() const { return {}; }

  Node* head = nullptr;
  Node* tail = nullptr;
  T spare;  ///< An empty handle, for readers that return a reference and have run past the last node.
};

/// A singly linked list of pointers, which may own what they point to.
template <class T>
class KT_PtrList {
public:
  struct Node : KT_Object {
    explicit Node(T* pointer) : item(pointer) {}

    Node* next = nullptr;
    T* item;
  };

  KT_PtrList() = default;
  explicit KT_PtrList(bool owns) : owns_items(owns) {}
  KT_PtrList(const KT_PtrList&) = delete;
  KT_PtrList& operator=(const KT_PtrList&) = delete;
  ~KT_PtrList() { clear(); }

  /// @throws std::bad_alloc, and the item then stays the caller's.
  void append(T* item) {
    Node* node = korvo::make_object<Node>(item).release();
    (tail ? tail->next : head) = node;
    tail = node;
  }

  /// Appends an item that the list is to own. @throws std::bad_alloc, and the item is then deleted.
  void append(std::unique_ptr<T> item) {
    append(item.get());
    static_cast<void>(item.release());
  }

  /// Removes the first node that holds `item`, if any.
  void remove(const T* item) {
    Node* previous = nullptr;
    for (Node* node = head; node; previous = std::exchange(node, node->next)) {
      if (node->item != item) continue;
      (previous ? previous->next : head) = node->next;
      if (node == tail) tail = previous;
      dispose(node);
      return;
    }
  }

  void clear() {
    while (head) dispose(std::exchange(head, head->next));
    tail = nullptr;
  }

  korvo::List_Iterator<Node> begin() const { return {head}; }
  korvo::List_Iterator<Node> end() const { return {}; }

  Node* head = nullptr;
  Node* tail = nullptr;
  bool owns_items = false;  ///< Removing a node also deletes its item.

private:
  void dispose(Node* node) const {
    if (owns_items) delete node->item;
    delete node;
  }
};
