#include "platform/sdl/link_opener.h"

#include <SDL.h>

#if defined(__linux__) && !defined(__ANDROID__)
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <sstream>
#endif

namespace snack {

#if defined(__linux__) && !defined(__ANDROID__)

std::string LinkOpener::desktopOpener() {
  const char* path = std::getenv("PATH");
  std::istringstream dirs(path ? path : "/usr/local/bin:/usr/bin:/bin");
  for (std::string dir; std::getline(dirs, dir, ':');) {
    if (dir.empty()) continue;
    const std::string candidate = dir + "/xdg-open";
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return {};
}

// Two forks: the child starts the opener in a grandchild and leaves at once, so the game reaps
// the child now and the grandchild belongs to init. Between fork and exec only calls that are
// safe in a forked copy of a threaded program.
bool LinkOpener::open(const std::string& url) {
  const std::string opener = desktopOpener();
  if (opener.empty()) return false;
  const char* argv[] = {opener.c_str(), url.c_str(), nullptr};
  const pid_t child = fork();
  if (child < 0) return false;
  if (child == 0) {
    setsid();
    if (fork() != 0) _exit(0);
    const int null = ::open("/dev/null", O_RDWR);
    if (null >= 0) {
      dup2(null, STDIN_FILENO);
      dup2(null, STDOUT_FILENO);
      dup2(null, STDERR_FILENO);
    }
    closefrom(STDERR_FILENO + 1);  // the store, the display connection, the log file
    execv(argv[0], const_cast<char* const*>(argv));
    _exit(127);
  }
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

#else

std::string LinkOpener::desktopOpener() { return {}; }

bool LinkOpener::open(const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; }

#endif

}  // namespace snack
