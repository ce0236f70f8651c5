/*
 * Checks that calls into the system leave process-wide state as promised: the printer wrappers end
 * with the numeric locale at "C", and loading a module with a dependency puts the Path variable
 * back.
 */
#include <clocale>
#include <filesystem>
#include <functional>

#include <gtest/gtest.h>
#include <windows.h>

#include <korvo/core/dynamic_load.h>
#include <korvo/platform/printer.h>

namespace korvo::test {
namespace {

TEST(Printer, WrappersLeaveTheNumericLocaleAtC) {
  wchar_t printer[] = L"No such printer";
  const std::function<void()> calls[] = {
      [&] { EXPECT_EQ(kdiCreateDC(nullptr, printer, nullptr, nullptr), nullptr); },
      [&] { kdiDeviceCapabilities(printer, nullptr, DC_PAPERS, nullptr, nullptr); },
      [&] { kdiDocumentProperties(nullptr, nullptr, printer, nullptr, nullptr, 0); },
  };
  for (const auto& call : calls) {
    // Set anew before each call, since the one before has left "C". German writes a decimal comma,
    // so a point afterwards shows the reset.
    ASSERT_NE(std::setlocale(LC_NUMERIC, "German"), nullptr);
    call();
    EXPECT_STREQ(std::localeconv()->decimal_point, ".");
  }
}

TEST(Modules, TheSecondAttemptRestoresThePathVariable) {
  const std::wstring folder = std::filesystem::absolute(KORVO_FIXTURE_MODULES).make_preferred().wstring();
  // The null case removes the variable; it must then be absent again, not empty.
  // GetEnvironmentVariableW returns 0 for it, which the check maps to null.
  for (const wchar_t* path : {L"C:\\somewhere", static_cast<const wchar_t*>(nullptr)}) {
    SetEnvironmentVariableW(L"Path", path);
    EXPECT_NE(KD_Load_Dynamic_Routine(L"fixture_dependent.kdi", L"KD_Answer", folder.c_str()), nullptr);
    KD_Unload_Dynamic_Routine(L"fixture_dependent.kdi", nullptr, folder.c_str());

    wchar_t restored[MAX_PATH];
    EXPECT_STREQ(GetEnvironmentVariableW(L"Path", restored, MAX_PATH) != 0 ? restored : nullptr, path);
  }
}

}  // namespace
}  // namespace korvo::test
