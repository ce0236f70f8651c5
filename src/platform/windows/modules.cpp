#include <iterator>

#include <windows.h>

#include "platform/platform.h"

namespace korvo::platform {
namespace {

/// Replaces the variable "Path" for as long as it lives.
class Path_Override {
public:
  explicit Path_Override(const wchar_t* folder) {
    SetLastError(ERROR_SUCCESS);
    was_set_ = GetEnvironmentVariableW(variable, saved_, static_cast<DWORD>(std::size(saved_))) != 0 ||
               GetLastError() != ERROR_ENVVAR_NOT_FOUND;
    SetEnvironmentVariableW(variable, folder);
  }
  Path_Override(const Path_Override&) = delete;
  Path_Override& operator=(const Path_Override&) = delete;
  ~Path_Override() { SetEnvironmentVariableW(variable, was_set_ ? saved_ : nullptr); }

private:
  static constexpr const wchar_t* variable = L"Path";

  wchar_t saved_[UNICODE_STRING_MAX_CHARS + 1] = {};  ///< No variable can be longer.
  bool was_set_;
};

/// A module's path as the loader must be given it. To a name without an extension the loader adds ".dll", and so opens
/// another file than the one that was approved, unless the name ends in a dot.
class Loader_Path {
public:
  explicit Loader_Path(const Module_File& file) {
    const std::wstring_view path = file.path;
    path.copy(text_, path.size());
    if (path.find(L'.', file.name_start) == path.npos) text_[path.size()] = L'.';
  }

  const wchar_t* c_str() const { return text_; }

private:
  wchar_t text_[path_capacity + 1] = {};
};

}  // namespace

std::optional<Module_File> find_module(const wchar_t* name, const wchar_t* folders) {
  Module_File file;
  wchar_t* file_name = nullptr;
  const DWORD length = SearchPathW(folders, name, nullptr, path_capacity, file.path, &file_name);
  if (length == 0 || length >= path_capacity || !file_name) return std::nullopt;
  file.name_start = static_cast<std::size_t>(file_name - file.path);
  return file;
}

std::size_t module_version_room(const Module_File& file) {
  return GetFileVersionInfoSizeW(Loader_Path(file).c_str(), nullptr);
}

std::optional<Module_Version> read_module_version(const Module_File& file, std::span<std::byte> room) {
  void* value = nullptr;
  UINT length = 0;
  if (room.empty() ||
      !GetFileVersionInfoW(Loader_Path(file).c_str(), 0, static_cast<DWORD>(room.size()), room.data()) ||
      !VerQueryValueW(room.data(), L"\\", &value, &length) || length < sizeof(VS_FIXEDFILEINFO)) {
    return std::nullopt;
  }

  Module_Version version{.product_version = static_cast<const VS_FIXEDFILEINFO*>(value)->dwProductVersionMS};
  if (VerQueryValueW(room.data(), L"\\StringFileInfo\\040904b0\\ModuleType", &value, &length)) {
    const std::wstring_view module_type(static_cast<const wchar_t*>(value), length);
    module_type.copy(version.module_type, std::size(version.module_type) - 1);
  }
  return version;
}

Module load_module(const Module_File& file) {
  const Loader_Path exact(file);
  if (const HMODULE module = LoadLibraryExW(exact.c_str(), nullptr, 0)) return module;
  if (file.name_start <= 1) return nullptr;

  // The module may need libraries that lie beside it. It is still loaded by its full path: a bare name could resolve to
  // a file that nobody approved.
  wchar_t folder[path_capacity] = {};
  std::wstring_view(file.path).copy(folder, file.name_start - 1);
  const Path_Override path(folder);
  return LoadLibraryExW(exact.c_str(), nullptr, 0);
}

Routine find_routine(Module module, const char* name) {
  return reinterpret_cast<Routine>(GetProcAddress(static_cast<HMODULE>(module), name));
}

void free_module(Module module) {
  FreeLibrary(static_cast<HMODULE>(module));
}

}  // namespace korvo::platform
