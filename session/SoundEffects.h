#pragma once
// The level's one-shot sounds as the kitchen, the customers and the pages play them. The sound
// manager of the loaded scene provides them (menus/SoundManager.h); with none loaded, nothing plays.
namespace snack {

class Engine;
struct AudioClip;

// Sounds every scene's sound manager names.
enum class SoundCue { ButtonClick, PopUp, Cheer };

class SoundEffects {
 public:
  virtual ~SoundEffects() = default;
  // Plays clip once over whatever already plays; a null clip plays nothing.
  virtual void PlayEffect(const AudioClip* clip) = 0;
  // Plays the cue's clip; a cheer is one of the cheer-ups, drawn at random.
  virtual void playCue(SoundCue cue) = 0;
};

// Through the loaded scene's sound effects, when there are any.
void playEffect(Engine& engine, const AudioClip* clip);
void playEffect(Engine& engine, SoundCue cue);

}  // namespace snack
