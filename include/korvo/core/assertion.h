#pragma once

/// @file
/// Reports of failed assertions, for hosts and drivers.

#include <korvo/platform/api.h>

/// Reports a failed assertion, or, without a file or with line 0, a complaint whose whole text is `expression`.
///
/// The report always goes to the debugger output (standard error on Linux). If the environment variable
/// `KORVO_ERROR_LOG` named a file when the library was loaded, it is appended there too. Otherwise the user is asked
/// whether to ignore it, always ignore this place, or debug: in a message box on Windows, on the terminal on Linux.
/// With no terminal it is ignored. An assertion's text is cut at 511 characters. Call from one thread at a time.
///
/// @return 1 when the caller should break into the debugger, otherwise 0.
KORVO_API int KD_Fail_Assertion(const wchar_t* expression, const wchar_t* component, const wchar_t* file, int line);
