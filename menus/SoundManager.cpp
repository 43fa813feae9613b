/*
 * Plays a level's one-shot effects and its looping clip, and gives other components access through
 * instance. awake() publishes the object and onDestroy() withdraws it, so callers must test
 * instance for null.
 */
#include "menus/SoundManager.h"

#include "menus/MainScene.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"

namespace snack {

SoundManager* SoundManager::instance = nullptr;

void SoundManager::fields(FieldVisitor& v) {
  v.field("effectSource", effectSource);
  v.field("loopSource", loopSource);
  v.field("levelMusic", levelMusic);
  v.field("buttonClick", buttonClick);
  v.field("popUpSound", popUpSound);
  v.field("arrayOfCheerUps", arrayOfCheerUps);
  // PlayLoop takes a clip, which a button cannot pass; only StopLoop is bindable.
  v.action("StopLoop", this, &SoundManager::StopLoop);
}

void SoundManager::awake() { instance = this; }

void SoundManager::start() {
  // BgMusic is still set when the menu's music object has survived into this level.
  if (levelMusic && MainScene::BgMusic) levelMusic->stop();
}

void SoundManager::onDestroy() {
  // A newer manager may have taken over instance already; clearing it regardless would cut callers
  // off from that one.
  if (instance == this) instance = nullptr;
}

void SoundManager::PlayEffect(const AudioClip* x) {
  if (x && effectSource) effectSource->playOneShot(*x, 1.0f);
}

void SoundManager::PlayLoop(const AudioClip* x) {
  if (!loopSource) return;
  // The clip must be in place before play() starts the source.
  loopSource->clip = x;
  loopSource->play();
}

void SoundManager::StopLoop() {
  if (!loopSource) return;
  loopSource->stop();
  loopSource->clip = nullptr;
}

}  // namespace snack
