#include "platform/posix/elf_version.h"

#include <algorithm>
#include <cstring>

#include <elf.h>
#include <link.h>

// The linker's name for the ELF header of the binary that holds this code.
extern "C" __attribute__((visibility("hidden"))) const ElfW(Ehdr) __ehdr_start;  // NOLINT(bugprone-reserved-identifier)

namespace korvo::platform {
namespace {

using File_Header = ElfW(Ehdr);
using Segment = ElfW(Phdr);
using Note_Header = ElfW(Nhdr);

// The note as cmake/module_version.cpp.in lays it out.
constexpr char note_owner[] = "Korvo";
constexpr std::uint32_t note_type = 1;

struct Note_Content {
  std::uint32_t product_version;
  char module_type[12];
};

/// A real module has a handful of notes. The limit keeps a huge run of zeros, which reads as empty notes, from
/// stalling.
constexpr int max_notes = 1024;

bool contains(const Byte_Source& file, std::uint64_t offset, std::uint64_t size) {
  return offset <= file.size() && size <= file.size() - offset;
}

template <class Record>
bool read_record(const Byte_Source& file, std::uint64_t offset, Record& record) {
  return contains(file, offset, sizeof record) && file.read(offset, std::as_writable_bytes(std::span(&record, 1)));
}

bool is_native_shared_object(const File_Header& header) {
  // The identification up to the version holds the magic number, the word size and the byte order.
  return std::memcmp(header.e_ident, __ehdr_start.e_ident, EI_VERSION) == 0 &&
         header.e_machine == __ehdr_start.e_machine && header.e_type == ET_DYN && header.e_phentsize == sizeof(Segment);
}

/// Searches a note segment that is known to lie within the file.
std::optional<Module_Version> find_version_note(const Byte_Source& file, const Segment& segment, int& notes_left) {
  const std::uint64_t alignment = segment.p_align == 8 ? 8 : 4;
  const auto aligned = [&](std::uint64_t at) { return (at + alignment - 1) / alignment * alignment; };

  Note_Header note;
  for (std::uint64_t at = 0; at + sizeof note <= segment.p_filesz && notes_left > 0; --notes_left) {
    if (!read_record(file, segment.p_offset + at, note)) break;
    const std::uint64_t owner_at = at + sizeof note;
    const std::uint64_t content_at = aligned(owner_at + note.n_namesz);
    if (content_at + note.n_descsz > segment.p_filesz) break;
    at = aligned(content_at + note.n_descsz);

    char owner[sizeof note_owner];
    Note_Content content;
    if (note.n_type == note_type && note.n_namesz == sizeof owner && note.n_descsz == sizeof content &&
        read_record(file, segment.p_offset + owner_at, owner) && std::ranges::equal(owner, note_owner) &&
        read_record(file, segment.p_offset + content_at, content)) {
      Module_Version version{.product_version = content.product_version};
      std::ranges::copy(content.module_type, version.module_type);
      return version;
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<Module_Version> read_elf_version(const Byte_Source& file) {
  File_Header header;
  if (!read_record(file, 0, header) || !is_native_shared_object(header) ||
      !contains(file, header.e_phoff, std::uint64_t{header.e_phnum} * header.e_phentsize) ||
      !contains(file, header.e_shoff, std::uint64_t{header.e_shnum} * header.e_shentsize)) {
    return std::nullopt;
  }

  std::optional<Module_Version> version;
  int notes_left = max_notes;
  for (std::uint64_t i = 0; i < header.e_phnum; ++i) {
    Segment segment;
    if (!read_record(file, header.e_phoff + i * sizeof segment, segment) ||
        !contains(file, segment.p_offset, segment.p_filesz)) {
      return std::nullopt;
    }
    if (segment.p_type == PT_NOTE && !version) version = find_version_note(file, segment, notes_left);
  }
  return version;
}

}  // namespace korvo::platform
