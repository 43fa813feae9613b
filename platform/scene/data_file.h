#pragma once
// Bounded reading of the data files the program is given: scenes, prefabs, the project file,
// replays. A data file is read whole into memory, so its size is capped: a mistyped path to a
// device (/dev/zero), a pipe that never ends or a runaway generated file becomes a clear error
// naming the file and the limit instead of exhausting memory.
#include <cstddef>
#include <string>

namespace snack {

class DataFile {
 public:
  // Scene, prefab and project files: the biggest hand-written scene is a few KB.
  static constexpr size_t kMaxSceneBytes = size_t(4) << 20;

  // Reads the regular file at path whole into text. False and *why (the reason alone, e.g.
  // "not a regular file") when it is missing, unreadable, not a regular file (a device, a pipe
  // or a folder is never opened, so opening cannot block) or larger than maxBytes.
  static bool readRegular(const std::string& path, size_t maxBytes, std::string& text, std::string* why);
  // Reads a file or a stream (a pipe from the shell is welcome) whole into text, stopping with
  // false and *why once more than maxBytes have arrived. A folder is refused.
  static bool readStream(const std::string& path, size_t maxBytes, std::string& text, std::string* why);
};

}  // namespace snack
