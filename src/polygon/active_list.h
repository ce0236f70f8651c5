#pragma once

#include <cstdint>

namespace korvo {

/// What a record needs in order to stand in an Active_List.
template <class Node>
struct Active_Links {
  Node* previous = nullptr;
  Node* next = nullptr;

  Node* parent = nullptr;
  Node* children[2] = {};
  std::uint32_t priority = 0;
};

/// The edges that a sweep line meets, from left to right. It is a doubly linked list that puts a treap over itself
/// the first time it is searched while long, so small inputs never pay for the tree. The tree holds no keys: what a
/// node stands for may change freely.
template <class Node>
class Active_List {
public:
  /// A null `position` stands for the end.
  void insert_before(Node* position, Node& node) {
    node.next = position;
    node.previous = position ? position->previous : last_;
    (node.previous ? node.previous->next : first_) = &node;
    (node.next ? node.next->previous : last_) = &node;
    ++size_;
    if (!root_) return;
    if (position && !position->children[left]) {
      attach(node, position, left);
    } else {
      attach(node, node.previous, right);
    }
  }

  /// The node keeps its own `previous` and `next`.
  void erase(Node& node) {
    (node.previous ? node.previous->next : first_) = node.next;
    (node.next ? node.next->previous : last_) = node.previous;
    --size_;
    if (root_) detach(node);
  }

  /// The first node that satisfies `holds`, which is expected to hold for all later ones too; or null.
  template <class Predicate>
  Node* find_first(Predicate holds) {
    if (!root_ && size_ > longest_scan) build_tree();
    if (!root_) {
      Node* node = first_;
      while (node && !holds(*node)) node = node->next;
      return node;
    }
    Node* found = nullptr;
    for (Node* node = root_; node; node = node->children[node == found ? left : right]) {
      if (holds(*node)) found = node;
    }
    return found;
  }

private:
  static constexpr int longest_scan = 24;
  static constexpr int left = 0;
  static constexpr int right = 1;

  void build_tree() {
    for (Node* node = first_; node; node = node->next) attach(*node, node->previous, right);
  }

  void attach(Node& node, Node* parent, int side) {
    node.priority = next_priority();
    node.parent = parent;
    (parent ? parent->children[side] : root_) = &node;
    while (node.parent && node.parent->priority < node.priority) lift(node);
  }

  void detach(Node& node) {
    auto& children = node.children;
    while (children[left] && children[right]) {
      lift(*children[children[left]->priority > children[right]->priority ? left : right]);
    }
    replace(node, children[left] ? children[left] : children[right]);
  }

  /// Rotates `node` into its parent's place.
  void lift(Node& node) {
    Node& parent = *node.parent;
    const int side = parent.children[left] == &node ? left : right;
    Node*& inner = node.children[1 - side];
    replace(parent, &node);
    parent.children[side] = inner;
    if (inner) inner->parent = &parent;
    inner = &parent;
    parent.parent = &node;
  }

  void replace(const Node& node, Node* substitute) {
    Node* parent = node.parent;
    (parent ? parent->children[parent->children[left] == &node ? left : right] : root_) = substitute;
    if (substitute) substitute->parent = parent;
  }

  std::uint32_t next_priority() {
    random_ ^= random_ << 13;
    random_ ^= random_ >> 17;
    return random_ ^= random_ << 5;
  }

  Node* first_ = nullptr;
  Node* last_ = nullptr;
  Node* root_ = nullptr;
  int size_ = 0;
  std::uint32_t random_ = 0x9E3779B9;
};

}  // namespace korvo
