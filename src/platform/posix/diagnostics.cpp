#include <array>
#include <cctype>
#include <cerrno>
#include <cstdio>

#include <unistd.h>

#include "platform/platform.h"

namespace korvo::platform {
namespace {

/// Writes UTF-8 whatever the locale, and leaves the stream byte-oriented for the host.
void write_to_terminal(std::wstring_view text) {
  constexpr std::size_t piece_length = 256;
  std::array<char, (piece_length + 1) * max_bytes_per_character + 1> bytes;
  while (!text.empty()) {
    // A piece must not end between the halves of a surrogate pair.
    const bool splits_pair = text.size() > piece_length && (text[piece_length - 1] & ~0x3FF) == 0xD800;
    const std::wstring_view piece = text.substr(0, piece_length + splits_pair);
    narrow(piece, bytes);
    std::fputs(bytes.data(), stderr);
    text.remove_prefix(piece.size());
  }
}

/// Reads a line from the terminal and returns its first letter in lower case, or 0 when it has none.
int read_choice() {
  int choice = 0;
  for (unsigned char character = 0; read(STDIN_FILENO, &character, 1) == 1 && character != '\n';) {
    if (choice == 0 && std::isalpha(character)) choice = std::tolower(character);
  }
  return choice;
}

}  // namespace

int last_error() {
  return errno;
}

void write_debug_output(const wchar_t* text) {
  const std::wstring_view line = text;
  write_to_terminal(line);
  if (!line.ends_with(L'\n')) write_to_terminal(L"\n");
}

Failure_Answer ask_about_failure(const wchar_t* title, const wchar_t* /*message*/, bool /*explain*/) {
  if (!isatty(STDIN_FILENO) || !isatty(STDERR_FILENO)) return {};

  // The message is on the terminal already, as debugger output.
  write_to_terminal(title);
  write_to_terminal(L": [i]gnore, [d]ebug or [a]lways ignore? ");
  std::fflush(stderr);
  const int choice = read_choice();
  return {.debug = choice == 'd', .always_ignore = choice == 'a'};
}

}  // namespace korvo::platform
