#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/platform.h"
#include "platform/posix/elf_version.h"
#include "platform/posix/text.h"

namespace korvo::platform {
namespace {

/// The absolute folder of a file; empty when it cannot be told.
System_Path folder_of(const char* file) {
  System_Path folder{};
  if (!file || !realpath(file, folder.data())) return {};
  *(std::strrchr(folder.data(), '/') + 1) = '\0';
  return folder;
}

System_Path locate_library() {
  Dl_info info{};
  return dladdr(reinterpret_cast<void*>(&locate_library), &info) != 0 ? folder_of(info.dli_fname) : System_Path{};
}

// Taken at load: the system may know the library by a relative name, which a later change of directory would redirect.
const System_Path library_folder = locate_library();

/// `folder`/`name`; empty when that does not fit.
System_Path joined(const System_Path& folder, const char* name) {
  System_Path path;
  const char* separator = std::string_view(folder.data()).ends_with('/') ? "" : "/";
  const int length = std::snprintf(path.data(), path.size(), "%s%s%s", folder.data(), separator, name);
  return length > 0 && static_cast<std::size_t>(length) < path.size() ? path : System_Path{};
}

/// The folder is resolved, so that a host that approves by folder is not misled by a ".." in a module's name.
std::optional<Module_File> module_at(const System_Path& path) {
  struct stat status {};
  if (stat(path.data(), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;

  const std::size_t name_start = std::string_view(path.data()).rfind('/') + 1;
  System_Path folder = path;
  folder[name_start] = '\0';
  System_Path resolved;
  Module_File file;
  if (!realpath(folder.data(), resolved.data()) || !widen(joined(resolved, &path[name_start]).data(), file.path)) {
    return std::nullopt;
  }
  file.name_start = std::wstring_view(file.path).rfind(L'/') + 1;
  return file;
}

/// An empty folder name, which elsewhere often means the current directory, finds nothing.
std::optional<Module_File> module_in(const System_Path& folder, const System_Path& name) {
  return folder.front() == '\0' ? std::nullopt : module_at(joined(folder, name.data()));
}

/// Whether dlopen would substitute a part of the path, and so open another file than the one that was tested.
bool has_loader_token(std::wstring_view path) {
  constexpr std::wstring_view tokens[] = {L"$ORIGIN", L"$LIB", L"$PLATFORM", L"${"};
  return std::ranges::any_of(tokens, [&](std::wstring_view token) { return path.find(token) != path.npos; });
}

class File_Bytes final : public Byte_Source {
public:
  explicit File_Bytes(const char* path) : descriptor_(open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK)) {
    struct stat status {};
    if (fstat(descriptor_, &status) == 0) size_ = static_cast<std::uint64_t>(status.st_size);
  }
  File_Bytes(const File_Bytes&) = delete;
  File_Bytes& operator=(const File_Bytes&) = delete;
  ~File_Bytes() {
    if (descriptor_ >= 0) close(descriptor_);
  }

  std::uint64_t size() const override { return size_; }

  bool read(std::uint64_t offset, std::span<std::byte> bytes) const override {
    return pread(descriptor_, bytes.data(), bytes.size(), static_cast<off_t>(offset)) == std::ssize(bytes);
  }

private:
  int descriptor_;
  std::uint64_t size_ = 0;
};

}  // namespace

std::optional<Module_File> find_module(const wchar_t* name, const wchar_t* folders) {
  System_Path file_name;
  if (!narrow(name, file_name)) return std::nullopt;
  if (file_name.front() == '/') return module_at(file_name);

  if (!folders) {
    const std::optional<Module_File> beside_executable = module_in(folder_of("/proc/self/exe"), file_name);
    return beside_executable ? beside_executable : module_in(library_folder, file_name);
  }

  for (std::wstring_view rest = folders; !rest.empty();) {
    const std::wstring_view piece = rest.substr(0, rest.find(L';'));
    rest.remove_prefix(std::min(piece.size() + 1, rest.size()));
    System_Path folder;
    if (!narrow(piece, folder)) continue;
    if (const std::optional<Module_File> file = module_in(folder, file_name)) return file;
  }
  return std::nullopt;
}

std::size_t module_version_room(const Module_File& /*file*/) {
  return 0;
}

std::optional<Module_Version> read_module_version(const Module_File& file, std::span<std::byte> /*room*/) {
  System_Path path;
  return narrow(file.path, path) ? read_elf_version(File_Bytes(path.data())) : std::nullopt;
}

Module load_module(const Module_File& file) {
  // A module finds the libraries beside it through its own run path, so there is nothing to try a second time.
  System_Path path;
  if (has_loader_token(file.path) || !narrow(file.path, path)) return nullptr;
  return dlopen(path.data(), RTLD_NOW | RTLD_LOCAL);
}

Routine find_routine(Module module, const char* name) {
  // dlsym also searches the module's dependencies, whose functions are not routines of the module.
  void* address = dlsym(module, name);
  void* module_map = nullptr;
  void* owner_map = nullptr;
  Dl_info info{};
  const bool is_own = address && dlinfo(module, RTLD_DI_LINKMAP, &module_map) == 0 &&
                      dladdr1(address, &info, &owner_map, RTLD_DL_LINKMAP) != 0 && owner_map == module_map;
  return is_own ? reinterpret_cast<Routine>(address) : nullptr;
}

void free_module(Module module) {
  dlclose(module);
}

}  // namespace korvo::platform
