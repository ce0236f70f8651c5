#pragma once

/// @file
/// Loading of driver modules. These functions belong to one thread at a time.
///
/// A module is accepted when its product version is 12.0 (only the low byte of the minor version counts). The version
/// is read from the file, and the host's callback is asked, before any of the module's code runs.
///
/// Path lists are separated by ";". The standard search order is the system's on Windows; on Linux it is the
/// executable's folder and then the library's, and never the current directory.

#include <korvo/core/list.h>
#include <korvo/core/object.h>
#include <korvo/platform/api.h>

/// How a load ended.
enum class KT_Dynamic_Load_Status : int {
  Unset = -1,
  Success = 0,
  Not_Found = 1,
  Load_Failed = 2,  ///< Found, but the system could not load it.
  No_Version = 3,   ///< The file carries no usable version information.
  Wrong_Version = 4,
  Routine_Missing = 5,
  Not_Approved = 6,  ///< The trust callback refused it.
};

/// A routine of a module; the caller casts it to the routine's real type.
using KT_Dynamic_Routine = void (*)();

/// Returns the path list to search before any other.
using KT_Security_Paths_Callback = const wchar_t* (*)();

/// Returns whether the module found at `path` may be used. `is_module` is always true.
using KT_Security_IsTrusted_Callback = bool (*)(const wchar_t* path, bool is_module);

/// Installs the paths callback; null removes it. A module that is not in its paths is still searched for elsewhere.
KORVO_API void KD_Set_Security_Paths_Callback(KT_Security_Paths_Callback callback);

/// Installs the trust callback; null removes it. It is asked at every load, also of a module that is already loaded.
KORVO_API void KD_Set_Security_IsTrusted_Callback(KT_Security_IsTrusted_Callback callback);

/// Returns a routine of a module found in `search_path` (null for the standard order), or null and the reason in
/// `status`, which may be null. Every success needs one KD_Unload_Dynamic_Routine. @throws std::bad_alloc
KORVO_API KT_Dynamic_Routine KD_Load_Dynamic_Routine(const wchar_t* module, const wchar_t* routine,
                                                     const wchar_t* search_path = nullptr,
                                                     KT_Dynamic_Load_Status* status = nullptr);

/// Like KD_Load_Dynamic_Routine, but takes the first acceptable module of the standard order and then of each folder
/// of `path_list`. When no folder of the list has the file, the status is `Not_Found`.
KORVO_API KT_Dynamic_Routine KD_Load_Current_Dynamic_Routine(const wchar_t* module, const wchar_t* routine,
                                                             const wchar_t* path_list = nullptr,
                                                             KT_Dynamic_Load_Status* status = nullptr);

/// Undoes one load of the module found in `search_path` (the paths callback is not asked). The last one frees the
/// module, unless its "ModuleType" has the top bit set. `routine` is not used.
KORVO_API void KD_Unload_Dynamic_Routine(const wchar_t* module, const wchar_t* routine,
                                         const wchar_t* search_path = nullptr);

/// The record of one loaded module.
struct KORVO_API DLL_Info : korvo::Heap_Allocated {
  static constexpr int name_capacity = 256;
  static constexpr int path_capacity = 260;

  /// Texts that do not fit are cut short.
  DLL_Info(const wchar_t* module_name, const wchar_t* full_path, void* module_handle, bool may_unload);

  wchar_t name[name_capacity] = {};  ///< As passed to the first load.
  wchar_t path[path_capacity] = {};  ///< Where the search found it.
  void* module;                      ///< The system's handle.
  int reference_count = 1;           ///< Loads less unloads.
  bool unloadable;                   ///< False for a module that asks to stay loaded.
};

/// The list of loaded modules. Deleting it frees the records, and no module.
class KORVO_API System_Info : public KT_Object, public KT_PtrList<DLL_Info> {
public:
  System_Info();
  ~System_Info() override;
};
