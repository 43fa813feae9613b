#pragma once
// Application services: the log, quit, opening a link.
//
// The log is plain lines: an info line is the message alone, an error line starts with "ERROR: ".
// Sinks are added by the program (stdout, a file, memory for tests, the platform log on Android).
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

// Quit and open-link requests. Headless, a link is recorded instead of opened; the back end
// that owns a window opens it through the platform.
class App {
 public:
  Log& log() { return log_; }
  void quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }
  void openUrl(const std::string& url);
  const std::vector<std::string>& openedUrls() const { return openedUrls_; }
  // Set by a back end that can really open links; the URL is recorded either way.
  std::function<void(const std::string&)> urlOpener;

 private:
  Log log_;
  bool quitRequested_ = false;
  std::vector<std::string> openedUrls_;
};

}  // namespace snack
