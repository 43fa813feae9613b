#pragma once
// Application services: quit and opening a link or a store page, beside the run's log.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/log.h"

namespace snack {

// A store's page of an app: the link its store app answers on a phone ("market://..."), and the
// same page's web address, which any browser opens.
struct StorePage {
  std::string appLink;
  std::string webAddress;
};

// Quit and open-link requests. Headless, a link is recorded instead of opened; the back end
// that owns a window opens it through the platform.
class App {
 public:
  static constexpr const char* kOpeningStoreNote = "Opening the store\u2026";
  static constexpr const char* kNoBrowserNote = "No web browser to open the store";

  Log& log() { return log_; }
  void quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }
  // Records url and hands it to urlOpener; true when the platform took it.
  bool openUrl(const std::string& url);
  // Opens page: its app link where the platform has a store app (storeAppLinks), else its web
  // address (the app link when it has none). Then a short note says the store is opening, or
  // that nothing could open it.
  void openStorePage(const StorePage& page);
  const std::vector<std::string>& openedUrls() const { return openedUrls_; }
  // Set by a back end that can really open links; the URL is recorded either way. Returns
  // whether the platform took the link.
  std::function<bool(const std::string&)> urlOpener;
  // Set by a back end on a platform whose store app answers app links (Android).
  bool storeAppLinks = false;
  // Shows a short note to the player; set by the engine. Empty: no note.
  std::function<void(const std::string&)> notePresenter;

 private:
  Log log_;
  bool quitRequested_ = false;
  std::vector<std::string> openedUrls_;
};

}  // namespace snack
