// The sound manager's one-shots and loop, and its singleton.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menus/MainScene.h"
#include "menus/SoundManager.h"
#include "platform/scene/assets.h"
#include "platform/audio/audio.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"

namespace snack {
namespace {

// Checks which sounds a SoundManager starts and stops, and which manager instance() hands out. The
// tests begin with one manager from makeManager, whose sources sit on named child objects so that
// the audio history tells them apart, and events() turns that history into lines that can be
// compared in order. The clips are declared before the engine and so are destroyed after it,
// because the sources hold pointers to them.
struct SoundManagerTest : ::testing::Test {
  AudioClip cheer{"cheer1.wav"};
  AudioClip music{"music.wav"};
  Engine engine{EngineConfig{}};
  SoundManager* sound = nullptr;

  SoundManagerTest() { sound = makeManager("SoundManager"); }
  SoundManager* makeManager(const char* name) {
    GameObject* o = engine.createObject(name);
    auto* s = o->addComponent<SoundManager>();
    s->effectSource = engine.createObject("Effects", o)->addComponent<AudioSource>();
    AudioSource* loop = engine.createObject("Loop", o)->addComponent<AudioSource>();
    loop->loop = true;
    s->loopSource = loop;
    return s;
  }
  std::vector<std::string> events() {
    std::vector<std::string> out;
    for (const SoundEvent& e : engine.audio().history()) {
      // The stop event of a loop carries no clip, so its line ends after the source, as in "stop
      // Loop"; a one-shot reads "shot Effects cheer1.wav".
      const char* kind = e.kind == SoundEvent::Kind::OneShot ? "shot " : e.kind == SoundEvent::Kind::Loop ? "loop " : "stop ";
      out.push_back(kind + e.source + (e.clip.empty() ? "" : " " + e.clip));
    }
    return out;
  }
};

TEST_F(SoundManagerTest, EffectsOverlapAndTheLoopStopsWithItsClip) {
  sound->PlayEffect(&cheer);
  sound->PlayEffect(&cheer);  // two served items in a row: two cheers
  sound->PlayEffect(nullptr);
  sound->PlayLoop(&music);
  sound->StopLoop();
  const std::vector<std::string> expected = {"shot Effects cheer1.wav", "shot Effects cheer1.wav",
                                             "loop Loop music.wav", "stop Loop"};
  EXPECT_EQ(events(), expected);
  EXPECT_EQ(sound->loopSource->clip, nullptr);
}

// The menu music plays on into a level; the level's own tune then stays quiet, so two never play.
TEST_F(SoundManagerTest, TheLevelMusicPlaysOnlyWithoutMenuMusic) {
  // Both passes share one engine, so each pass destroys its own objects and steps once; otherwise
  // the first level would still be there in the second.
  for (bool menuMusic : {false, true}) {
    SCOPED_TRACE(menuMusic ? "menu music carries on" : "level opened on its own");
    GameObject* bg = menuMusic ? engine.createObject("BgMusic") : nullptr;
    MainScene::BgMusic(engine) = bg;
    SoundManager* level = makeManager("Level");
    auto* music = engine.createObject("Music", &level->gameObject())->addComponent<AudioSource>();
    music->clip = &this->music;
    music->loop = true;
    music->play();
    level->levelMusic = music;
    // The tune is already playing when levelMusic is set, so the check has to wait for this step,
    // in which the manager silences it if menu music exists.
    engine.step(1.0f / 60);
    EXPECT_EQ(music->isPlaying(), !menuMusic);
    engine.destroy(&level->gameObject());
    if (bg) engine.destroy(bg);
    engine.step(1.0f / 60);
  }
  MainScene::BgMusic(engine).reset();
}

TEST_F(SoundManagerTest, InstanceIsTheManagerCreatedLast) {
  EXPECT_EQ(SoundManager::instance(engine), sound);
  SoundManager* next = makeManager("NextScene");
  EXPECT_EQ(SoundManager::instance(engine), next);
  // The older manager's destruction must not clear the newer one's registration; instance() goes
  // back to null when the current manager goes.
  engine.destroy(&sound->gameObject());
  engine.step(1.0f / 60);
  EXPECT_EQ(SoundManager::instance(engine), next);
  engine.destroy(&next->gameObject());
  engine.step(1.0f / 60);
  EXPECT_EQ(SoundManager::instance(engine), nullptr);
}

}  // namespace
}  // namespace snack
