/*
 * Plays clips through SDL2_mixer, or stays silent when the constructor could not open a device:
 * open_ then remains false and the playing calls return early. A looping clip goes first to
 * music(), which returns a stream for a long one and null for the rest; null sends it on to
 * chunk() and a mixer channel. Both caches are keyed by the clip's address, so an AudioClip must
 * stay where it is while this object lives. One source at a time owns the music stream, and
 * stopLoop() hands it on to a waiting one.
 */
#include "platform/sdl/sdl_audio_output.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/sdl/audio_library_messages.h"
#include "platform/scene/assets.h"

namespace snack {
namespace {

// The clamp comes before the scaling, because the mixer takes a negative volume as a question and
// changes nothing. With MIX_MAX_VOLUME at 128, 0.3 gives 38.4 and so 38, and 1.7 gives 128.
int mixVolume(float volume) { return int(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

#if SDL_MIXER_VERSION_ATLEAST(2, 6, 0)
constexpr bool kMixerHasMasterVolume = true;
#else
constexpr bool kMixerHasMasterVolume = false;
#endif

}  // namespace

// ALSA's own lines about the probe go to the one log line of a failure, not to standard error.
SdlAudioOutput::SdlAudioOutput(const Assets& assets, Log& log) : assets_(assets), log_(log) {
  AudioLibraryMessages::capture();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    runSilent(SDL_GetError());
    return;
  }
  // Set before the device is opened, so the destructor shuts the subsystem down even when
  // Mix_OpenAudio fails.
  ownsAudioSubsystem_ = true;
  Mix_Init(MIX_INIT_OGG);
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    runSilent(Mix_GetError());
    return;
  }
  AudioLibraryMessages::take();  // a probe that found a device after all: nothing to tell
  open_ = true;
  channels_ = Mix_AllocateChannels(kChannels);
}

void SdlAudioOutput::runSilent(const std::string& reason) {
  const std::vector<std::string> alsa = AudioLibraryMessages::take();
  const std::string detail = alsa.empty() ? "" : "; the sound library said: " + alsa.back();
  log_.info("no audio device (" + reason + detail + "): running silent");
}

// Playback stops before the clips are freed, and they are freed before the device closes. Null
// entries stand for failed loads or clips that do not stream.
SdlAudioOutput::~SdlAudioOutput() {
  if (open_) {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [clip, c] : chunks_)
      if (c) Mix_FreeChunk(c);
    for (auto& [clip, m] : musics_)
      if (m) Mix_FreeMusic(m);
    Mix_CloseAudio();
  }
  if (ownsAudioSubsystem_) {
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

// A failed load is cached as null too, so the file is not tried again at each play.
Mix_Chunk* SdlAudioOutput::chunk(const AudioClip& clip) {
  if (auto it = chunks_.find(&clip); it != chunks_.end()) return it->second;
  const std::string file = assets_.soundPath(clip);
  Mix_Chunk* c = Mix_LoadWAV(file.c_str());
  if (!c) log_.error("cannot load sound " + file + ": " + Mix_GetError());
  chunks_[&clip] = c;
  return c;
}

Mix_Music* SdlAudioOutput::music(const AudioClip& clip) {
  if (auto it = musics_.find(&clip); it != musics_.end()) return it->second;
  const std::string file = assets_.soundPath(clip);
  // Opening reads the headers only; the length decides.
  Mix_Music* m = Mix_LoadMUS(file.c_str());
  // A length of exactly 8 s is still decoded whole. An unknown length is reported as -1 and takes
  // the same path.
  if (m && Mix_MusicDuration(m) <= kStreamSeconds) {
    Mix_FreeMusic(m);
    m = nullptr;
  }
  musics_[&clip] = m;
  return m;
}

// Both callers come here with no stream owner, so a failure leaves the stream free.
void SdlAudioOutput::startStream(const StreamRequest& request) {
  Mix_Music* m = music(*request.clip);
  if (!m || Mix_PlayMusic(m, -1) != 0) {
    log_.error("cannot play sound " + assets_.soundPath(*request.clip) + ": " + Mix_GetError());
    return;
  }
  streamOwner_ = request.source;
  streamVolume_ = request.volume;
  Mix_VolumeMusic(musicVolume(request.volume));
}

int SdlAudioOutput::musicVolume(float volume) const { return mixVolume(volume * master_); }

bool SdlAudioOutput::waitingForStream(Handle source) const {
  return std::any_of(waiting_.begin(), waiting_.end(), [&](const StreamRequest& r) { return r.source == source; });
}

// Grows the channel set only when no channel could be had, by 8 at a time (32, 40, up to 64), and
// then tries once more.
int SdlAudioOutput::playOnFreeChannel(Mix_Chunk* c, int loops) {
  int channel = Mix_PlayChannel(-1, c, loops);
  if (channel < 0 && channels_ < kMaxChannels) {
    channels_ = Mix_AllocateChannels(std::min(channels_ + 8, kMaxChannels));
    channel = Mix_PlayChannel(-1, c, loops);
  }
  return channel;  // -1: every channel busy; the sound is dropped
}

void SdlAudioOutput::playOneShot(const AudioClip& clip, float volume) {
  if (!open_) return;
  Mix_Chunk* c = chunk(clip);
  if (!c) return;
  const int channel = playOnFreeChannel(c, 0);
  // A channel keeps the volume of its last sound, so each play sets its own.
  if (channel >= 0) Mix_Volume(channel, channelVolume(volume));
}

void SdlAudioOutput::playLoop(Handle source, const AudioClip& clip, float volume) {
  if (!open_) return;
  // A source has at most one loop. If it held the stream, this may start a waiting source, and new
  // music for this one then joins the queue.
  stopLoop(source);
  if (music(clip)) {
    const StreamRequest request{source, &clip, volume};
    if (streamOwner_)
      waiting_.push_back(request);
    else
      startStream(request);
    return;
  }
  Mix_Chunk* c = chunk(clip);
  if (!c) return;
  const int channel = playOnFreeChannel(c, -1);
  if (channel < 0) return;
  Mix_Volume(channel, channelVolume(volume));
  loops_[source] = Loop{channel, volume};
}

void SdlAudioOutput::stopLoop(Handle source) {
  std::erase_if(waiting_, [&](const StreamRequest& r) { return r.source == source; });
  if (streamOwner_ && streamOwner_ == source) {
    streamOwner_ = Handle{};
    if (open_) Mix_HaltMusic();
    if (!waiting_.empty()) {
      // Copied before the pop, since startStream() takes a reference and the popped element is
      // gone.
      const StreamRequest next = waiting_.back();
      waiting_.pop_back();
      startStream(next);
    }
    return;
  }
  auto it = loops_.find(source);
  if (it == loops_.end()) return;
  if (open_) Mix_HaltChannel(it->second.channel);
  loops_.erase(it);
}

int SdlAudioOutput::channelVolume(float volume) const {
  return mixVolume(kMixerHasMasterVolume ? volume : volume * master_);
}

// master_ is stored first because musicVolume() reads it. With no stream the music volume is set
// as for a sound at 1, and startStream() sets the real one later.
void SdlAudioOutput::setMasterVolume(float volume) {
  if (!open_) return;
  master_ = std::clamp(volume, 0.0f, 1.0f);
  // The master volume does not reach the music stream: its volume carries it.
  Mix_VolumeMusic(musicVolume(streamOwner_ ? streamVolume_ : 1));
#if SDL_MIXER_VERSION_ATLEAST(2, 6, 0)
  Mix_MasterVolume(mixVolume(volume));
#else
  for (const auto& [source, loop] : loops_) Mix_Volume(loop.channel, channelVolume(loop.volume));
#endif
}

bool SdlAudioOutput::preloadAll() {
  if (!open_) return true;
  bool ok = true;
  // The clip is loaded before ok is looked at, so one failure does not keep the remaining clips
  // from being tried and logged.
  assets_.forEachClip([&](const AudioClip& clip) { ok = (music(clip) || chunk(clip)) && ok; });
  return ok;
}

void SdlAudioOutput::pause(bool paused) {
  if (!open_) return;
  if (paused) {
    Mix_Pause(-1);
    Mix_PauseMusic();
  } else {
    Mix_Resume(-1);
    Mix_ResumeMusic();
  }
}

int SdlAudioOutput::loopChannel(Handle source) const {
  auto it = loops_.find(source);
  return it == loops_.end() ? -1 : it->second.channel;
}

}  // namespace snack
