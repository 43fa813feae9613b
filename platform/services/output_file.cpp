/*
 * Writes bytes to a regular file or a terminal and refuses other kinds of target. In Replace mode
 * the bytes for a regular file go to a hidden file beside it, which close() renames over it, so
 * the old content stays until the new is complete. Call open(), write() and close() in that order:
 * the first failure is kept in failure_, makes later writes fail and is what close() reports.
 */
#include "platform/services/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace snack {

namespace {

namespace fs = std::filesystem;

std::string kindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a pipe";
  if (S_ISSOCK(mode)) return "a socket";
  return "a device";
}

std::string notAnOutput(const std::string& kind) { return "it is " + kind + ", not a regular file or a terminal"; }

bool isTerminal(const std::string& path) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  const bool terminal = fd >= 0 && isatty(fd);
  if (fd >= 0) ::close(fd);
  return terminal;
}

// The hidden file a Replace writes beside target.
std::string hiddenBeside(const std::string& target) {
  // For shots/a.png in process 42 this gives shots/.a.png.partial-42. Sharing the folder keeps the
  // later rename within one file system.
  const fs::path p(target);
  return (p.parent_path() / ("." + p.filename().string() + ".partial-" + std::to_string(getpid()))).string();
}

}  // namespace

OutputFile::~OutputFile() {
  if (fd_ < 0) return;
  // Without a close() call a Replace is abandoned and its target file left as it was, while other
  // modes keep what was written.
  if (mode_ == Mode::Replace) {
    discard();
  } else {
    close(nullptr);
  }
}

std::string OutputFile::refusal(const std::string& path) {
  struct stat st{};
  if (stat(path.c_str(), &st) != 0 || S_ISREG(st.st_mode)) return "";
  if (S_ISCHR(st.st_mode) && isTerminal(path)) return "";
  return notAnOutput(kindOf(st.st_mode));
}

bool OutputFile::open(const std::string& path, Mode mode, std::string* why) {
  if (fd_ >= 0) discard();
  path_ = path;
  mode_ = mode;
  failure_.clear();
  regular_ = false;
  auto refuse = [&](const std::string& reason) {
    failure_ = reason;
    if (why) *why = reason;
    return false;
  };
  if (std::string reason = refusal(path); !reason.empty()) return refuse(reason);

  // Replace writes beside the file a link names, so the link still names the new picture.
  std::error_code ec;
  struct stat st{};
  const bool exists = stat(path.c_str(), &st) == 0;
  // A target that exists but is not a regular file, such as a terminal, is written directly: a
  // rename would put a file in its place.
  const bool hidden = mode == Mode::Replace && (!exists || S_ISREG(st.st_mode));
  const std::string target = hidden && exists ? fs::canonical(path, ec).string() : path;
  written_ = hidden ? hiddenBeside(ec ? path : target) : path;
  if (hidden && !ec) path_ = target;
  // Without O_NONBLOCK a pipe with no reader would block the open itself.
  fd_ = ::open(written_.c_str(), O_WRONLY | O_CREAT | O_NOCTTY | O_NONBLOCK | O_CLOEXEC | (hidden ? O_TRUNC : 0), 0666);
  if (fd_ < 0) return refuse(errno == ENXIO ? notAnOutput("a pipe") : std::strerror(errno));

  if (fstat(fd_, &st) == 0 && S_ISREG(st.st_mode)) {
    regular_ = true;
    // Emptied only after fstat has shown a regular file; a hidden file was already emptied by
    // O_TRUNC.
    if (!hidden && ftruncate(fd_, 0) != 0) {
      const std::string reason = std::strerror(errno);
      discard();
      return refuse(reason);
    }
  } else if (!isatty(fd_)) {
    const std::string reason = notAnOutput(kindOf(st.st_mode));
    ::close(fd_);
    fd_ = -1;
    return refuse(reason);
  }
  // O_NONBLOCK was for the open only; left on, a busy terminal could make write() fail with
  // EAGAIN.
  fcntl(fd_, F_SETFL, fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
  return true;
}

bool OutputFile::write(std::string_view bytes) {
  if (fd_ < 0 || !failure_.empty()) return false;
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      fail(n < 0 ? std::strerror(errno) : "nothing could be written");
      return false;
    }
    // The system may take fewer bytes than asked: if 4 of 10 go out, the loop goes on with the
    // remaining 6.
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

bool OutputFile::close(std::string* why) {
  if (fd_ >= 0) {
    // A disk that took the bytes into its cache may still refuse them when they are written out.
    if (failure_.empty() && regular_ && fsync(fd_) != 0) fail(std::strerror(errno));
    if (::close(fd_) != 0 && failure_.empty()) fail(std::strerror(errno));
    fd_ = -1;
    // Renamed only once sync and close have succeeded; after any failure the hidden file is
    // removed instead and the target keeps its old content.
    if (written_ != path_ && failure_.empty() && std::rename(written_.c_str(), path_.c_str()) != 0)
      fail(std::strerror(errno));
    if (written_ != path_ && !failure_.empty()) unlink(written_.c_str());
  } else if (failure_.empty()) {
    fail("it is not open");
  }
  if (failure_.empty()) return true;
  if (why) *why = failure_;
  return false;
}

void OutputFile::fail(const std::string& what) {
  if (failure_.empty()) failure_ = what;
}

void OutputFile::discard() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (written_ != path_) unlink(written_.c_str());
}

}  // namespace snack
