/*
 * Hands error codes, debug text and the question about a failed assert to Windows.
 */
#include <windows.h>

#include "platform/platform.h"

namespace korvo::platform {

int last_error() {
  return static_cast<int>(GetLastError());
}

void write_debug_output(const wchar_t* text) {
  OutputDebugStringW(text);
}

Failure_Answer ask_about_failure(const wchar_t* title, const wchar_t* message, bool explain) {
  constexpr std::wstring_view explanation =
      L"\n\nClick OK to ignore and continue, or CANCEL to debug.\nShift-click to always ignore this assert.";

  wchar_t explained[report_capacity] = {};
  if (explain) {
    // The message is cut so that the explanation and a final zero still fit. The zeroed buffer
    // supplies that terminator.
    const std::size_t length = std::wstring_view(message).copy(explained, report_capacity - 1 - explanation.size());
    explanation.copy(explained + length, explanation.size());
  }
  const int button = MessageBoxW(nullptr, explain ? explained : message, title,
                                 MB_OKCANCEL | MB_ICONSTOP | MB_TASKMODAL | MB_DEFAULT_DESKTOP_ONLY);
  // Only Cancel asks for the debugger; a box that could not be shown returns 0 and counts as OK.
  return {.debug = button == IDCANCEL, .always_ignore = GetAsyncKeyState(VK_SHIFT) != 0};
}

}  // namespace korvo::platform
