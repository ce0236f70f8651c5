/*
 * Puts directory searches and whole-buffer file transfers on top of the platform layer. A search
 * starts with `first_file`, goes on through `next_file` with the same handle and is freed by
 * `end_file_search`; if no file is found at the start, the handle stays null. The directory keeps
 * a copy of the name found last, so each call replaces the one before.
 */
#include <cstddef>
#include <memory>
#include <span>
#include <utility>

#include <korvo/core/file.h>
#include <korvo/core/pointer.h>

#include "platform/platform.h"

namespace platform = korvo::platform;

namespace {

/// What a caller's search handle points to. Deleting it closes the search.
class Search : public korvo::Heap_Allocated {
public:
  Search(const wchar_t* directory, const wchar_t* pattern)
      : is_open_(platform::first_entry(state_, directory, pattern)) {}
  // A copy would close the same search twice.
  Search(const Search&) = delete;
  Search& operator=(const Search&) = delete;
  ~Search() {
    if (is_open_) platform::close_search(state_);
  }

  // Opening the search has already fetched an entry, which must be used here or it would be lost.
  const wchar_t* first_file() {
    if (!is_open_) return nullptr;
    return state_.is_directory ? next_file() : state_.name;
  }

  const wchar_t* next_file() {
    while (platform::next_entry(state_)) {
      if (!state_.is_directory) return state_.name;
    }
    return nullptr;
  }

private:
  // Must stay declared before `is_open_`, whose initialiser fills it; members are initialised in
  // the order of their declaration.
  platform::File_Search state_;
  bool is_open_;
};

/// Repeats a partial transfer until all the bytes have gone; 1 when they have.
template <class Byte>
int transfer_all(platform::File file, std::span<Byte> bytes, std::size_t (*transfer)(platform::File, std::span<Byte>)) {
  if (file == platform::invalid_file()) return 0;
  while (!bytes.empty()) {
    const std::size_t count = transfer(file, bytes);
    // Ends the loop when nothing more comes. If 100 bytes are wanted and the transfers give 60 and
    // then 0, the result is 0 although 60 bytes have moved.
    if (count == 0) return 0;
    bytes = bytes.subspan(count);
  }
  return 1;
}

}  // namespace

const wchar_t* KT_Directory::first_file(void*& search, const wchar_t* pattern) {
  search = nullptr;
  if (path_.is_null() || !pattern) return nullptr;

  std::unique_ptr<Search> started = korvo::make_object<Search>(path_.text, pattern);
  found_name_.copy(started->first_file());
  // Without a file the handle stays null and `started` closes the search on return.
  if (!found_name_.is_null()) search = started.release();
  return found_name_.text;
}

const wchar_t* KT_Directory::next_file(void*& search) {
  if (!search) return nullptr;
  found_name_.copy(static_cast<Search*>(search)->next_file());
  // Null after the last file, but the search stays open until `end_file_search`.
  return found_name_.text;
}

void KT_Directory::end_file_search(void*& search) {
  // The caller's handle is cleared, so a second call deletes null, which does nothing.
  delete static_cast<Search*>(std::exchange(search, nullptr));
}

const void* KT_File::invalid_handle() {
  return platform::invalid_file();
}

const void* KT_File::open(int mode) {
  if (!path_) return nullptr;
  switch (mode) {
    case Create_New: return handle_ = platform::open_file(path_, platform::Disposition::Create_New);
    case Create_Always: return handle_ = platform::open_file(path_, platform::Disposition::Create_Always);
    case Open_Existing: return handle_ = platform::open_file(path_, platform::Disposition::Open_Existing);
    default: return handle_ = invalid_handle();
  }
}

int KT_File::read(void* buffer, unsigned long count) {
  return transfer_all(handle_, std::span(static_cast<std::byte*>(buffer), count), platform::read_some);
}

int KT_File::write(const void* buffer, unsigned long count) {
  return transfer_all(handle_, std::span(static_cast<const std::byte*>(buffer), count), platform::write_some);
}

int KT_File::close() {
  // The handle is forgotten, since the system may hand out the same one for another file.
  return handle_ != invalid_handle() && platform::close_file(std::exchange(handle_, invalid_handle())) ? 1 : 0;
}
