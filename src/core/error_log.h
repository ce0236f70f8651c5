#pragma once

#include <fstream>

/// The file named by `KORVO_ERROR_LOG`, framed by dated banners. A file that cannot be opened swallows its text.
class Error_Logger : public std::ofstream {
public:
  Error_Logger();
  Error_Logger(const Error_Logger&) = delete;
  Error_Logger& operator=(const Error_Logger&) = delete;
  ~Error_Logger() override;

  bool enabled = false;  ///< The variable was set, whether or not the file could be opened.
};

namespace korvo {

/// Open from the loading of the library to its unloading.
extern Error_Logger error_log;

}  // namespace korvo
