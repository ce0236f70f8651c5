#include <cerrno>
#include <cwctype>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/platform.h"
#include "platform/posix/text.h"

namespace korvo::platform {
namespace {

bool same_letter(wchar_t a, wchar_t b) {
  return std::towlower(static_cast<std::wint_t>(a)) == std::towlower(static_cast<std::wint_t>(b));
}

/// Matches `*` and `?` ignoring case. On a mismatch only the latest `*` needs to take one more character.
bool matches_wildcards(std::wstring_view name, std::wstring_view pattern) {
  std::size_t at = 0;
  std::size_t after_star = pattern.npos;
  std::size_t star_end = 0;
  for (std::size_t next = 0; next < name.size();) {
    if (at < pattern.size() && pattern[at] == L'*') {
      after_star = ++at;
      star_end = next;
    } else if (at < pattern.size() && (pattern[at] == L'?' || same_letter(pattern[at], name[next]))) {
      ++at;
      ++next;
    } else if (after_star != pattern.npos) {
      at = after_star;
      next = ++star_end;
    } else {
      return false;
    }
  }
  return pattern.find_first_not_of(L'*', at) == pattern.npos;
}

/// As on Windows, a closing ".*" also matches no extension at all, so that "*.*" finds every file.
bool matches(std::wstring_view name, std::wstring_view pattern) {
  return matches_wildcards(name, pattern) ||
         (pattern.ends_with(L".*") && matches_wildcards(name, pattern.substr(0, pattern.size() - 2)));
}

// A handle is its descriptor plus one, so that descriptor 0 does not look like null.

File handle_of(int descriptor) {
  return reinterpret_cast<File>(std::intptr_t{descriptor} + 1);  // NOLINT(performance-no-int-to-ptr)
}

int descriptor_of(File file) {
  return static_cast<int>(reinterpret_cast<std::intptr_t>(file) - 1);
}

/// Repeats a transfer that a signal interrupted.
template <class Transfer>
std::size_t bytes_transferred(Transfer transfer) {
  ssize_t count = transfer();
  while (count < 0 && errno == EINTR) count = transfer();
  return count < 0 ? 0 : static_cast<std::size_t>(count);
}

}  // namespace

bool first_entry(File_Search& search, const wchar_t* directory, const wchar_t* pattern) {
  System_Path path;
  const std::wstring_view wildcards = pattern;
  if (wildcards.size() >= path_capacity || !narrow(directory, path)) return false;
  search.pattern[wildcards.copy(search.pattern, wildcards.size())] = L'\0';

  search.handle = opendir(path.data());
  if (!search.handle) return false;
  if (next_entry(search)) return true;
  close_search(search);
  return false;
}

bool next_entry(File_Search& search) {
  auto* directory = static_cast<DIR*>(search.handle);
  while (const dirent* entry = readdir(directory)) {
    if (!widen(entry->d_name, search.name) || !matches(search.name, search.pattern)) continue;
    struct stat status {};
    if (fstatat(dirfd(directory), entry->d_name, &status, 0) != 0) continue;
    search.is_directory = S_ISDIR(status.st_mode);
    if (search.is_directory || S_ISREG(status.st_mode)) return true;
  }
  return false;
}

void close_search(File_Search& search) {
  closedir(static_cast<DIR*>(search.handle));
}

File open_file(const wchar_t* path, Disposition disposition) {
  System_Path name;
  if (!narrow(path, name)) return invalid_file();

  int flags = O_RDWR | O_CLOEXEC;
  if (disposition != Disposition::Open_Existing) flags |= O_CREAT;
  if (disposition == Disposition::Create_New) flags |= O_EXCL;
  const int descriptor = open(name.data(), flags, 0666);
  if (descriptor < 0) return invalid_file();

  // The lock stands in for a share mode. The file is emptied only once it is ours; a device cannot be, and need not.
  const bool in_use = flock(descriptor, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
  if (in_use || (disposition == Disposition::Create_Always && ftruncate(descriptor, 0) != 0 && errno != EINVAL)) {
    close(descriptor);
    return invalid_file();
  }
  return handle_of(descriptor);
}

std::size_t read_some(File file, std::span<std::byte> bytes) {
  return bytes_transferred([&] { return read(descriptor_of(file), bytes.data(), bytes.size()); });
}

std::size_t write_some(File file, std::span<const std::byte> bytes) {
  return bytes_transferred([&] { return write(descriptor_of(file), bytes.data(), bytes.size()); });
}

bool close_file(File file) {
  return close(descriptor_of(file)) == 0;
}

}  // namespace korvo::platform
