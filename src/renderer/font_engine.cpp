/*
 * Keeps lists of font directories and fonts that callers walk with opaque positions, and places 3D
 * text on the device. A walk starts with a first_ method, which fills in the position that the
 * matching next_ method then moves on. Text is drawn by reducing its anchor to a device point and
 * handing that to draw_dci_text.
 */
#include <cmath>
#include <optional>

#include <korvo/renderer/font_engine.h>
#include <korvo/renderer/rendition.h>

namespace {

using Directory_Node = KT_PtrList<KT_Directory>::Node;
using Font_Node = KT_HandleList<KT_Font>::Node;

// A position is the address of the link that leads to an entry: a list's head, or the `next` of the node before.
template <class Node>
void* position_of(Node* const& link) {
  // The const is cast away only because positions travel as plain void pointers; the helpers here
  // just read through them.
  return const_cast<Node**>(&link);
}

template <class Node>
Node* node_at(void* position) {
  // Null comes back both for a null position and for a link that leads nowhere, which is how the
  // end of a list shows.
  return position ? *static_cast<Node**>(position) : nullptr;
}

template <class Node>
void advance(void*& position) {
  // At the end the position stays on the last link instead of becoming null, so further calls do
  // no harm.
  if (const Node* node = node_at<Node>(position)) position = position_of(node->next);
}

/// The device point of a visible anchor. One at or behind the w limit does not count as inside.
std::optional<KT_DCI_Point> place_anchor(const KT_Rendition& rendition, const KT_Point& anchor) {
  KT_Point point;
  float w;
  KT_Clip_Code code;
  // One point is passed in, so any result but 1 means that the anchor is not visible.
  if (KD_Transform_And_Clip(&rendition, 1, &anchor, &point, &w, &code, nullptr) != 1) return std::nullopt;
  // NaN is outside no bound, and would round to 0.
  if (std::isnan(point.x) || std::isnan(point.y)) return std::nullopt;
  return korvo::rounded(point);
}

}  // namespace

KT_Font_Engine_Data::KT_Font_Engine_Data(const KT_Renderer& renderer) : renderer_(renderer) {}

KT_Font_Engine_Data::~KT_Font_Engine_Data() = default;

int KT_Font_Engine_Data::establish_configuration() {
  return 0;
}

void KT_Font_Engine_Data::add_dir(const wchar_t* path) {
  dir_list().append(korvo::make_object<KT_Directory>(path));
}

KT_Directory* KT_Font_Engine_Data::first_dir(void*& position) const {
  position = position_of(dir_list().head);
  return dir(position);
}

KT_Directory* KT_Font_Engine_Data::next_dir(void*& position) const {
  advance<Directory_Node>(position);
  return dir(position);
}

KT_Directory* KT_Font_Engine_Data::dir(void* position) const {
  const Directory_Node* node = node_at<Directory_Node>(position);
  return node ? node->item : nullptr;
}

void* KT_Font_Engine_Data::add_font(const KT_Font& font) {
  KT_HandleList<KT_Font>& fonts = font_list();
  // Must be worked out before the append: it is the link on which the new node will hang, the
  // tail's next or, for an empty list, the head. Afterwards the tail would be the new node, and
  // its next would lead past the font.
  void* position = position_of(fonts.tail ? fonts.tail->next : fonts.head);
  fonts.append(font);
  return position;
}

const KT_Font& KT_Font_Engine_Data::first_font(void*& position) const {
  position = position_of(font_list().head);
  return font(position);
}

const KT_Font& KT_Font_Engine_Data::next_font(void*& position) const {
  advance<Font_Node>(position);
  return font(position);
}

const KT_Font& KT_Font_Engine_Data::font(void* position) const {
  const Font_Node* node = node_at<Font_Node>(position);
  // The result is a reference, so a position past the end needs a real handle to refer to; the
  // list's spare serves for that.
  return node ? node->item : font_list().spare;
}

void KT_Font_Engine_Data::set_renderer(std::nullptr_t) {
  renderer_ = KT_Renderer();
}

void KT_Font_Engine_Data::set_renderer(const KT_Renderer& renderer) {
  renderer_ = renderer;
}

void KT_Font_Engine_Data::draw_3d_text(const KT_Rendition& rendition, const KT_Point& anchor, const wchar_t* text,
                                       int count) {
  // The anchor alone decides. When it is not visible nothing is drawn, even if part of the text
  // would reach into view.
  if (const auto point = place_anchor(rendition, anchor)) draw_dci_text(&rendition, &*point, text, count);
}

void KT_Font_Engine_Data::draw_3d_text(const KT_Rendition& rendition, const KT_Point& anchor, const char* text,
                                       int count) {
  if (const auto point = place_anchor(rendition, anchor)) draw_dci_text(&rendition, &*point, text, count);
}
