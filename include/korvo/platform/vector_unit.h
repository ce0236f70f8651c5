#pragma once

/// @file
/// Whether the processor's SSE2 unit may be used: `KORVO_SSE2` is 1 where the compiler targets it (every x86-64 build),
/// with its intrinsics included, and 0 elsewhere, where the kernels take their portable forms.

#if defined(__SSE2__) || defined(_M_X64)
#define KORVO_SSE2 1
#include <emmintrin.h>
#else
#define KORVO_SSE2 0
#endif
