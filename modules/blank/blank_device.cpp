// blank12.kdi: the null device, and the least that a device module can be.

#include <type_traits>

#include <korvo/renderer/device.h>
#include <korvo/renderer/module_entries.h>

namespace {

/// A device without an output, on which to build layers that keep their own pixels. It sets no action: the standard
/// ones reduce a drawing to rows of pixels, which end here. A real device would take them by setting the DCI image
/// action of its colour system in its constructor.
class Blank_Device final : public KT_Device_Data {
public:
  int establish_configuration() override { return 0; }
  void begin_picture(const KT_Document_Info* /*document*/) override {}
  void end_picture() override {}
  void update(const KT_Int_Rectangle& /*area*/) override {}
  void palette_changed() override {}
};

}  // namespace

KORVO_MODULE_ENTRY KT_Device_Data* KD_Device() {
  return new Blank_Device;
}

static_assert(std::is_same_v<decltype(KD_Device), KT_Device_Entry>);
