/*
 * Directory searches and file access on top of the Windows calls. A search begins with the first
 * entry, which stores the handle that the later steps and the closing call use. Reads and writes
 * may move fewer bytes than asked, so a caller has to go by the returned count.
 */
#include <algorithm>

#include <windows.h>

#include "platform/platform.h"

namespace korvo::platform {
namespace {

static_assert(path_capacity == MAX_PATH);

void take_entry(File_Search& search, const WIN32_FIND_DATAW& entry) {
  std::ranges::copy(entry.cFileName, search.name);
  search.is_directory = (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

DWORD creation_of(Disposition disposition) {
  switch (disposition) {
    case Disposition::Create_New: return CREATE_NEW;
    case Disposition::Create_Always: return CREATE_ALWAYS;
    case Disposition::Open_Existing: break;
  }
  return OPEN_EXISTING;
}

HANDLE handle_of(File file) {
  return const_cast<HANDLE>(file);
}

DWORD transfer_size(std::size_t size) {
  // A plain cast would turn a size of 0x100000000 into 0; the clamp makes it a shorter transfer
  // instead.
  return static_cast<DWORD>(std::min<std::size_t>(size, MAXDWORD));
}

}  // namespace

bool first_entry(File_Search& search, const wchar_t* directory, const wchar_t* pattern) {
  const std::wstring_view folder = directory;
  const std::wstring_view wildcards = pattern;
  wchar_t query[UNICODE_STRING_MAX_CHARS + 1];
  // Counts the backslash but not the terminator, for which the buffer has one more element. On
  // this return the search's handle is left untouched.
  if (folder.size() + 1 + wildcards.size() > UNICODE_STRING_MAX_CHARS) return false;
  wchar_t* end = std::ranges::copy(folder, query).out;
  *end++ = L'\\';
  *std::ranges::copy(wildcards, end).out = L'\0';

  WIN32_FIND_DATAW entry;
  search.handle = FindFirstFileW(query, &entry);
  if (search.handle == INVALID_HANDLE_VALUE) return false;
  take_entry(search, entry);
  return true;
}

// False means the end of the listing or an error alike; the handle stays open either way.
bool next_entry(File_Search& search) {
  WIN32_FIND_DATAW entry;
  if (!FindNextFileW(search.handle, &entry)) return false;
  take_entry(search, entry);
  return true;
}

void close_search(File_Search& search) {
  FindClose(search.handle);
}

File open_file(const wchar_t* path, Disposition disposition) {
  // The zero share mode keeps others from opening the file until it is closed. Failure gives
  // INVALID_HANDLE_VALUE, not null.
  return CreateFileW(path, GENERIC_READ | GENERIC_WRITE, 0, nullptr, creation_of(disposition), FILE_ATTRIBUTE_NORMAL,
                     nullptr);
}

std::size_t read_some(File file, std::span<std::byte> bytes) {
  DWORD count = 0;
  // Zero stands for a failure as well as for the end of the file.
  return ReadFile(handle_of(file), bytes.data(), transfer_size(bytes.size()), &count, nullptr) ? count : 0;
}

std::size_t write_some(File file, std::span<const std::byte> bytes) {
  DWORD count = 0;
  return WriteFile(handle_of(file), bytes.data(), transfer_size(bytes.size()), &count, nullptr) ? count : 0;
}

bool close_file(File file) {
  return CloseHandle(handle_of(file)) != 0;
}

}  // namespace korvo::platform
