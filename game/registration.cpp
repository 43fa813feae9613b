// Registers the game's components with the engine, so scene files can name them.
#include "game/registration.h"

namespace snack {

void registerGameComponents(ComponentRegistry& registry) { (void)registry; }

}  // namespace snack
