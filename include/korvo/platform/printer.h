#pragma once

/// @file
/// Wrappers over the printer functions of Windows; other systems have none. A printer driver may leave the C runtime in
/// a locale with a decimal comma, so each wrapper resets the numeric locale to "C" after the call.

#include <korvo/platform/api.h>

#if defined(_WIN32)

// The types behind HDC, HWND and DEVMODEW, so that this header does not bring in all of <windows.h>.
struct HDC__;
struct HWND__;
struct _devicemodeW;

/// Calls CreateDCW.
KORVO_API HDC__* kdiCreateDC(const wchar_t* driver, const wchar_t* device, const wchar_t* port,
                             const _devicemodeW* mode);

/// Calls DeviceCapabilitiesW.
KORVO_API unsigned long kdiDeviceCapabilities(const wchar_t* device, const wchar_t* port, unsigned short capability,
                                              wchar_t* output, const _devicemodeW* mode);

/// Calls DocumentPropertiesW.
KORVO_API long kdiDocumentProperties(HWND__* window, void* printer, wchar_t* device_name, _devicemodeW* mode_out,
                                     _devicemodeW* mode_in, unsigned long mode);

#endif
