#pragma once

/// @file
/// The action slots: their names, what each draws, their function types and their standard functions.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <type_traits>
#include <utility>

#include <korvo/platform/api.h>
#include <korvo/renderer/action_list.h>
#include <korvo/renderer/action_signatures.h>

/// What an action draws, reads or does.
enum class KT_Primitive : std::uint8_t {
  Shell,
  Lattice,
  Tristrip,
  Linestrip,
  Markerstrip,
  Polytriangle,
  Polyline,
  Polymarker,
  Polygon,
  Ellipse,
  Elliptical_Arc,
  Dot,
  Image,
  Text,
  Text_Wide,
  RGB32_Image,
  CMYK32_Image,
  Index8_Image,
  Gray8_Image,
  Bitonal_Image,
  Depth16_Image,
  Depth32_Image,
  Read_Color_Image,
  Read_Depth_Image,
  Clear_Drawing_Buffer,
  Clear_Z_Buffer,
  Create_Frame_Buffer,
  Display_Frame_Buffer,
};

/// The coordinates in which an action takes its points.
enum class KT_Coordinates : std::uint8_t {
  None,    ///< Clears and frame buffers.
  In_3D,   ///< Object coordinates of a whole geometry object.
  In_2D,   ///< Float device coordinates, not yet clipped.
  In_2DD,  ///< Double device coordinates, not yet clipped.
  In_2DI,  ///< Integer device coordinates, not yet clipped.
  In_DC,   ///< Float device coordinates inside the hard-clip rectangle.
  In_DCI,  ///< Integer device coordinates inside the hard-clip rectangle.
};

/// The data that travel with an action's points; see korvo/renderer/action_signatures.h.
enum class KT_Shading : std::uint8_t { Plain, Colorized, Gouraud, Phong, Textured };

/// A slot of the action table. The values count from 0 in the order of `KORVO_ACTIONS`.
enum class KT_Action : std::int32_t {
#define KORVO_ENUMERATOR(name, ...) name,
  KORVO_ACTIONS(KORVO_ENUMERATOR, KORVO_ENUMERATOR)
#undef KORVO_ENUMERATOR
};

/// The description of a slot, for rules that cover a family of them.
struct KT_Action_Info {
  const char* name;
  KT_Primitive primitive;
  KT_Coordinates coordinates;
  KT_Shading shading;
  bool has_standard;
};

/// The function type of a slot as `Function` and, where it has one, its standard function from `standard()`.
template <KT_Action action>
struct KT_Action_Traits;

/// The type of the functions that a slot holds.
template <KT_Action action>
using KT_Action_Function = typename KT_Action_Traits<action>::Function;

// A standard function is named `KD_Standard_` followed by its action's name. It draws through the table of the
// renderer that it is given.
#define KORVO_STANDARD(name, primitive, coordinates, shading, type) \
  KORVO_API korvo::signature::type KD_Standard_##name;              \
  template <>                                                       \
  struct KT_Action_Traits<KT_Action::name> {                        \
    using Function = korvo::signature::type;                        \
    static Function* standard() { return &KD_Standard_##name; }     \
  };
#define KORVO_EMPTY(name, primitive, coordinates, shading, type) \
  template <>                                                    \
  struct KT_Action_Traits<KT_Action::name> {                     \
    using Function = korvo::signature::type;                     \
  };
KORVO_ACTIONS(KORVO_STANDARD, KORVO_EMPTY)
#undef KORVO_STANDARD
#undef KORVO_EMPTY

namespace korvo {

#define KORVO_KINDS(primitive, coordinates, shading) \
  KT_Primitive::primitive, KT_Coordinates::coordinates, KT_Shading::shading
#define KORVO_STANDARD(name, primitive, coordinates, shading, type) \
  {#name, KORVO_KINDS(primitive, coordinates, shading), true},
#define KORVO_EMPTY(name, primitive, coordinates, shading, type) \
  {#name, KORVO_KINDS(primitive, coordinates, shading), false},
/// The description of every slot, in table order.
inline constexpr auto action_infos = std::to_array<KT_Action_Info>({KORVO_ACTIONS(KORVO_STANDARD, KORVO_EMPTY)});
#undef KORVO_KINDS
#undef KORVO_STANDARD
#undef KORVO_EMPTY

inline constexpr std::size_t action_count = action_infos.size();

constexpr KT_Action_Info action_info(KT_Action action) {
  return action_infos[static_cast<std::size_t>(action)];
}

/// The slot of a family member, if there is one.
constexpr std::optional<KT_Action> find_action(KT_Primitive primitive, KT_Coordinates coordinates, KT_Shading shading) {
  for (std::size_t slot = 0; slot < action_count; ++slot) {
    const KT_Action_Info& info = action_infos[slot];
    if (info.primitive == primitive && info.coordinates == coordinates && info.shading == shading) {
      return static_cast<KT_Action>(slot);
    }
  }
  return std::nullopt;
}

/// The slot of a family member; does not compile when there is none.
template <KT_Primitive primitive, KT_Coordinates coordinates, KT_Shading shading = KT_Shading::Plain>
inline constexpr KT_Action action_for = find_action(primitive, coordinates, shading).value();

/// Calls `visit`, a lambda of the form `[]<KT_Action action>() {...}`, for every slot in order.
template <class Visitor>
constexpr void for_each_action(Visitor visit) {
  [&]<std::size_t... slot>(std::index_sequence<slot...>) {
    (visit.template operator()<static_cast<KT_Action>(slot)>(), ...);
  }
  (std::make_index_sequence<action_count>());
}

/// The action that does nothing. It converts to the function pointer of any slot.
template <class... Arguments>
void no_op(Arguments...) {}

}  // namespace korvo
