#pragma once
// The ALSA library prints its complaints to standard error itself ("ALSA lib pcm.c:2666:(...)
// Unknown PCM default"), eight lines at each start on a machine without a sound card, before SDL
// reports the failure that the game already logs in one line ("no audio device (...): running
// silent"). This takes ALSA's error output over: its latest lines are kept here and the audio
// output reads them when it opens, so standard error stays the game's.
//
// The handler is installed through libasound's own snd_lib_error_set_handler, looked up at run
// time: a system without libasound (or a build that is not a Linux desktop) changes nothing.
// ALSA may call it from SDL's audio thread, so the lines are kept under a lock.
#include <string>
#include <vector>

namespace snack {

class AudioLibraryMessages {
 public:
  static constexpr size_t kKept = 16;  // the latest lines; older ones are dropped

  // Sends ALSA's error lines here instead of standard error from now on; calling it again does
  // nothing. False when there is no ALSA library to take over.
  static bool capture();
  // The lines caught since the last take, oldest first, without ALSA's "file:line:(function)"
  // prefix; the store is emptied.
  static std::vector<std::string> take();
};

}  // namespace snack
