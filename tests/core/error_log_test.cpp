/*
 * Runs a helper program in a child process with `KORVO_ERROR_LOG` set and checks both what its
 * reports return and what ends up in the log. `complain` builds the shell command and returns the
 * child's output, while `read_log` blanks what changes from run to run, so that whole logs can be
 * compared.
 */
#include <cstdlib>
#include <regex>
#include <string>

#include <gtest/gtest.h>

#include "support/temporary_folder.h"

namespace korvo::test {
namespace {

/// Runs a child process that reports failures with `log` as its error log, and returns what the reports returned.
std::string complain(const Temporary_Folder& folder, const std::filesystem::path& log, const std::string& requests) {
  const std::string program = std::filesystem::absolute(KORVO_FIXTURE_COMPLAINER).make_preferred().string();
  // The quotes enclose name and value together and `&&` follows at once, so no stray space gets
  // into the variable.
  const std::string command = KORVO_SHELL_EXPORT " \"KORVO_ERROR_LOG=" + log.string() + "\"&& \"" + program + "\" " +
                              requests + " >\"" + (folder / "out").string() + "\" 2>\"" + (folder / "err").string() +
                              "\"";
  EXPECT_EQ(std::system(command.c_str()), 0);
  return read_file(folder / "out");
}

/// The log with its dates and error codes blanked.
std::string read_log(const std::filesystem::path& log) {
  const std::string text = read_file(log, std::ios::in);
  // Only one of the two groups takes part in a match and the other is empty, so `$1$2` puts back
  // whichever word was found, `on` or `was`.
  return std::regex_replace(text, std::regex(R"((on) \w{3} \w{3} [ \d]\d \d\d:\d\d:\d\d \d{4}|(was) \d+)"), "$1$2 _");
}

const std::string opening = "**** Korvo error log opened on _\n\n";
const std::string closing = "\n**** Korvo error log closed on _\n\n\n";

TEST(ErrorLog, AppendsEachRunBetweenBanners) {
  const Temporary_Folder folder;
  EXPECT_EQ(complain(folder, folder / "log", ""), "");
  EXPECT_EQ(complain(folder, folder / "log", "12 complain long"), "<0><0><0>");
  // The quiet first run leaves its two banners alone. `%s` stays as it is, so the message is not
  // taken for a format. The long assertion is cut at 511 characters: 16 for the line break and the
  // words up to the quote, then 495 of the text.
  EXPECT_EQ(read_log(folder / "log"),
            opening + closing + opening +
                "\nThe assertion 'ink > 0' failed in pen.cpp at line 12.\nThe last Win32 error code was _.\n\n"
                "100%s wrong\n"
                "\nThe assertion '" +
                std::string(511 - 16, 'x') + "\n" + closing);
}

TEST(ErrorLog, OneThatCannotBeOpenedSwallowsReports) {
  const Temporary_Folder folder;
  // The folder does not exist, so no log can be created, yet the report returns as usual and the
  // child still exits with 0.
  EXPECT_EQ(complain(folder, folder / "missing" / "log", "12"), "<0>");
}

}  // namespace
}  // namespace korvo::test
