/*
 * Builds the report of a failed check in fixed buffers, writes it to the debug output and then
 * either logs it or asks what to do. With the error log enabled nobody is asked and the result is
 * 0. Otherwise a place that was answered with "always ignore" before is passed over without a
 * question, and the result is 1 just when the answer is to debug.
 */
#include <cwchar>
#include <functional>
#include <iterator>
#include <set>
#include <string_view>
#include <utility>

#include <korvo/core/allocator.h>
#include <korvo/core/assertion.h>

#include "core/error_log.h"
#include "core/system_text.h"
#include "platform/platform.h"

namespace korvo {
namespace {

/// A text of bounded length, built without allocating. What does not fit is dropped.
class Report_Text {
public:
  Report_Text& operator<<(std::wstring_view piece) {
    // The copy leaves one element of the zeroed buffer untouched, which ends the text. `length_`
    // thus stays below the capacity, and the subtraction cannot wrap.
    length_ += piece.copy(text_ + length_, std::size(text_) - 1 - length_);
    return *this;
  }

  Report_Text& operator<<(int number) {
    wchar_t digits[16];
    std::swprintf(digits, std::size(digits), L"%d", number);
    return *this << digits;
  }

  const wchar_t* c_str() const { return text_; }

private:
  wchar_t text_[platform::report_capacity] = {};
  std::size_t length_ = 0;
};

/// A source file and a line in it.
using Place = std::pair<Wide_Text, int>;

auto& ignored_places() {
  static std::set<Place, std::less<>, Allocator<Place>> places;
  return places;
}

const wchar_t* or_empty(const wchar_t* text) {
  return text ? text : L"";
}

}  // namespace
}  // namespace korvo

int KD_Fail_Assertion(const wchar_t* expression, const wchar_t* component, const wchar_t* file, int line) {
  using namespace korvo;
  const int last_error = platform::last_error();  // Before any other call can change it.

  // Without a file and a line, the expression is itself the whole message.
  const bool is_assertion = file && *file != L'\0' && line != 0;
  Report_Text report;
  Report_Text title;
  if (is_assertion) {
    report << L"\nThe assertion '" << or_empty(expression) << L"' failed in " << file << L" at line " << line
           << L".\nThe last Win32 error code was " << last_error << L".\n";
    title << or_empty(component) << L" Assertion Failed";
  } else {
    title << L"Complaint";
  }
  const wchar_t* message = is_assertion ? report.c_str() : or_empty(expression);

  platform::write_debug_output(message);
  if (error_log.enabled) {
    error_log << System_Text(message).c_str() << std::endl;
    return 0;
  }

  // The key is file and line without the expression, so two checks on one line are ignored
  // together.
  Place place(or_empty(file), line);
  if (ignored_places().contains(place)) return 0;
  const platform::Failure_Answer answer = platform::ask_about_failure(title.c_str(), message, is_assertion);
  if (answer.always_ignore) ignored_places().insert(std::move(place));
  return answer.debug ? 1 : 0;
}
