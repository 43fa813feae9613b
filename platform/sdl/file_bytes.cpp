/*
 * Opens the file at its end to learn the size, then rewinds and reads everything with a single
 * call.
 */
#include "platform/sdl/file_bytes.h"

#include <fstream>

namespace snack {

bool readFileBytes(const std::string& path, std::vector<char>& out) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return false;
  const std::streamoff size = in.tellg();
  if (size < 0) return false;
  out.resize(size_t(size));
  in.seekg(0);
  // An empty file succeeds without a read.
  return size == 0 || bool(in.read(out.data(), size));
}

}  // namespace snack
