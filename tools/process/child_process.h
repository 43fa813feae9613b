#pragma once
// Runs another program to its end, the way the tests and the balance tools run the game: no
// shell (so no quoting), no input, its standard output and error written to two files, and this
// process's environment with each "NAME=value" of env put in place of any variable of that name
// and the variables named in unset left out.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace snack {

struct ChildProcess {
  std::filesystem::path out, err;  // where its standard output and error go
  std::vector<std::string> env;    // "NAME=value", each in place of any variable of that name
  std::vector<std::string> unset;  // names of variables it does not inherit
  int timeoutSeconds = 0;          // > 0: killed after this long
  static constexpr int kNotStarted = -3;
  static constexpr int kTimedOut = -2;
  static constexpr int kNoExit = -1;  // ended by a signal
};

// Runs args[0] with args; its exit status, or one of ChildProcess's negative outcomes.
inline int runChildProcess(std::vector<std::string> args, const ChildProcess& child) {
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> env = child.env;
  const size_t own = env.size();
  for (char** e = environ; *e; ++e) {
    const std::string var(*e);
    bool replaced = false;
    for (size_t i = 0; i < own && !replaced; ++i) replaced = var.starts_with(env[i].substr(0, env[i].find('=')) + '=');
    for (const std::string& name : child.unset) replaced = replaced || var.starts_with(name + '=');
    if (!replaced) env.push_back(var);
  }
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  const std::string out = child.out.string(), err = child.err.string();
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&files, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = 0;
  const int spawned = args.empty() ? -1 : posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&files);
  if (spawned != 0) return ChildProcess::kNotStarted;
  int status = 0;
  for (int waited = 0; waitpid(pid, &status, child.timeoutSeconds > 0 ? WNOHANG : 0) == 0; ++waited) {
    if (waited >= child.timeoutSeconds * 100) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      return ChildProcess::kTimedOut;
    }
    usleep(10000);
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : ChildProcess::kNoExit;
}

}  // namespace snack
