#pragma once
// The engine's sound played through SDL2_mixer.
//
// A clip is a Mix_Chunk, decoded whole and cached, loaded once at scene load (preload) or at
// first use. One-shots take any free channel of kChannels, so they overlap each other; a looping
// source holds one channel until it stops or loops another clip.
//
// Music is streamed instead: a looping clip longer than kStreamSeconds is opened as the mixer's
// one Mix_Music, which decodes as it plays on the mixer's own thread. Decoding a whole track on
// the main thread cost a level's start 30 ms and the run 3 to 4 MB a track. The mixer has one
// music stream: a second source that loops music while another holds the stream waits for it
// (silent, as the game wants: the level's music stays quiet while the menu's carries on) and
// takes it when that one stops; the latest to ask is the next. The global volume is Mix_MasterVolume (chunks) with Mix_VolumeMusic beside
// it; a mixer older than 2.6.0 has no master volume, and then every channel's volume carries the
// global one (loops are set again when it changes). With no audio device (CI, a virtual display) one info line is logged and everything is
// silent; nothing fails.
#include <SDL_mixer.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/audio.h"

namespace snack {

class Assets;
class Log;

class SdlAudioOutput final : public AudioOutput {
 public:
  static constexpr int kChannels = 32;
  static constexpr double kStreamSeconds = 8;
  static constexpr int kMaxChannels = 64;  // grown to when loops and one-shots fill the first set

  // Opens the audio device (44100 Hz stereo); silent when there is none.
  SdlAudioOutput(const Assets& assets, Log& log);
  ~SdlAudioOutput() override;
  SdlAudioOutput(const SdlAudioOutput&) = delete;
  SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

  void playOneShot(const AudioClip& clip, float volume) override;
  void playLoop(Handle source, const AudioClip& clip, float volume) override;
  void stopLoop(Handle source) override;
  void setMasterVolume(float volume) override;

  // Loads every clip Assets has read so far; false after logging
  // "cannot load sound <file>: <reason>" for each one that fails. True when silent.
  bool preloadAll();
  // Holds every channel while the app is in the background.
  void pause(bool paused);

  bool active() const { return open_; }
  // The channel a source loops on, or -1 (none, or a stream).
  int loopChannel(Handle source) const;
  // Whether source's loop plays on the music stream now.
  bool streaming(Handle source) const { return open_ && streamOwner_ && streamOwner_ == source; }
  // Whether source's loop waits for the music stream.
  bool waitingForStream(Handle source) const;

 private:
  struct Loop {
    int channel = -1;
    float volume = 1;
  };
  // The one log line of a start without sound: the reason, and the sound library's last word.
  void runSilent(const std::string& reason);
  struct StreamRequest {
    Handle source;
    const AudioClip* clip = nullptr;
    float volume = 1;
  };
  Mix_Chunk* chunk(const AudioClip& clip);
  // The clip opened as music when it is long enough to stream; null for a clip to decode whole.
  Mix_Music* music(const AudioClip& clip);
  void startStream(const StreamRequest& request);
  // The music volume for the stream's own volume.
  int musicVolume(float volume) const;
  int playOnFreeChannel(Mix_Chunk* chunk, int loops);
  // The channel volume for a sound's own volume.
  int channelVolume(float volume) const;

  const Assets& assets_;
  Log& log_;
  bool open_ = false;
  bool ownsAudioSubsystem_ = false;
  int channels_ = 0;
  std::unordered_map<const AudioClip*, Mix_Chunk*> chunks_;  // null: failed, logged once
  float master_ = 1;  // the global volume: on the music stream, and per channel without Mix_MasterVolume
  std::unordered_map<Handle, Loop, HandleHash> loops_;
  std::unordered_map<const AudioClip*, Mix_Music*> musics_;  // null: not music (or failed, logged)
  Handle streamOwner_;                  // the source on the music stream
  float streamVolume_ = 1;
  std::vector<StreamRequest> waiting_;  // oldest first
};

}  // namespace snack
