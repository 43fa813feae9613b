// The notice a player gets when progress cannot be saved.
#include "platform/ui/toast.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>

#include "platform/engine/engine.h"
#include "platform/core/game_object.h"
#include "platform/store/store.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"
#include "tests/support/test_dir.h"

namespace snack {
namespace {

// An engine on another program's database: the store runs in memory, so no write is saved.
class SaveNoticeTest : public ::testing::Test {
 protected:
  static EngineConfig config(const std::filesystem::path& dir) {
    const std::string file = (dir / "other.db").string();
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_exec(db, "CREATE TABLE notes(t TEXT)", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    EngineConfig c;
    c.assetDir = SNACK_SOURCE_DIR "/assets";
    c.storePath = file;
    return c;
  }

  std::filesystem::path dir_ = test::freshTestDir("save_notice_");
  Engine engine{config(dir_)};
};

// Why: a store that cannot save is known when it opens; a player told only at the first write
// could play a whole level believing it was kept.
TEST_F(SaveNoticeTest, AStoreThatCannotSaveShowsTheNoticeAtLaunchForAFewSecondsAndPlayGoesOn) {
  engine.log().keepInMemory(true);
  GameObject* notice = engine.find("SaveNotice");
  ASSERT_TRUE(notice) << "shown before the first scene";
  EXPECT_EQ(notice->scene(), &engine.persistentScene()) << "a scene change must not cut it short";
  const auto* text = engine.find("SaveNotice/Panel/Message")->getComponent<Text>();
  EXPECT_EQ(text->text, "Progress cannot be saved on this device.");
  EXPECT_FALSE(engine.find("SaveNotice/Panel")->getComponent<Image>()->catchesTouches()) << "play goes on under it";
  engine.store().setInt("Coins", 10);
  EXPECT_EQ(engine.store().getInt("Coins"), 10) << "play goes on from memory";

  // A paused game does not hold it up: it counts real time.
  engine.time().setTimeScale(0);
  for (int frame = 0; frame < 60 * 4 + 2; ++frame) engine.step(1.0f / 60);
  EXPECT_FALSE(engine.find("SaveNotice"));

  // Once a run: later failures only reach the log.
  engine.store().setInt("Coins", 11);
  EXPECT_FALSE(engine.find("SaveNotice"));
  EXPECT_EQ(engine.store().failedSaves(), 2);
  for (const std::string& line : engine.log().lines()) EXPECT_EQ(line.find("cannot show"), std::string::npos) << line;
}

}  // namespace
}  // namespace snack
