/*
 * Finds modules, tests and loads them and hands out their routines, while `KORVO.modules` lists
 * what is loaded. Both load functions give their own search to `load_routine`, which loads a file
 * only if the search succeeded without a routine. A listed module of the same name that has the
 * routine needs no loading and gains a reference. Unloading takes a reference away and frees the
 * module when none is left, unless it is marked to stay. The two callbacks, where set, supply
 * paths to search first and may refuse a file.
 */
#include <algorithm>
#include <cstdint>
#include <cwchar>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>

#include <korvo/core/allocator.h>
#include <korvo/core/dynamic_load.h>
#include <korvo/core/global.h>
#include <korvo/core/string.h>

#include "core/system_text.h"
#include "platform/platform.h"

namespace platform = korvo::platform;

namespace {

using Status = KT_Dynamic_Load_Status;

constexpr std::uint32_t required_version = 12U << 16;
constexpr std::uint32_t compared_version_bits = 0xFFFF00FF;  // The major version and the low byte of the minor.
constexpr std::uint32_t stay_loaded_bit = 0x80000000;

// Paths that the platform finds are copied into records and compared with them at unloading. A
// smaller room in the record would cut a path short, and it would no longer match.
static_assert(DLL_Info::path_capacity == platform::path_capacity);

KT_Security_Paths_Callback paths_callback = nullptr;
KT_Security_IsTrusted_Callback trust_callback = nullptr;

/// What a search for a routine came to. Success without a routine means that the file is fit to be loaded.
struct Lookup {
  Status status = Status::Not_Found;
  KT_Dynamic_Routine routine = nullptr;
  platform::Module_File file = {};
  bool unloadable = true;
};

// Makes the list on first need. `KORVO` owns it until the last record is unloaded or `KORVO` is
// destroyed, so no reference to it may be kept across an unload.
System_Info& module_list() {
  if (!KORVO.modules) KORVO.modules = korvo::make_object<System_Info>().release();
  return *KORVO.modules;
}

/// The first record whose `field` equals `text` but for case.
template <class Field>
DLL_Info* find_record(Field DLL_Info::*field, std::wstring_view text) {
  for (DLL_Info* record : module_list()) {
    if (korvo::equal_ignoring_case(record->*field, text)) return record;
  }
  return nullptr;
}

// A null name gives no routine, so a load without one ends in Routine_Missing and the module is
// freed again.
KT_Dynamic_Routine find_routine(platform::Module module, const wchar_t* routine) {
  return routine ? platform::find_routine(module, korvo::System_Text(routine).c_str()) : nullptr;
}

std::optional<platform::Module_File> search(const wchar_t* module, const wchar_t* search_path) {
  // The name must fit into a record with its terminator, or the record would hold a shortened name
  // that later searches miss.
  if (!module || std::wcslen(module) >= DLL_Info::name_capacity) return std::nullopt;
  // The callback's paths come first; the caller's own path counts only when they have no such
  // module.
  const std::optional<platform::Module_File> file =
      paths_callback ? platform::find_module(module, paths_callback()) : std::nullopt;
  return file ? file : platform::find_module(module, search_path);
}

Lookup test_version(const platform::Module_File& file) {
  korvo::Vector<std::byte> room(platform::module_version_room(file));
  const std::optional<platform::Module_Version> version = platform::read_module_version(file, room);
  if (!version) return {Status::No_Version};
  // The mask drops the high byte of the minor version: 0x000C0500 becomes 0x000C0000 and passes,
  // while 0x000C0001 keeps its low byte and fails.
  if ((version->product_version & compared_version_bits) != required_version) return {Status::Wrong_Version};

  // The module type is hexadecimal text. "80000000" has the top bit and keeps the module loaded;
  // text without leading hex digits reads as 0 and lets it go.
  const bool stays_loaded = (std::wcstoull(version->module_type, nullptr, 16) & stay_loaded_bit) != 0;
  return {.status = Status::Success, .file = file, .unloadable = !stays_loaded};
}

/// Finds a module and has it approved. Takes the routine from a loaded module of that name, or else tests the file.
Lookup KD_Find_Dynamic_Module(const wchar_t* module, const wchar_t* routine, const wchar_t* search_path) {
  const std::optional<platform::Module_File> file = search(module, search_path);
  if (!file) return {Status::Not_Found};
  // Asked before the list is consulted, so a module that is already loaded needs approval for each
  // request too.
  if (trust_callback && !trust_callback(file->path, true)) return {Status::Not_Approved};

  // Only the file name is compared, so a loaded module of that name serves even if it came from
  // another folder. If it lacks the routine, the file found is tested instead.
  if (DLL_Info* loaded = find_record(&DLL_Info::name, file->path + file->name_start)) {
    if (const KT_Dynamic_Routine found = find_routine(loaded->module, routine)) {
      ++loaded->reference_count;
      return {Status::Success, found};
    }
  }
  return test_version(*file);
}

/// Loads a file that has passed the tests, and records it when it has the routine.
Lookup KD_Load_Dynamic_Module(const wchar_t* module, const wchar_t* routine, const Lookup& fit) {
  // Owns the module until it is recorded, so that a missing routine or an exception while the
  // record is made frees it again.
  std::unique_ptr<void, void (*)(platform::Module)> loaded(platform::load_module(fit.file), platform::free_module);
  if (!loaded) return {Status::Load_Failed};
  const KT_Dynamic_Routine found = find_routine(loaded.get(), routine);
  if (!found) return {Status::Routine_Missing};

  module_list().append(korvo::make_object<DLL_Info>(module, fit.file.path, loaded.get(), fit.unloadable));
  // Given up only now that the list has the record; from here on KD_Unload_Dynamic_Routine is what
  // frees the module.
  static_cast<void>(loaded.release());
  return {Status::Success, found};
}

/// Tries each folder until one has an acceptable module. Without one, the last folder's status stands.
Lookup find_in_each(const wchar_t* module, const wchar_t* routine, std::wstring_view folders) {
  Lookup lookup;
  while (!folders.empty() && lookup.status != Status::Success) {
    const korvo::Wide_Text folder(folders.substr(0, folders.find(L';')));
    // Takes the semicolon as well, if there is one. From "a;;b" this leaves ";b", then "b" after
    // an empty folder that is skipped, and then nothing.
    folders.remove_prefix(std::min(folder.size() + 1, folders.size()));
    if (!folder.empty()) lookup = KD_Find_Dynamic_Module(module, routine, folder.c_str());
  }
  return lookup;
}

/// The frame of both load functions: run a search, load the file that it chose, and report.
template <class Find>
KT_Dynamic_Routine load_routine(const wchar_t* module, const wchar_t* routine, Status* status, Find find) {
  // Set before the search, so a caller never reads a stale value if the search throws.
  if (status) *status = Status::Unset;
  Lookup lookup = find();
  if (lookup.status == Status::Success && !lookup.routine) lookup = KD_Load_Dynamic_Module(module, routine, lookup);
  if (status) *status = lookup.status;
  return lookup.routine;
}

}  // namespace

void KD_Set_Security_Paths_Callback(KT_Security_Paths_Callback callback) {
  paths_callback = callback;
}

void KD_Set_Security_IsTrusted_Callback(KT_Security_IsTrusted_Callback callback) {
  trust_callback = callback;
}

KT_Dynamic_Routine KD_Load_Dynamic_Routine(const wchar_t* module, const wchar_t* routine, const wchar_t* search_path,
                                           KT_Dynamic_Load_Status* status) {
  return load_routine(module, routine, status, [&] { return KD_Find_Dynamic_Module(module, routine, search_path); });
}

KT_Dynamic_Routine KD_Load_Current_Dynamic_Routine(const wchar_t* module, const wchar_t* routine,
                                                   const wchar_t* path_list, KT_Dynamic_Load_Status* status) {
  return load_routine(module, routine, status, [&] {
    const Lookup standard = KD_Find_Dynamic_Module(module, routine, nullptr);
    // The list is tried only after the standard search has failed, and the status is then that of
    // the list: Not_Found if it names no folder.
    return standard.status == Status::Success ? standard : find_in_each(module, routine, path_list ? path_list : L"");
  });
}

void KD_Unload_Dynamic_Routine(const wchar_t* module, const wchar_t* /*routine*/, const wchar_t* search_path) {
  // Looks at the pointer itself, because `module_list()` would make a list just to find it empty.
  if (!KORVO.modules || !module) return;
  const std::optional<platform::Module_File> file = platform::find_module(module, search_path);
  if (!file) return;

  // The path is the surer key, since modules from two folders can share a name. The name serves
  // when the file found now is not the one that was recorded.
  DLL_Info* record = find_record(&DLL_Info::path, file->path);
  if (!record) record = find_record(&DLL_Info::name, module);
  // The order matters: the count drops even for a module that must stay loaded. Its record then
  // remains, so that later requests still find it.
  if (!record || --record->reference_count > 0 || !record->unloadable) return;

  // The list is settled first: a module's destructors may unload other modules.
  const platform::Module loaded = record->module;
  KORVO.modules->remove(record);
  // The pointer is cleared before the list is deleted, so code that runs meanwhile finds no list
  // instead of a dying one.
  if (!KORVO.modules->head) delete std::exchange(KORVO.modules, nullptr);
  platform::free_module(loaded);
}

DLL_Info::DLL_Info(const wchar_t* module_name, const wchar_t* full_path, void* module_handle, bool may_unload)
    : module(module_handle), unloadable(may_unload) {
  // `copy` writes no terminator, so the last element is left free for it.
  std::wstring_view(module_name).copy(name, name_capacity - 1);
  std::wstring_view(full_path).copy(path, path_capacity - 1);
}

// The list owns its records.
System_Info::System_Info() : KT_PtrList(true) {}

System_Info::~System_Info() = default;
