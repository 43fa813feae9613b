#pragma once
// Test bodies run in a child process: as another account (the kernel then holds them to file
// permissions as it holds a player; root may write any file), or on a small disk of their own
// (a tmpfs in a private mount namespace, gone with the child). What the child logs comes back
// as lines.
#include <grp.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/log.h"

namespace snack::test {

// The account the permission tests play as.
constexpr uid_t kPlayerUid = 65534;
constexpr gid_t kPlayerGid = 65534;

// Why a test that needs root cannot run here; empty when it can.
inline std::string needsRoot() {
  return geteuid() == 0 ? "" : "needs root to give files to another account and to drop to it";
}

struct ChildOptions {
  bool asPlayer = false;      // drop from root to kPlayerUid before the body
  std::string smallDisk;      // a folder to mount a tmpfs of smallDiskBytes on, in the child only
  size_t smallDiskBytes = 200 * 1024;
};

inline ChildOptions asPlayer() {
  ChildOptions options;
  options.asPlayer = true;
  return options;
}

inline ChildOptions onSmallDisk(const std::filesystem::path& dir, size_t bytes = 200 * 1024) {
  ChildOptions options;
  options.smallDisk = dir.string();
  options.smallDiskBytes = bytes;
  return options;
}

// Runs body in a child process and returns its log lines. A child that cannot set itself up
// returns one line "SKIP: <why>"; one that does not end cleanly adds "child failed".
inline std::vector<std::string> linesFromChild(const std::function<void(Log& log)>& body,
                                               const ChildOptions& options = {}) {
  int fds[2];
  if (pipe(fds) != 0) return {"pipe failed"};
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    Log log;
    log.addSink([fd = fds[1]](const std::string& line) {
      const std::string out = line + "\n";
      if (write(fd, out.data(), out.size()) < 0) _exit(4);
    });
    auto skip = [&](const std::string& why) {
      log.info("SKIP: " + why + " (" + std::strerror(errno) + ")");
      _exit(0);
    };
    if (!options.smallDisk.empty()) {
      const std::string size = "size=" + std::to_string(options.smallDiskBytes);
      if (unshare(CLONE_NEWNS) != 0) skip("cannot make a mount namespace for a small disk");
      if (mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) skip("cannot make mounts private");
      if (mount("tmpfs", options.smallDisk.c_str(), "tmpfs", 0, size.c_str()) != 0) skip("cannot mount a tmpfs");
    }
    if (options.asPlayer && (setgroups(0, nullptr) != 0 || setgid(kPlayerGid) != 0 || setuid(kPlayerUid) != 0))
      skip("cannot drop to the player's account");
    body(log);
    _exit(0);
  }
  close(fds[1]);
  std::string text;
  char buffer[256];
  ssize_t n;
  while ((n = read(fds[0], buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<size_t>(n));
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  std::vector<std::string> lines;
  for (size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(text.substr(start, end - start));
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) lines.push_back("child failed");
  return lines;
}

// The reason a child gave for not running its body, or empty.
inline std::string skipReason(const std::vector<std::string>& lines) {
  return lines.size() == 1 && lines[0].rfind("SKIP: ", 0) == 0 ? lines[0].substr(6) : "";
}

// Lines that contain part.
inline int linesContaining(const std::vector<std::string>& lines, const std::string& part) {
  int count = 0;
  for (const std::string& line : lines) count += line.find(part) != std::string::npos ? 1 : 0;
  return count;
}

// Fills the disk that holds dir, leaving about leaveBytes free; the filler is dir/filler.
inline void fillDisk(const std::filesystem::path& dir, size_t leaveBytes) {
  const std::string filler = (dir / "filler").string();
  FILE* f = std::fopen(filler.c_str(), "wb");
  if (!f) return;
  const std::string block(4096, 'x');
  size_t written = 0;
  while (std::fwrite(block.data(), 1, block.size(), f) == block.size() && std::fflush(f) == 0) written += block.size();
  std::fclose(f);
  std::error_code ec;
  const size_t keep = written > leaveBytes ? written - leaveBytes : 0;
  std::filesystem::resize_file(filler, keep, ec);
}

}  // namespace snack::test
