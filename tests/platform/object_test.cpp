#include <gtest/gtest.h>

#include "platform/engine.h"

using namespace snack;

TEST(ObjectSmoke, CreatesAnObject) {
  Engine engine(EngineConfig{});
  GameObject* o = engine.createObject("A");
  EXPECT_EQ(engine.find("A"), o);
}
