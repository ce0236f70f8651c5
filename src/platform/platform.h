#pragma once

// All that the library asks of the operating system. There is one back end in windows/ and one in posix/. Neither
// allocates: the caller brings the room, so that it comes from the heap functions.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace korvo::platform {

/// Room for a path or a file name and its terminator.
inline constexpr std::size_t path_capacity = 260;

// Text

/// No wide character takes more bytes than this in the system's narrow encoding.
inline constexpr std::size_t max_bytes_per_character = 4;

/// Converts to the system's narrow encoding (the ANSI code page, or UTF-8) and appends a terminator. Returns false when
/// that does not fit.
bool narrow(std::wstring_view text, std::span<char> result);

// Diagnostics

/// The calling thread's last system error code.
int last_error();

void write_debug_output(const wchar_t* text);

/// Room for the text of a failure report and its terminator.
inline constexpr std::size_t report_capacity = 512;

struct Failure_Answer {
  bool debug = false;
  bool always_ignore = false;
};

/// Asks the user what to do about a failure. A message box explains its buttons only when `explain` is set.
Failure_Answer ask_about_failure(const wchar_t* title, const wchar_t* message, bool explain);

// Directories

struct File_Search {
  void* handle = nullptr;
  wchar_t pattern[path_capacity] = {};  ///< For a back end that matches names itself.
  wchar_t name[path_capacity] = {};     ///< The entry reached.
  bool is_directory = false;
};

/// Opens a search at its first matching entry. When there is none, returns false and leaves nothing open.
bool first_entry(File_Search& search, const wchar_t* directory, const wchar_t* pattern);
bool next_entry(File_Search& search);
void close_search(File_Search& search);

// Files

using File = const void*;

enum class Disposition { Create_New, Create_Always, Open_Existing };

inline File invalid_file() {
  return reinterpret_cast<File>(std::intptr_t{-1});  // NOLINT(performance-no-int-to-ptr)
}

/// Opens for reading and writing, shared with nobody. Gives `invalid_file()` on failure.
File open_file(const wchar_t* path, Disposition disposition);

/// These return the bytes transferred, which may be fewer than asked for, and 0 on failure.
std::size_t read_some(File file, std::span<std::byte> bytes);
std::size_t write_some(File file, std::span<const std::byte> bytes);

bool close_file(File file);

// Modules

using Module = void*;
using Routine = void (*)();

struct Module_File {
  wchar_t path[path_capacity] = {};  ///< The full path.
  std::size_t name_start = 0;        ///< Where the file's own name starts in it.
};

struct Module_Version {
  std::uint32_t product_version = 0;  ///< The major version in the upper half, the minor in the lower.
  wchar_t module_type[32] = {};       ///< Hexadecimal text; empty when the module has none.
};

/// Searches the ";"-separated folders, or the standard order for null. A path that does not fit is not found.
std::optional<Module_File> find_module(const wchar_t* name, const wchar_t* folders);

/// The bytes of working room that `read_module_version` needs for this file.
std::size_t module_version_room(const Module_File& file);

/// Reads the version from the file, without running any of its code.
std::optional<Module_Version> read_module_version(const Module_File& file, std::span<std::byte> room);

/// Loads exactly that file. Gives null on failure.
Module load_module(const Module_File& file);

Routine find_routine(Module module, const char* name);
void free_module(Module module);

}  // namespace korvo::platform
