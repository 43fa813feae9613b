#include "platform/sdl/file_bytes.h"

#include <fstream>
#include <limits>

namespace snack {

bool readFileBytes(const std::string& path, std::vector<char>& out) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return false;
  const std::streamoff size = in.tellg();
  if (size < 0) return false;
  // Where size_t and streamsize are 32 bits (wasm32, 32-bit ARM) a larger file would be cut to
  // its low bits and read as a short file that seems whole.
  if constexpr (sizeof(std::streamsize) < sizeof(std::streamoff))
    if (size > std::streamoff(std::numeric_limits<std::streamsize>::max())) return false;
  out.resize(size_t(size));
  in.seekg(0);
  return size == 0 || bool(in.read(out.data(), std::streamsize(size)));
}

}  // namespace snack
