/*
 * Turns the page's covered flag into a focus event on SDL's queue, so the game reacts when it next
 * handles events, not inside the page's call.
 */
#include "platform/sdl/web_page.h"

#include <SDL.h>
#include <emscripten.h>

namespace snack {

void WebPage::setCovered(bool covered) {
  SDL_Window* window = SDL_GetKeyboardFocus();
  // Without keyboard focus, falls back to the first window created, as SDL numbers windows from 1.
  if (!window) window = SDL_GetWindowFromID(1);
  if (!window) return;
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.windowID = SDL_GetWindowID(window);
  event.window.event = covered ? SDL_WINDOWEVENT_FOCUS_LOST : SDL_WINDOWEVENT_FOCUS_GAINED;
  SDL_PushEvent(&event);
}

}  // namespace snack

extern "C" EMSCRIPTEN_KEEPALIVE void snack_web_page_covered(int covered) { snack::WebPage::setCovered(covered != 0); }
