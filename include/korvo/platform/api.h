#pragma once

/// @file
/// Export marks. Everything that does not carry one is hidden inside the library.
///
/// - `KORVO_API` exports a class, function or object of the library.
/// - `KORVO_TEMPLATE_API` marks the `extern template` declaration of an exported instance, and
///   `KORVO_TEMPLATE_INSTANCE` its definition.
/// - `KORVO_MODULE_ENTRY` exports an entry routine of a driver module under its plain name.

#if defined(_WIN32)
#if defined(KORVO_BUILDING_LIBRARY)
#define KORVO_API __declspec(dllexport)
#else
#define KORVO_API __declspec(dllimport)
#endif
#define KORVO_MODULE_ENTRY extern "C" __declspec(dllexport)
#else
#define KORVO_API __attribute__((visibility("default")))
#define KORVO_MODULE_ENTRY extern "C" __attribute__((visibility("default")))
#endif

// Microsoft's compiler wants the export mark on the definition of an instance, the others on its declaration.
#if defined(_MSC_VER) && defined(KORVO_BUILDING_LIBRARY)
#define KORVO_TEMPLATE_API
#define KORVO_TEMPLATE_INSTANCE KORVO_API
#else
#define KORVO_TEMPLATE_API KORVO_API
#define KORVO_TEMPLATE_INSTANCE
#endif
