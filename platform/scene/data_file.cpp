/*
 * Reads a whole file or stream into a string under a byte cap and reports failure as false plus a
 * bare reason. Both entry points vet the path first, then hand the open stream to one shared loop,
 * which counts the bytes that really arrive.
 */
#include "platform/scene/data_file.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace snack {
namespace {

namespace fs = std::filesystem;

std::string limitText(size_t maxBytes) {
  // Whole multiples of 1 MiB print in MiB, others in bytes: 4194304 gives "4 MiB", 1000 gives
  // "1000 bytes".
  if (maxBytes % (size_t(1) << 20) == 0) return std::to_string(maxBytes >> 20) + " MiB";
  return std::to_string(maxBytes) + " bytes";
}

bool fail(std::string* why, std::string reason) {
  if (why) *why = std::move(reason);
  return false;
}

// Reads at most maxBytes + 1 bytes, so an endless source stops one byte past the limit.
bool readBounded(std::ifstream& in, size_t maxBytes, std::string& text, std::string* why) {
  text.clear();
  char buf[65536];
  while (in) {
    in.read(buf, sizeof buf);
    // The last read usually comes up short and sets eof and fail, so gcount tells how much to
    // keep.
    text.append(buf, size_t(in.gcount()));
    // Tested after each chunk, so text can pass the cap by at most one buffer before it is
    // cleared.
    if (text.size() > maxBytes) {
      text.clear();
      return fail(why, "larger than the limit of " + limitText(maxBytes));
    }
  }
  if (in.bad()) return fail(why, std::strerror(errno));
  return true;
}

}  // namespace

bool DataFile::readRegular(const std::string& path, size_t maxBytes, std::string& text, std::string* why) {
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  // A link that loops or a folder that may not be read is no missing file.
  if (ec && ec != std::errc::no_such_file_or_directory) return fail(why, ec.message());
  if (!fs::exists(status)) return fail(why, "no such file");
  if (!fs::is_regular_file(status)) return fail(why, "not a regular file");
  const std::uintmax_t size = fs::file_size(path, ec);
  // If the size cannot be read, readBounded still enforces the cap.
  if (!ec && size > maxBytes)
    return fail(why, std::to_string(size) + " bytes, larger than the limit of " + limitText(maxBytes));
  std::ifstream in(path, std::ios::binary);
  if (!in) return fail(why, std::strerror(errno));
  return readBounded(in, maxBytes, text, why);
}

bool DataFile::readStream(const std::string& path, size_t maxBytes, std::string& text, std::string* why) {
  std::error_code ec;
  if (fs::is_directory(path, ec)) return fail(why, "it is a folder");
  std::ifstream in(path, std::ios::binary);
  if (!in) return fail(why, std::strerror(errno));
  return readBounded(in, maxBytes, text, why);
}

}  // namespace snack
