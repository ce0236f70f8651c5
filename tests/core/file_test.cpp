/*
 * Checks directory searches and file access against a real temporary folder. `files_in` runs a
 * whole search and also verifies how the search handle is left, so each listing tests that
 * protocol too. The file test is one sequence in which each step relies on the file's state after
 * the step before.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include <korvo/core/file.h>

#include "support/counting_heap.h"
#include "support/temporary_folder.h"

namespace korvo::test {
namespace {

using testing::IsEmpty;
using testing::UnorderedElementsAre;

std::vector<std::wstring> files_in(KT_Directory directory, const wchar_t* pattern) {
  std::vector<std::wstring> names;
  // Starts out non-null, so the check below fails unless a search without a match sets it to null
  // itself.
  void* search = &names;
  for (const wchar_t* name = directory.first_file(search, pattern); name; name = directory.next_file(search)) {
    names.emplace_back(name);
  }
  EXPECT_EQ(search == nullptr, names.empty());
  if (search) directory.end_file_search(search);
  return names;
}

TEST(Directory, ListsThePlainFilesThatMatch) {
  const Temporary_Folder folder;
  Counting_Heap heap;
  {
    KT_Directory directory(folder.path().wstring().c_str());
    // Hands the directory its own string, which must not be freed before it has been copied.
    directory.set_pathname(directory.pathname());
    // Matches both `*` and `*.fnt`, but is a folder and so must not be listed.
    std::filesystem::create_directory(folder / "sub.fnt");
    EXPECT_THAT(files_in(directory, L"*"), IsEmpty());

    for (const char* name : {"a.fnt", "BB.FNT", "c.txt", "plain"}) write_file(folder / name, "");
    EXPECT_THAT(files_in(directory, L"*.fnt"), UnorderedElementsAre(L"a.fnt", L"BB.FNT"));
    // `BB.FNT` drops out because `?` stands for one character before the dot. The next pattern,
    // `*.*`, takes even `plain`, which has no dot, as is the rule on Windows.
    EXPECT_THAT(files_in(directory, L"?.*t"), UnorderedElementsAre(L"a.fnt", L"c.txt"));
    EXPECT_THAT(files_in(directory, L"*.*"), UnorderedElementsAre(L"a.fnt", L"BB.FNT", L"c.txt", L"plain"));
    EXPECT_THAT(files_in(directory, L"*.none"), IsEmpty());
    EXPECT_THAT(files_in(KT_Directory((folder / "missing").wstring().c_str()), L"*"), IsEmpty());
    EXPECT_THAT(files_in(KT_Directory(), L"*"), IsEmpty());
  }
  EXPECT_EQ(heap.live_blocks(), 0);
}

TEST(File, OpensByModeAndTransfersAllOrFails) {
  const Temporary_Folder folder;
  // The name holds a space, an accented letter and a character beyond 16 bits, which takes two
  // units where `wchar_t` is 16 bits wide.
  const std::wstring path = folder.path().wstring() + L"/caf\u00E9 \U0001F600.bin";
  const void* const invalid = KT_File::invalid_handle();
  char bytes[4] = {};

  KT_File file;
  EXPECT_EQ(file.read(bytes, 1), 0);
  EXPECT_EQ(file.close(), 0);
  // Without a pathname the result is null, not the invalid handle that a failed open gives below.
  EXPECT_EQ(file.open(KT_File::Create_Always), nullptr);

  file.set_pathname(path.c_str());
  EXPECT_EQ(file.open(KT_File::Open_Existing), invalid);
  EXPECT_EQ(file.open(3), invalid);
  ASSERT_NE(file.open(KT_File::Create_New), invalid);
  EXPECT_EQ(file.write("abc", 3), 1);

  KT_File rival;
  rival.set_pathname(path.c_str());
  // The file is still open in `file`, so even a mode that would replace it is refused, and `abc`
  // survives.
  EXPECT_EQ(rival.open(KT_File::Create_Always), invalid);
  EXPECT_NE(file.close(), 0);
  EXPECT_EQ(read_file(folder / u8"caf\u00E9 \U0001F600.bin"), "abc");
  EXPECT_THAT(files_in(KT_Directory(folder.path().wstring().c_str()), L"*"),
              UnorderedElementsAre(L"caf\u00E9 \U0001F600.bin"));

  EXPECT_EQ(file.open(KT_File::Create_New), invalid);
  ASSERT_NE(file.open(KT_File::Open_Existing), invalid);
  EXPECT_EQ(file.read(bytes, 2), 1);
  EXPECT_STREQ(bytes, "ab");
  // Only `c` is left of the three bytes, and a read that cannot be filled counts as failed, not as
  // a short one.
  EXPECT_EQ(file.read(bytes, 2), 0);
  file.close();

  ASSERT_NE(file.open(KT_File::Create_Always), invalid);
  // The reopened file has been emptied, so there is not even one byte to read.
  EXPECT_EQ(file.read(bytes, 1), 0);
  file.close();
}

}  // namespace
}  // namespace korvo::test
