/*
 * Forwards a sound to the SoundEffects the session holds at that moment, and drops it silently
 * when there is none.
 */
#include "session/SoundEffects.h"

#include "session/GameSession.h"

namespace snack {

void playEffect(Engine& engine, const AudioClip* clip) {
  if (SoundEffects* sound = GameSession::of(engine).service<SoundEffects>(); sound && clip) sound->PlayEffect(clip);
}

void playEffect(Engine& engine, SoundCue cue) {
  if (SoundEffects* sound = GameSession::of(engine).service<SoundEffects>()) sound->playCue(cue);
}

}  // namespace snack
