/*
 * Loads small fixture modules through the dynamic loader and checks the status, the reference
 * counts and whether module code ran at all. The modules add to `KORVO.change_counter` when they
 * are loaded and unloaded, and `trace` returns what was added since its last call, so each check
 * covers just the steps before it. Loaded modules stay in the process-wide `KORVO.modules`, so a
 * successful `load` has to be matched by an `unload` of the same name and folder.
 */
#include <filesystem>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include <korvo/core/dynamic_load.h>
#include <korvo/core/global.h>

#include "core/fixtures/trace.h"
#include "support/counting_heap.h"
#include "support/temporary_folder.h"

namespace korvo::test {
namespace {

namespace fs = std::filesystem;
using Status = KT_Dynamic_Load_Status;

constexpr const wchar_t* entry = L"KD_Answer";
constexpr const wchar_t* good = L"fixture_good.kdi";

const fs::path fixtures = fs::absolute(KORVO_FIXTURE_MODULES).make_preferred();

Status load(const wchar_t* module, const fs::path& folders, const wchar_t* routine = entry) {
  Status status = Status::Unset;
  const KT_Dynamic_Routine loaded = KD_Load_Dynamic_Routine(module, routine, folders.wstring().c_str(), &status);
  // Holds for every call made through this helper: a routine comes back exactly when the status is
  // `Success`.
  EXPECT_EQ(loaded != nullptr, status == Status::Success);
  return status;
}

void unload(const wchar_t* module, const fs::path& folders) {
  KD_Unload_Dynamic_Routine(module, nullptr, folders.wstring().c_str());
}

class DynamicLoad : public testing::Test {
protected:
  // The callbacks and the module list outlive a test, so they are reset here; otherwise a refusing
  // callback or a module that stayed loaded would change the outcome of the next test.
  void TearDown() override {
    KD_Set_Security_Paths_Callback(nullptr);
    KD_Set_Security_IsTrusted_Callback(nullptr);
    delete std::exchange(KORVO.modules, nullptr);
  }

  /// What the modules' code has added to the change counter since the last call.
  std::uint32_t trace() { return KORVO.change_counter - std::exchange(last_counter_, KORVO.change_counter); }

  const Temporary_Folder elsewhere;

private:
  // Starts from the counter's present value, since earlier tests in the same process have already
  // moved it.
  std::uint32_t last_counter_ = KORVO.change_counter;
};

TEST_F(DynamicLoad, NeverRunsAModuleThatItTurnsDown) {
  const std::string whole = read_file(fixtures / good);
  write_file(elsewhere / "empty.kdi", "");
  write_file(elsewhere / "text.kdi", std::string(4096, 'x'));
  // Keeps the genuine beginning of a module, so a check of the first bytes alone would not turn it
  // down.
  write_file(elsewhere / "truncated.kdi", whole.substr(0, 1500));

  EXPECT_EQ(load(L"absent.kdi", fixtures), Status::Not_Found);
  EXPECT_EQ(load(std::wstring(256, L'x').c_str(), fixtures), Status::Not_Found);
  EXPECT_EQ(load(L"fixture_unversioned.kdi", fixtures), Status::No_Version);
  for (const wchar_t* name : {L"empty.kdi", L"text.kdi", L"truncated.kdi"}) {
    EXPECT_EQ(load(name, elsewhere.path()), Status::No_Version) << name;
  }
  EXPECT_EQ(load(L"fixture_12_1.kdi", fixtures), Status::Wrong_Version);
  EXPECT_EQ(load(L"fixture_11_0.kdi", fixtures), Status::Wrong_Version);
  // From here on even the good module is refused, though its file and version are acceptable.
  KD_Set_Security_IsTrusted_Callback([](const wchar_t*, bool) { return false; });
  EXPECT_EQ(load(good, fixtures), Status::Not_Approved);
  // Covers all the refusals above at once: the counter has not moved, so no module got as far as
  // running its load code.
  EXPECT_EQ(trace(), 0U);
}

TEST_F(DynamicLoad, EveryLoadNeedsItsUnload) {
  Counting_Heap heap;
  const KT_Dynamic_Routine routine = KD_Load_Dynamic_Routine(good, entry, fixtures.wstring().c_str(), nullptr);
  ASSERT_NE(routine, nullptr);
  EXPECT_EQ(reinterpret_cast<int (*)()>(routine)(), 42);
  EXPECT_EQ(KD_Load_Dynamic_Routine(good, entry, fixtures.wstring().c_str(), nullptr), routine);
  // The module is already loaded, but a failed lookup must not keep a reference: the count stays
  // at the 2 of the two successful loads.
  EXPECT_EQ(load(good, fixtures, L"KD_Missing"), Status::Routine_Missing);
  EXPECT_EQ(KORVO.modules->head->item->reference_count, 2);

  // The same name in another folder is another module, so this gives back nothing. Of the two
  // unloads that follow, only the second brings the count to 0 and runs the unload code.
  unload(good, elsewhere.path());
  unload(good, fixtures);
  EXPECT_EQ(trace(), load_trace);
  unload(good, fixtures);
  EXPECT_EQ(trace(), unload_trace);
  EXPECT_EQ(KORVO.modules, nullptr);
  EXPECT_EQ(heap.live_blocks(), 0);
}

TEST_F(DynamicLoad, AModuleWithoutTheRoutineIsFreedAgain) {
  EXPECT_EQ(load(L"fixture_12_256.kdi", fixtures, L"KD_AllocateMemory"), Status::Routine_Missing);
  // The routine can only be looked up once the module is loaded, so its load code has run and its
  // unload code must follow before the call returns.
  EXPECT_EQ(trace(), load_trace + unload_trace);
}

TEST_F(DynamicLoad, AModuleMayAskToStay) {
  ASSERT_EQ(load(L"fixture_resident.kdi", fixtures), Status::Success);
  unload(L"fixture_resident.kdi", fixtures);
  // Only the load has added to the counter; had the unload code run too, the sum would reach at
  // least `unload_trace`. The module stays listed with no references until `TearDown`.
  EXPECT_LT(trace(), unload_trace);
  EXPECT_EQ(KORVO.modules->head->item->reference_count, 0);
}

TEST_F(DynamicLoad, FindsADependencyBesideTheModuleAndFailsWithoutIt) {
  constexpr const wchar_t* dependent = L"fixture_dependent.kdi";
  fs::copy_file(fixtures / dependent, elsewhere / dependent);
  // Only the module itself was copied, so what it depends on is not beside it here. The same file
  // loads from the fixtures' folder below.
  EXPECT_EQ(load(dependent, elsewhere.path()), Status::Load_Failed);
  EXPECT_EQ(load(dependent, fixtures, L"KD_Dependency_Answer"), Status::Routine_Missing);
  EXPECT_EQ(load(dependent, fixtures), Status::Success);
  unload(dependent, fixtures);
}

TEST_F(DynamicLoad, ALoadedNamesakeDoesNotVouchForAFile) {
  fs::copy_file(fixtures / "fixture_11_0.kdi", elsewhere / good);
  ASSERT_EQ(load(good, fixtures), Status::Success);
  // The routine name tells the two outcomes apart: had the loaded namesake been used, the status
  // would be `Routine_Missing`. `Wrong_Version` shows that the file in this folder was examined.
  EXPECT_EQ(load(good, elsewhere.path(), L"KD_Missing"), Status::Wrong_Version);
  EXPECT_EQ(trace(), load_trace);
  unload(good, fixtures);
}

TEST_F(DynamicLoad, ANameWithoutAnExtensionMeansThatVeryFile) {
  fs::copy_file(fixtures / good, elsewhere / "plain");
  // A decoy: Windows appends `.dll` to a module name that has no extension, which would pick this
  // file instead of `plain`.
  write_file(elsewhere / "plain.dll", "not the module");
  EXPECT_EQ(load(L"plain", elsewhere.path()), Status::Success);
  unload(L"plain", elsewhere.path());
  EXPECT_EQ(trace(), load_trace + unload_trace);
}

TEST_F(DynamicLoad, TheHostChoosesFoldersAndApprovesEveryLoad) {
  // The callbacks are plain function pointers and cannot capture, so what they use is static. The
  // list starts with an empty entry and a folder that does not exist, both of which must be passed
  // over.
  static const std::wstring folders = L";no such folder;" + fixtures.wstring();
  static std::vector<fs::path> asked;
  asked.clear();
  KD_Set_Security_Paths_Callback([] { return folders.c_str(); });
  KD_Set_Security_IsTrusted_Callback([](const wchar_t* path, bool is_module) {
    asked.emplace_back(path);
    // The path is recorded before the count is compared, so the first two requests are approved
    // and the third is refused.
    return is_module && asked.size() < 3;
  });

  // `elsewhere` is empty, so the module can only come from the folders that the callback names.
  EXPECT_EQ(load(good, elsewhere.path()), Status::Success);
  EXPECT_NE(KD_Load_Dynamic_Routine(L"fixture_nearby.kdi", entry), nullptr);
  // The module is already loaded, yet approval is asked again. The refused load adds no reference,
  // so one unload for each module empties the list below.
  EXPECT_EQ(load(good, elsewhere.path()), Status::Not_Approved);
  ASSERT_EQ(asked.size(), 3U);
  EXPECT_TRUE(asked[0].is_absolute() && fs::equivalent(asked[0], fixtures / good));

  unload(good, fixtures);
  KD_Unload_Dynamic_Routine(L"fixture_nearby.kdi", entry);
  EXPECT_EQ(KORVO.modules, nullptr);
}

TEST_F(DynamicLoad, TheCurrentRoutineComesFromTheFirstAcceptableFolder) {
  fs::copy_file(fixtures / "fixture_11_0.kdi", elsewhere / good);
  const std::wstring outdated = elsewhere.path().wstring();
  const auto load_current = [](const wchar_t* module, const std::wstring& folders) {
    Status status = Status::Unset;
    KD_Load_Current_Dynamic_Routine(module, entry, folders.c_str(), &status);
    return status;
  };

  EXPECT_EQ(load_current(good, L";;"), Status::Not_Found);
  EXPECT_EQ(load_current(good, outdated), Status::Wrong_Version);
  // The outdated copy comes first and is passed over, as is the empty entry; the search then ends
  // at the good module, and the outdated folder after it does not spoil the status.
  EXPECT_EQ(load_current(good, outdated + L";;" + fixtures.wstring() + L";" + outdated), Status::Success);
  unload(good, fixtures);

  KD_Set_Security_IsTrusted_Callback([](const wchar_t*, bool) { return false; });
  EXPECT_EQ(load_current(L"fixture_nearby.kdi", {}), Status::Not_Found);
}

TEST_F(DynamicLoad, ExhaustedMemoryLeavesNothingLoaded) {
  Counting_Heap heap;
  // Each round lets one more allocation succeed, so every allocation on the way to a loaded module
  // fails once, until a round needs no more than it is given.
  for (long long successes = 0;; ++successes) {
    heap.fail_after(successes);
    try {
      ASSERT_EQ(load(good, fixtures), Status::Success);
      break;
    } catch (const std::bad_alloc&) {
      // A failure comes either before the module's code has run or after; in the second case the
      // module must have been unloaded again before the exception got out.
      EXPECT_THAT(trace(), testing::AnyOf(0U, load_trace + unload_trace));
    }
  }
  unload(good, fixtures);
  EXPECT_EQ(heap.live_blocks(), 0);
}

}  // namespace
}  // namespace korvo::test
