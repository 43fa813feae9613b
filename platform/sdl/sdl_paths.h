#pragma once
// Where the program finds its assets and keeps its saved progress, as the platform says.
#include <string>

namespace snack {

class SdlPaths {
 public:
  // The folder the binary runs from, with a trailing separator; empty when unknown.
  static std::string baseFolder();
  // The per-user data folder (created when missing), with a trailing separator; empty and *error
  // when the platform has none.
  static std::string prefFolder(std::string* error);
};

}  // namespace snack
