/*
 * Ties the global volume, 1 or 0, to one stored integer: set changes both, while apply brings the
 * volume in line with the store.
 */
#include "session/SoundSetting.h"

#include "platform/audio/audio.h"
#include "platform/engine/engine.h"
#include "platform/store/store.h"

namespace snack {

bool SoundSetting::isOn(Engine& engine) { return engine.store().getInt(kKey, 1) != 0; }

void SoundSetting::set(Engine& engine, bool on) {
  engine.store().setInt(kKey, on ? 1 : 0);
  engine.audio().setVolume(on ? 1.0f : 0.0f);
}

void SoundSetting::apply(Engine& engine) { engine.audio().setVolume(isOn(engine) ? 1.0f : 0.0f); }

}  // namespace snack
