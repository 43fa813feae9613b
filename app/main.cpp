#include "platform/engine.h"

int main() {
  snack::Engine engine(snack::EngineConfig{});
  engine.step(1.0f / 60);
  return 0;
}
