// Scene loads: at once, at the end of the frame, asynchronously; persistent objects; failures.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/support/project.h"
#include "platform/scene/assets.h"
#include "platform/core/component_registry.h"
#include "platform/engine/engine.h"
#include "platform/core/game_object.h"
#include "platform/scene/scene.h"
#include "platform/scene/project_settings.h"
#include "platform/scene/scene_manager.h"

using namespace snack;

namespace {

// Log shared by every Probe in every engine. Entries are appended in call order, so comparing the
// whole vector checks both which callbacks ran and in what sequence. Because it is a global, it
// outlives the engines: entries written while an engine is being destroyed can still be read, and
// they stay until something clears them.
std::vector<std::string> calls;

// Records its life cycle; on its first update it may request a load.
class Probe final : public Component {
 public:
  SNACK_COMPONENT(Probe)
  void fields(FieldVisitor& v) override {
    // These strings are the JSON keys used in the scene texts below. The order of the visits
    // matters too: the unknown-field message in the broken scene test lists the fields in this
    // order.
    v.field("loadOnUpdate", loadOnUpdate);
    v.field("loadOnAwake", loadOnAwake);
  }
  void awake() override {
    calls.push_back("awake " + gameObject().name());
    if (!loadOnAwake.empty()) engine().scenes().loadScene(loadOnAwake);
  }
  void onDisable() override { calls.push_back("disable " + gameObject().name()); }
  void onDestroy() override {
    calls.push_back("destroy " + gameObject().name());
    // Engine services still answer while a scene is torn down.
    (void)engine().find("anything");
  }
  void update() override {
    if (!loadOnUpdate.empty()) {
      engine().scenes().loadScene(loadOnUpdate);
      // The active scene is read after the request on purpose. Inside a frame it must still be the
      // old scene, so the entry itself proves that the load was deferred.
      calls.push_back("requested " + loadOnUpdate + " in " + engine().activeScene().name());
      // Makes the request one-shot; otherwise a further update of the same object would ask for
      // the load again.
      loadOnUpdate.clear();
    }
  }
  std::string loadOnUpdate;
  std::string loadOnAwake;
};

// Builds a scene with one object carrying one Probe. The extra text is pasted right after the type
// value, so it must start with a comma: passing , "loadOnAwake": "X" gives {"type": "Probe",
// "loadOnAwake": "X"}. Nothing is escaped.
std::string sceneWith(const std::string& object, const std::string& extra = "") {
  return R"({"objects": [{"name": ")" + object + R"(", "components": [{"type": "Probe")" + extra + "}]}]}";
}

class SceneManagerTest : public ::testing::Test {
 protected:
  SceneManagerTest() : engine(config()) {
    engine.registry().add<Probe>();
    engine.log().keepInMemory(true);
    // Drops whatever the previous test's engine logged during its destruction, which happens after
    // that test's body has ended.
    calls.clear();
    scene("1.MainScene", sceneWith("Menu"));
    scene("2.0.MainSelectionScene", sceneWith("Areas"));
    scene("3.1.DonutGamePlayScene", sceneWith("Kitchen"));
  }
  // Static because it runs in the constructor's initializer list, before the engine member exists;
  // the teardown test also uses it for a second engine.
  static EngineConfig config() {
    EngineConfig c;
    c.assetDir = "/nonexistent/snack-assets";  // the game's catalogue; scenes from memory
    return test::withGameProject(c);
  }
  // Registers the text under the path the assets derive from the scene name, so the loader takes
  // it from memory. Tests call this again for a name the constructor already set, and rely on the
  // later text winning.
  void scene(const std::string& name, const std::string& text) {
    engine.scenes().loader().addSource(engine.assets().scenePath(name), text);
  }
  SceneManager& scenes() { return engine.scenes(); }
  void step() { engine.step(1.0f / 60); }

  Engine engine;
};

TEST_F(SceneManagerTest, LoadsAtOnceOutsideAFrame) {
  EXPECT_EQ(scenes().active().name(), "Empty");
  EXPECT_TRUE(scenes().loadScene("1.MainScene"));
  // No step has run yet, so the new name here shows that the load finished inside the call.
  EXPECT_EQ(scenes().active().name(), "1.MainScene");
  EXPECT_EQ(scenes().active().buildIndex(), 1);
  EXPECT_TRUE(engine.find("Menu"));
  EXPECT_EQ(calls, (std::vector<std::string>{"awake Menu"}));
}

TEST_F(SceneManagerTest, LoadsByBuildPositionAndNow) {
  // Build positions count from zero: position 0 is the splash scene used further down, so 2 is the
  // selection scene.
  EXPECT_TRUE(scenes().loadScene(2));
  EXPECT_EQ(scenes().active().name(), "2.0.MainSelectionScene");
  std::string error;
  EXPECT_TRUE(scenes().loadNow("3.1.DonutGamePlayScene", &error)) << error;
  EXPECT_TRUE(engine.find("Kitchen"));
  EXPECT_FALSE(engine.find("Areas"));
}

// Inside a frame the load waits for the frame's end (step 10); the old scene gets onDisable and
// onDestroy before the new scene's awake, and persistent objects survive.
TEST_F(SceneManagerTest, ReplacesAtFrameEndKeepingPersistentObjects) {
  scene("1.MainScene", sceneWith("Menu", R"(, "loadOnUpdate": "3.1.DonutGamePlayScene")"));
  ASSERT_TRUE(scenes().loadScene("1.MainScene"));
  GameObject* music = engine.createObject("MenuMusic");
  music->addComponent<Probe>();
  engine.dontDestroyOnLoad(music);
  // Leaves out the set-up entries, so the expected list covers the one frame only.
  calls.clear();
  step();
  EXPECT_EQ(calls, (std::vector<std::string>{"requested 3.1.DonutGamePlayScene in 1.MainScene", "disable Menu",
                                             "destroy Menu", "awake Kitchen"}));
  EXPECT_EQ(scenes().active().name(), "3.1.DonutGamePlayScene");
  // Comparing pointers shows that the same object survived, not a new one with the same name.
  EXPECT_EQ(engine.find("MenuMusic"), music);
  EXPECT_TRUE(music->activeInHierarchy());
  EXPECT_FALSE(engine.find("Menu"));
}

TEST_F(SceneManagerTest, UnknownSceneLogsAnErrorAndStays) {
  ASSERT_TRUE(scenes().loadScene("1.MainScene"));
  calls.clear();
  EXPECT_FALSE(scenes().loadScene("9.NoSuchScene"));
  EXPECT_FALSE(scenes().loadScene(42));
  EXPECT_EQ(scenes().loadSceneAsync("Nope"), nullptr);
  step();
  EXPECT_EQ(scenes().active().name(), "1.MainScene");
  EXPECT_TRUE(engine.find("Menu"));
  EXPECT_TRUE(calls.empty());
  const auto& lines = engine.log().lines();
  // One line for each of the three rejected requests; the successful load at the start must log
  // nothing.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0],
            "ERROR: scene '9.NoSuchScene' is not in the scene catalogue (buildScenes in project.json) and is not a "
            ".json path; staying in '1.MainScene'");
  // The reported range is inclusive, so its upper end is the catalogue size minus one.
  const std::string last = std::to_string(engine.project().buildScenes().size() - 1);
  EXPECT_EQ(lines[1], "ERROR: scene build position 42 is outside 0.." + last + "; staying in '1.MainScene'");
}

TEST_F(SceneManagerTest, AsyncLoadProgressesAndReplacesAtALaterFrameEnd) {
  ASSERT_TRUE(scenes().loadScene("1.MainScene"));
  calls.clear();
  AsyncLoad* load = scenes().loadSceneAsync("2.0.MainSelectionScene");
  ASSERT_TRUE(load);
  EXPECT_FLOAT_EQ(load->progress(), 0);
  EXPECT_FALSE(load->isDone());
  // The first step only builds the scene, which stops progress at 0.9; the second step swaps it in
  // and brings progress to 1.
  step();
  EXPECT_FLOAT_EQ(load->progress(), 0.9f);
  EXPECT_FALSE(load->isDone());
  EXPECT_EQ(scenes().active().name(), "1.MainScene");
  EXPECT_TRUE(calls.empty());  // built, not yet awake
  step();
  EXPECT_FLOAT_EQ(load->progress(), 1);
  EXPECT_TRUE(load->isDone());
  EXPECT_FALSE(load->failed());
  EXPECT_EQ(scenes().active().name(), "2.0.MainSelectionScene");
  EXPECT_EQ(calls, (std::vector<std::string>{"disable Menu", "destroy Menu", "awake Areas"}));
}

TEST_F(SceneManagerTest, LaterRequestWins) {
  AsyncLoad* first = scenes().loadSceneAsync("1.MainScene");
  AsyncLoad* second = scenes().loadSceneAsync(2);
  // A replaced request counts as done as well as cancelled, so code that polls isDone() does not
  // wait forever.
  EXPECT_TRUE(first->cancelled());
  EXPECT_TRUE(first->isDone());
  step();
  step();
  EXPECT_TRUE(second->isDone());
  EXPECT_EQ(scenes().active().name(), "2.0.MainSelectionScene");
  EXPECT_EQ(calls, (std::vector<std::string>{"awake Areas"}));
}

TEST_F(SceneManagerTest, BrokenSceneKeepsTheCurrentOneAndReportsTheError) {
  scene("2.0.MainSelectionScene", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "oops": 1}]}]})");
  ASSERT_TRUE(scenes().loadScene("1.MainScene"));
  std::string error;
  EXPECT_FALSE(scenes().loadNow("2.0.MainSelectionScene", &error));
  const std::string file = engine.assets().scenePath("2.0.MainSelectionScene");
  EXPECT_EQ(error, file + ": objects[0].components[0].oops: unknown field 'oops' of Probe (its fields: loadOnUpdate, "
                          "loadOnAwake)");
  EXPECT_EQ(scenes().lastError(), error);
  EXPECT_EQ(scenes().active().name(), "1.MainScene");
  EXPECT_TRUE(engine.find("Menu"));
  ASSERT_FALSE(engine.log().lines().empty());
  // rfind with position 0 can match only at the start, so a result of 0 means "starts with".
  EXPECT_EQ(engine.log().lines().back().rfind("ERROR: scene load failed: " + file, 0), 0u);

  // Emptied so that the later check on lastError() proves the asynchronous failure set it anew.
  scenes().clearError();
  AsyncLoad* load = scenes().loadSceneAsync("2.0.MainSelectionScene");
  step();
  EXPECT_TRUE(load->isDone());
  EXPECT_TRUE(load->failed());
  EXPECT_EQ(scenes().lastError(), error);
  EXPECT_EQ(scenes().active().name(), "1.MainScene");
  // A requester that recovers by itself (the loading screen) sees the failure; the run goes on.
  scenes().clearError();
  load = scenes().loadSceneAsync("2.0.MainSelectionScene");
  // Must be set before the step, since the failure is found there. The error is then still logged,
  // but lastError() stays empty.
  load->callerRecovers();
  step();
  EXPECT_TRUE(load->failed());
  EXPECT_TRUE(scenes().lastError().empty());
  EXPECT_EQ(engine.log().lines().back().rfind("ERROR: scene load failed: " + file, 0), 0u);
  // A catalogued scene whose file is missing.
  EXPECT_FALSE(scenes().loadNow("4.1.BurgerGamePlayScene", &error));
  EXPECT_NE(error.find("4.1.BurgerGamePlayScene.json: (file): cannot open scene file"), std::string::npos) << error;
}

TEST_F(SceneManagerTest, PathEndingInJsonIsOpenedAsAFile) {
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "snack_custom_scene.json";
  // The temporary stream closes at the end of this statement, so the text is fully written before
  // the load opens the file.
  std::ofstream(file) << sceneWith("Custom");
  ASSERT_TRUE(scenes().loadScene(file.string()));
  EXPECT_EQ(scenes().active().name(), "snack_custom_scene");
  // A scene opened by path has no place in the catalogue, hence -1; its name is the file name
  // without the extension.
  EXPECT_EQ(scenes().active().buildIndex(), -1);
  EXPECT_TRUE(engine.find("Custom"));
  std::filesystem::remove(file);
}

// A load requested from awake while a load is applied waits for the end of the next frame.
TEST_F(SceneManagerTest, LoadFromAwakeWaitsForTheNextFrameEnd) {
  scene("0.SplashScene", sceneWith("Splash", R"(, "loadOnAwake": "1.MainScene")"));
  ASSERT_TRUE(scenes().loadScene(0));
  EXPECT_EQ(scenes().active().name(), "0.SplashScene");
  // The splash scene is already active, yet the request made in its awake is only queued, not run
  // inside the load in progress.
  EXPECT_TRUE(scenes().hasPendingLoad());
  step();
  EXPECT_EQ(scenes().active().name(), "1.MainScene");
  EXPECT_EQ(calls, (std::vector<std::string>{"awake Splash", "disable Splash", "destroy Splash", "awake Menu"}));
}

TEST_F(SceneManagerTest, EngineTeardownDestroysSceneAndPersistentObjects) {
  {
    // The inner scope ends this engine's life before the check below. The fixture's own engine has
    // loaded no scene, so it adds nothing to the log.
    Engine local(config());
    local.registry().add<Probe>();
    local.scenes().loader().addSource(local.assets().scenePath("1.MainScene"), sceneWith("Menu"));
    ASSERT_TRUE(local.scenes().loadScene("1.MainScene"));
    GameObject* kept = local.createObject("Kept");
    kept->addComponent<Probe>();
    local.dontDestroyOnLoad(kept);
    calls.clear();
  }
  // Scene objects go first and persistent ones after them, each disabled before it is destroyed.
  EXPECT_EQ(calls, (std::vector<std::string>{"disable Menu", "destroy Menu", "disable Kept", "destroy Kept"}));
}

}  // namespace
