#pragma once
// The log: plain lines, an info line is the message alone, an error line starts with "ERROR: ".
// Sinks are added by the program (stdout, a file, memory for tests, the platform log on Android).
// It sits on the ground floor so that every room may write to it.
#include <functional>
#include <string>
#include <vector>

namespace snack {

class Log {
 public:
  using Sink = std::function<void(const std::string& line)>;

  void info(const std::string& message);
  void error(const std::string& message);
  void addSink(Sink sink);
  // Keeps every line in memory; tests read them back with lines().
  void keepInMemory(bool keep) { keep_ = keep; }
  const std::vector<std::string>& lines() const { return lines_; }
  void clearMemory() { lines_.clear(); }

 private:
  void write(const std::string& line);
  std::vector<Sink> sinks_;
  std::vector<std::string> lines_;
  bool keep_ = false;
};

}  // namespace snack
