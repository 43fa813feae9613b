#include "platform/services/app.h"

namespace snack {

void App::openUrl(const std::string& url) {
  openedUrls_.push_back(url);
  if (urlOpener) urlOpener(url);
}

}  // namespace snack
