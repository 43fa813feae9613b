#pragma once
// Application services: quit and opening a link, beside the run's log.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/log.h"

namespace snack {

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
