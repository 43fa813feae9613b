/*
 * Asks SDL for the program's folder and the user's data folder, copying each answer into a string
 * because SDL's own buffer must be released with SDL_free.
 */
#include "platform/sdl/sdl_paths.h"

#include <SDL.h>

namespace snack {

// Neither call needs SDL_Init.
std::string SdlPaths::baseFolder() {
  char* base = SDL_GetBasePath();
  if (!base) return {};
  std::string out(base);
  SDL_free(base);
  return out;
}

std::string SdlPaths::prefFolder(std::string* error) {
  char* folder = SDL_GetPrefPath("SnackStand", "SnackStand");
  if (!folder) {
    if (error) *error = SDL_GetError();
    return {};
  }
  std::string out(folder);
  SDL_free(folder);
  return out;
}

}  // namespace snack
