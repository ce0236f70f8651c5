/*
 * Checks how assertions, module loading, formatting and file names behave on a POSIX system.
 * Assertions run in a separate complainer process, whose output complain() collects from a file.
 * The module tests lay out copies of a good module in temporary folders and compare the status
 * that load() returns. Some of them change state of the whole process, the current directory or
 * the trust callback, and put it back before they end.
 */
#include <cstdlib>
#include <filesystem>
#include <string>

#include <fcntl.h>
#include <gmock/gmock.h>
#include <unistd.h>

#include <korvo/core/dynamic_load.h>
#include <korvo/core/file.h>
#include <korvo/core/string.h>

#include "support/counting_heap.h"
#include "support/temporary_folder.h"

namespace korvo::test {
namespace {

namespace fs = std::filesystem;
using Status = KT_Dynamic_Load_Status;

const fs::path good_module = fs::path(KORVO_FIXTURE_MODULES) / "fixture_good.kdi";

Status load(const wchar_t* module, const wchar_t* folders) {
  Status status = Status::Unset;
  KD_Load_Dynamic_Routine(module, L"KD_Answer", folders, &status);
  return status;
}

/// Runs the complainer with the given redirections, and returns what its reports returned.
std::string complain(const std::string& arguments) {
  const Temporary_Folder folder;
  // Unsetting the variable keeps the caller's environment from affecting the reports. Standard
  // output goes to a file here, so the arguments may redirect only the other streams.
  const std::string command =
      "env -u KORVO_ERROR_LOG '" KORVO_FIXTURE_COMPLAINER "' " + arguments + " >'" + (folder / "out").string() + "'";
  EXPECT_EQ(std::system(command.c_str()), 0);
  return read_file(folder / "out");
}

TEST(Assertion, WithoutATerminalItIsWrittenAndIgnored) {
  const Temporary_Folder folder;
  EXPECT_EQ(complain("7 </dev/null 2>'" + (folder / "err").string() + "'"), "<0>");
  EXPECT_THAT(read_file(folder / "err"),
              testing::StartsWith("\nThe assertion 'ink > 0' failed in pen.cpp at line 7.\n"));
}

TEST(Assertion, TheTerminalAnswersForEachPlace) {
  // O_NOCTTY keeps the new terminal from becoming the controlling terminal of the test process.
  const int terminal = posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_TRUE(terminal >= 0 && grantpt(terminal) == 0 && unlockpt(terminal) == 0);
  const std::string name = ptsname(terminal);

  // Line 1 is asked about three times and then no more; line 2 and the complaint are still asked about.
  const std::string answers = "i\nDebug\na\nd\nd\n";
  ASSERT_EQ(write(terminal, answers.data(), answers.size()), std::ssize(answers));
  // The answers already wait in the terminal. Place 1 takes "i" for 0, "Debug" for 1 and "a" for
  // 0, and its fourth report gives 0 unasked; place 2 and the complaint each take a "d" for 1.
  EXPECT_EQ(complain("1 1 1 1 2 complain <" + name + " 2>" + name), "<0><1><0><0><1><1>");
  close(terminal);
}

TEST(Modules, TheCurrentDirectoryIsNeverSearched) {
  const Temporary_Folder folder;
  fs::copy_file(good_module, folder / "planted.kdi");
  const fs::path before = fs::current_path();
  fs::current_path(folder.path());
  // No list, an empty one, and empty entries between separators must not stand for the current
  // directory, where the module does lie.
  for (const wchar_t* folders : {static_cast<const wchar_t*>(nullptr), L"", L";", L"/nowhere;;"}) {
    EXPECT_EQ(load(L"planted.kdi", folders), Status::Not_Found);
  }
  fs::current_path(before);
}

TEST(Modules, TheHostIsShownTheFolderInWhichTheFileReallyLies) {
  const Temporary_Folder folder;
  const fs::path trusted = folder / "trusted";
  fs::create_directory(trusted);
  fs::copy_file(good_module, folder / "outside.kdi");

  // Static, because a lambda that converts to a plain function pointer can't capture a local.
  static fs::path shown;
  KD_Set_Security_IsTrusted_Callback([](const wchar_t* path, bool /*is_module*/) {
    shown = path;
    return false;
  });
  // One name climbs out of the search folder and the other is absolute with ".." inside; both must
  // be shown to the callback as the resolved path of outside.kdi.
  for (const fs::path& name : {fs::path("../outside.kdi"), trusted / "../outside.kdi"}) {
    EXPECT_EQ(load(name.wstring().c_str(), trusted.wstring().c_str()), Status::Not_Approved);
    EXPECT_EQ(shown, fs::canonical(folder / "outside.kdi"));
  }
  KD_Set_Security_IsTrusted_Callback(nullptr);
}

TEST(Modules, APathThatTheSystemWouldRewriteIsNotLoaded) {
  const Temporary_Folder folder;
  const fs::path tested = folder / "$ORIGIN";
  // The dynamic loader expands $ORIGIN to the folder of the running program. The twin lies where
  // that expansion would lead, so a rewritten path would find a loadable file instead of failing.
  // relative_path() drops the leading slash, without which the join would discard the temporary
  // folder.
  const fs::path rewritten = folder / fs::canonical("/proc/self/exe").parent_path().relative_path();
  for (const fs::path& place : {tested, rewritten}) {
    fs::create_directories(place);
    fs::copy_file(good_module, place / "twin.kdi");
  }
  EXPECT_EQ(load(L"twin.kdi", tested.wstring().c_str()), Status::Load_Failed);
}

TEST(Modules, APathTooLongToRecordIsNotFound) {
  const Temporary_Folder folder;
  // 250 characters fit the usual limit of 255 for one name, so the folder can be made and the file
  // exists; it is the length of the whole path that counts.
  const fs::path deep = folder / std::string(250, 'd');
  fs::create_directory(deep);
  fs::copy_file(good_module, deep / "deep.kdi");
  EXPECT_EQ(load(L"deep.kdi", deep.wstring().c_str()), Status::Not_Found);
}

TEST(Modules, ACutOrForeignFileHasNoVersion) {
  const Temporary_Folder folder;
  const auto load_bytes = [&](const std::string& bytes) {
    write_file(folder / "damaged.kdi", bytes);
    return load(L"damaged.kdi", folder.path().wstring().c_str());
  };

  std::string bytes = read_file(good_module);
  // Cuts off from one byte to nearly the whole file, in about fifty steps.
  for (std::size_t missing = 1; missing < bytes.size(); missing += bytes.size() / 50) {
    EXPECT_EQ(load_bytes(bytes.substr(0, bytes.size() - missing)), Status::No_Version) << missing;
  }
  // In an ELF header the machine type follows 16 identification bytes and a 2-byte file type. One
  // flipped bit makes an otherwise whole file foreign.
  constexpr std::size_t machine_field = 18;
  bytes[machine_field] ^= 1;
  EXPECT_EQ(load_bytes(bytes), Status::No_Version);
}

TEST(Format, AnImpossibleWidthIsRejectedWithoutGrowingTheBuffer) {
  Counting_Heap heap;
  heap.fail_after(4);
  KT_String text;
  EXPECT_EQ(text.Format(L"%99999999999d", 1), 0);
  // No refused allocation means that the width was turned down before a buffer of that size was
  // asked for.
  EXPECT_EQ(heap.failures, 0);
}

TEST(FileNames, SurrogatePairsAreJoinedAndStrayBytesSurvive) {
  const Temporary_Folder folder;
  write_file(folder / "\xF0\x9F\x98\x80", "pair");
  write_file(folder / "stray\xFF\xC0\x80", "bytes");

  KT_Directory directory(folder.path().wstring().c_str());
  void* search = nullptr;
  const std::wstring stray = directory.first_file(search, L"stray*");
  directory.end_file_search(search);

  // wchar_t has 32 bits here, so the pair is two elements that must be joined into U+1F600, the
  // name written above in UTF-8. The stray name is used as the search returned it, so its invalid
  // bytes must survive both ways.
  for (const std::wstring& name : {std::wstring{0xD83D, 0xDE00}, stray}) {
    const std::wstring path = folder.path().wstring() + L'/' + name;
    KT_File file;
    file.set_pathname(path.c_str());
    EXPECT_NE(file.open(KT_File::Open_Existing), KT_File::invalid_handle());
    file.close();
  }
}

}  // namespace
}  // namespace korvo::test
