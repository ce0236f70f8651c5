/*
 * Forwards printer calls to Windows and sets the numeric locale to "C" after each.
 */
#include <clocale>

#include <windows.h>

#include <korvo/platform/printer.h>

namespace {

template <class Result>
Result with_numeric_locale_reset(Result result) {
  // The argument is evaluated before this body runs, so the reset follows the Windows call. An
  // earlier locale is not restored.
  std::setlocale(LC_NUMERIC, "C");
  return result;
}

}  // namespace

HDC kdiCreateDC(const wchar_t* driver, const wchar_t* device, const wchar_t* port, const DEVMODEW* mode) {
  return with_numeric_locale_reset(CreateDCW(driver, device, port, mode));
}

unsigned long kdiDeviceCapabilities(const wchar_t* device, const wchar_t* port, unsigned short capability,
                                    wchar_t* output, const DEVMODEW* mode) {
  // A failure result of -1 becomes the largest unsigned long.
  return static_cast<unsigned long>(
      with_numeric_locale_reset(DeviceCapabilitiesW(device, port, capability, output, mode)));
}

long kdiDocumentProperties(HWND window, void* printer, wchar_t* device_name, DEVMODEW* mode_out, DEVMODEW* mode_in,
                           unsigned long mode) {
  return with_numeric_locale_reset(DocumentPropertiesW(window, printer, device_name, mode_out, mode_in, mode));
}
