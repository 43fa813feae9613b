#pragma once
// What the browser build's page tells the game about itself, beyond SDL's own events.
//
// A phone held upright is covered by the page's "turn your phone" hint: the game is paused then,
// as when the app loses focus, and goes on when the phone is turned back. The page calls the
// exported snack_web_page_covered(covered) as the orientation changes.
namespace snack {

class WebPage {
 public:
  // Covers or uncovers the game: a focus loss or gain of the window, through SDL's event queue,
  // so the back end's life cycle pauses and resumes the game as for any other window.
  static void setCovered(bool covered);
};

}  // namespace snack
