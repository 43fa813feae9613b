#include "platform/services/app.h"

namespace snack {

bool App::openUrl(const std::string& url) {
  openedUrls_.push_back(url);
  return urlOpener && urlOpener(url);
}

// A phone link on a desktop opens nothing (no program answers "market:"), so the web address is
// the default; the note stands in for the store app coming to the front.
void App::openStorePage(const StorePage& page) {
  const bool app = storeAppLinks ? !page.appLink.empty() : page.webAddress.empty();
  const std::string& link = app ? page.appLink : page.webAddress;
  const bool opened = !link.empty() && openUrl(link);
  const char* note = opened ? kOpeningStoreNote : kNoBrowserNote;
  if (notePresenter) notePresenter(note);
}

}  // namespace snack
