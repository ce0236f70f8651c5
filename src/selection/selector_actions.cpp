#include <korvo/selection/selector.h>

namespace {

enum class Treatment {
  Keep,     ///< The slot stays as on any device.
  Count,    ///< The standard function runs as one primitive.
  Forward,  ///< The plain action of the same primitive and coordinates draws it.
  Ignore,
};

constexpr Treatment treatment_of(const KT_Action_Info& info) {
  if (info.coordinates == KT_Coordinates::In_2DD) return Treatment::Keep;
  if (info.shading != KT_Shading::Plain) return Treatment::Forward;

  using enum KT_Primitive;
  switch (info.primitive) {
    case Shell:
    case Lattice:
    case CMYK32_Image:
    case Gray8_Image:
    case Read_Color_Image:
    case Read_Depth_Image:
    case Create_Frame_Buffer:
    case Display_Frame_Buffer: return Treatment::Keep;
    case Depth16_Image:
    case Depth32_Image:
    case Clear_Drawing_Buffer:
    case Clear_Z_Buffer: return Treatment::Ignore;
    case Text: return info.coordinates == KT_Coordinates::In_3D ? Treatment::Keep : Treatment::Count;
    default: return Treatment::Count;
  }
}

/// Raises a count for its lifetime, so that an exception from a driver's action cannot leave it raised.
class Nesting_Guard {
public:
  explicit Nesting_Guard(int& nesting) : nesting_(nesting) { ++nesting_; }
  Nesting_Guard(const Nesting_Guard&) = delete;
  Nesting_Guard& operator=(const Nesting_Guard&) = delete;
  ~Nesting_Guard() { --nesting_; }

private:
  int& nesting_;
};

/// The lower calls of a standard function come back through the selector's table, so only the outermost call counts.
template <KT_Action slot, class... Arguments>
void draw_counted(const KT_Renderer_Data* renderer, Arguments... arguments) {
  // Actions receive their owner as const, but no layer is a const object.
  auto& selector = const_cast<KT_Selector_Data&>(static_cast<const KT_Selector_Data&>(*renderer));
  if (selector.nesting == 0) {
    ++selector.primitive_index;
    selector.hit = false;
    selector.conditional_hit = false;
  }
  {
    const Nesting_Guard guard(selector.nesting);
    KT_Action_Traits<slot>::standard()(renderer, arguments...);
  }
  if (selector.nesting == 0) selector.add_selection_item();
}

/// The target is read at each call, so that a driver which replaces it gets the variants too.
template <KT_Action plain, class Point, class... Attributes>
void draw_plain(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, int count, const Point* points,
                Attributes... /*attributes*/) {
  renderer->action<plain>()(rendition, count, points);
}

}  // namespace

void KT_Selector_Data::set_selector_actions() {
  korvo::for_each_action([&]<KT_Action slot>() {
    constexpr KT_Action_Info info = korvo::action_info(slot);
    constexpr Treatment treatment = treatment_of(info);
    if constexpr (treatment == Treatment::Count) {
      set_action<slot>(&draw_counted<slot>);
    } else if constexpr (treatment == Treatment::Forward) {
      set_action<slot>(&draw_plain<korvo::action_for<info.primitive, info.coordinates>>);
    } else if constexpr (treatment == Treatment::Ignore) {
      set_action<slot>(&korvo::no_op);
    }
  });
}
