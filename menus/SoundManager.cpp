/*
 * Offers itself to the session as both SoundManager and SoundEffects from awake until onDestroy,
 * so callers can reach it under either type. Cues are turned into clips and go out as one-shots on
 * effectSource, while PlayLoop and StopLoop work on loopSource.
 */
#include "menus/SoundManager.h"

#include "menus/MainScene.h"
#include "session/GameSession.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"

namespace snack {

SoundManager* SoundManager::instance(Engine& engine) { return GameSession::of(engine).service<SoundManager>(); }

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

void SoundManager::awake() {
  GameSession& session = GameSession::of(engine());
  session.provide<SoundManager>(*this);
  session.provide<SoundEffects>(*this);
}

// A source with playOnAwake set has begun its clip in onEnable by now, so the tune is stopped
// here, not held back.
void SoundManager::start() {
  if (levelMusic && MainScene::BgMusic(engine())) levelMusic->stop();
}

void SoundManager::onDestroy() {
  GameSession::of(engine()).withdraw<SoundManager>(*this);
  GameSession::of(engine()).withdraw<SoundEffects>(*this);
}

void SoundManager::PlayEffect(const AudioClip* x) {
  if (x && effectSource) effectSource->playOneShot(*x, 1.0f);
}

void SoundManager::playCue(SoundCue cue) {
  switch (cue) {
    case SoundCue::ButtonClick: PlayEffect(buttonClick); break;
    case SoundCue::PopUp: PlayEffect(popUpSound); break;
    case SoundCue::Cheer:
      // An empty list has no index to pick; with three clips the valid ones are 0 to 2.
      if (!arrayOfCheerUps.empty())
        PlayEffect(arrayOfCheerUps[size_t(engine().random().range(0, int(arrayOfCheerUps.size())))]);
      break;
  }
}

void SoundManager::PlayLoop(const AudioClip* x) {
  if (!loopSource) return;
  // play() reads the source's clip, so it is assigned first.
  loopSource->clip = x;
  loopSource->play();
}

void SoundManager::StopLoop() {
  if (!loopSource) return;
  loopSource->stop();
  // With no clip, a later play() on this source does nothing.
  loopSource->clip = nullptr;
}

}  // namespace snack
