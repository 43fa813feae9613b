#pragma once
// Opens a link in the platform's default handler (a web address in the default browser).
//
// On a Linux desktop the link goes to xdg-open, started in a process of its own with its standard
// input, output and error on /dev/null and none of the game's other files: a browser's and
// xdg-open's own chatter never reaches the game's output, and the game does not wait for the
// browser (the helper process is detached, so nothing is left to reap). Elsewhere (Android, the
// browser build) SDL_OpenURL hands the link to the platform.
#include <string>

namespace snack {

class LinkOpener {
 public:
  // True when the link was handed on: on Linux, xdg-open was found on PATH and started. Whether
  // a browser then shows it is the desktop's business.
  static bool open(const std::string& url);
  // The program that opens links on a Linux desktop, found on PATH; empty when there is none.
  static std::string desktopOpener();
};

}  // namespace snack
