#pragma once
// The real snackstand binary, run as a subprocess: its exit status, standard output and error.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/process/child_process.h"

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
  ChildProcess child;
  child.out = options.stdoutPath.empty() ? dir / "stdout" : std::filesystem::path(options.stdoutPath);
  child.err = dir / "stderr";
  child.env = options.env;
  child.unset = options.unset;
  child.timeoutSeconds = options.timeoutSeconds;
  BinaryRun r;
  const int status = runChildProcess(args, child);
  EXPECT_NE(status, ChildProcess::kNotStarted) << "cannot start " << args.front();
  if (status == ChildProcess::kTimedOut)
    ADD_FAILURE() << args[1] << "...: still running after " << options.timeoutSeconds << " s, killed";
  if (status < 0) return r;
  r.status = status;
  r.out = options.stdoutPath.empty() ? slurp(child.out) : "";
  r.err = slurp(child.err);
  return r;
}

// The same, with each "NAME=value" of env added to the environment.
inline BinaryRun runBinary(std::vector<std::string> args, const std::filesystem::path& dir,
                           std::vector<std::string> env = {}) {
  RunOptions options;
  options.env = std::move(env);
  return runBinary(std::move(args), dir, options);
}

// A copy of tests/replays/<replay> under dir whose screenshots ("screenshot shots/x.png") land in
// dir/shots, made ready; the binary's working folder is not the test's.
inline std::filesystem::path replayWithShotsIn(const std::string& replay, const std::filesystem::path& dir) {
  std::string text = slurp(std::string(SNACK_SOURCE_DIR "/tests/replays/") + replay);
  for (size_t at = 0; (at = text.find(" shots/", at)) != std::string::npos; at += 7) text.insert(at + 1, dir.string() + "/");
  std::filesystem::create_directories(dir / "shots");
  const std::filesystem::path copy = dir / replay;
  std::ofstream(copy) << text;
  return copy;
}

}  // namespace snack::test
