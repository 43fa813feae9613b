#pragma once
// The real snackstand binary, run as a subprocess: its exit status, standard output and error.
#include <fcntl.h>
#include <signal.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace snack::test {

struct BinaryRun {
  int status = -1;  // exit status; -1 when the program did not exit normally
  std::string out, err;
};

// The whole content of a file; empty when it cannot be read.
inline std::string slurp(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The lines of text, without their ends.
inline std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

struct RunOptions {
  std::vector<std::string> env;  // "NAME=value", each in place of any variable of that name
  std::vector<std::string> unset;  // names of variables the run does not inherit
  std::string stdoutPath;        // empty: the file "stdout" under dir
  int timeoutSeconds = 0;        // > 0: killed after this long, and the run fails the test
};

// Runs the binary with args (no shell, so no quoting), with no input and its output captured in
// the files "stdout" (or options.stdoutPath) and "stderr" under dir. It inherits this process's
// environment, with options.env added.
inline BinaryRun runBinary(std::vector<std::string> args, const std::filesystem::path& dir,
                           const RunOptions& options) {
  args.insert(args.begin(), SNACK_BINARY_DIR "/snackstand");
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> env = options.env;
  const size_t own = env.size();
  for (char** e = environ; *e; ++e) {
    const std::string var(*e);
    bool replaced = false;
    for (size_t i = 0; i < own && !replaced; ++i)
      replaced = var.starts_with(env[i].substr(0, env[i].find('=')) + '=');
    for (const std::string& name : options.unset) replaced = replaced || var.starts_with(name + '=');
    if (!replaced) env.push_back(var);
  }
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  const std::string out = options.stdoutPath.empty() ? (dir / "stdout").string() : options.stdoutPath;
  const std::string err = (dir / "stderr").string();
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&files, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = 0;
  BinaryRun r;
  const int spawned = posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&files);
  EXPECT_EQ(spawned, 0) << "cannot start " << argv[0];
  if (spawned != 0) return r;
  int wstatus = 0;
  for (int waited = 0; waitpid(pid, &wstatus, options.timeoutSeconds > 0 ? WNOHANG : 0) == 0; ++waited) {
    if (waited >= options.timeoutSeconds * 100) {
      ADD_FAILURE() << args[1] << "...: still running after " << options.timeoutSeconds << " s, killed";
      kill(pid, SIGKILL);
      waitpid(pid, &wstatus, 0);
      return r;
    }
    usleep(10000);
  }
  if (WIFEXITED(wstatus)) r.status = WEXITSTATUS(wstatus);
  r.out = options.stdoutPath.empty() ? slurp(out) : "";
  r.err = slurp(err);
  return r;
}

// The same, with each "NAME=value" of env added to the environment.
inline BinaryRun runBinary(std::vector<std::string> args, const std::filesystem::path& dir,
                           std::vector<std::string> env = {}) {
  RunOptions options;
  options.env = std::move(env);
  return runBinary(std::move(args), dir, options);
}

}  // namespace snack::test
