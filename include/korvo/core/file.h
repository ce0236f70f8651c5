#pragma once

/// @file
/// Directory listing and plain file access, the same on every platform.

#include <korvo/core/heap.h>
#include <korvo/core/string.h>
#include <korvo/platform/api.h>

/// A directory path, and the enumeration of the plain files in it.
class KORVO_API KT_Directory : public korvo::Heap_Allocated {
public:
  KT_Directory() = default;
  explicit KT_Directory(const wchar_t* path) : path_(path) {}

  /// Stores a copy of `path`.
  void set_pathname(const wchar_t* path) { path_.copy(path); }

  /// The path; null when none was given.
  const wchar_t* pathname() const { return path_.text; }

  /// Starts a search for the files that match `pattern` (with `*` and `?`, ignoring case) and returns the first name,
  /// which is valid until the next call. With no path or no such file, the result and `search` are null. Any other
  /// search must be closed with `end_file_search`.
  const wchar_t* first_file(void*& search, const wchar_t* pattern);

  /// The next name of a search, valid until the next call; null when there is none.
  const wchar_t* next_file(void*& search);

  /// Closes a search, if there is one, and sets it to null.
  void end_file_search(void*& search);

private:
  KT_String found_name_;
  KT_String path_;
};

/// One file, opened for reading and writing by nobody else. The caller closes it.
class KORVO_API KT_File {
public:
  /// The modes of `open`.
  enum Mode : int {
    Create_New = 0,     ///< Fails when the file exists.
    Create_Always = 1,  ///< Empties a file that exists.
    Open_Existing = 2,  ///< Fails when the file is missing.
  };

  /// The handle of a file that is not open.
  static const void* invalid_handle();

  /// Refers to `path`, which the caller keeps alive.
  void set_pathname(const wchar_t* path) { path_ = path; }
  const wchar_t* pathname() const { return path_; }

  /// Opens the file and returns its handle: `invalid_handle()` on failure, null when no path is set.
  const void* open(int mode);

  /// Reads exactly `count` bytes. Returns 1, or 0 when they did not all arrive.
  int read(void* buffer, unsigned long count);

  /// Writes exactly `count` bytes. Returns 1, or 0 when they did not all leave.
  int write(const void* buffer, unsigned long count);

  /// Closes the file. Returns non-zero on success.
  int close();

private:
  const void* handle_ = invalid_handle();
  const wchar_t* path_ = nullptr;
};
