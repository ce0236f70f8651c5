/*
 * Appends to the log file from the constructor's banner to the destructor's; without the
 * environment variable it opens and writes nothing.
 */
#include "core/error_log.h"

#include <cstdlib>
#include <ctime>

Error_Logger korvo::error_log;

namespace {

/// The local date and time, ending in a newline.
const char* current_time_text() {
  const std::time_t now = std::time(nullptr);
  const char* text = std::ctime(&now);
  // `ctime` gives null for a time that it cannot convert.
  return text ? text : "\n";
}

}  // namespace

Error_Logger::Error_Logger() {
  const char* path = std::getenv("KORVO_ERROR_LOG");
  if (!path) return;
  enabled = true;
  open(path, std::ios::app);
  *this << "**** Korvo error log opened on " << current_time_text() << std::endl;
}

Error_Logger::~Error_Logger() {
  if (enabled) *this << std::endl << "**** Korvo error log closed on " << current_time_text() << std::endl << std::endl;
}
