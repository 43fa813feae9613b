/*
 * Collects ALSA's error text in a small store inside the process. capture installs keepLine as the
 * library's handler; ALSA then calls it for its messages, and take hands the stored lines over.
 * Elsewhere both are stubs that catch nothing.
 */
#include "platform/sdl/audio_library_messages.h"

#if defined(__linux__) && !defined(__ANDROID__)
#include <dlfcn.h>

#include <cstdarg>
#include <cstdio>
#include <mutex>
#endif

namespace snack {

#if defined(__linux__) && !defined(__ANDROID__)
namespace {

// The shape of libasound's snd_lib_error_handler_t (alsa/error.h).
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int err, const char* fmt, ...);
using SetAlsaErrorHandler = int (*)(AlsaErrorHandler handler);

std::mutex& lock() {
  static std::mutex m;
  return m;
}

std::vector<std::string>& kept() {
  static std::vector<std::string> lines;
  return lines;
}

// Formats before taking the lock, so only the store's update is guarded; vsnprintf cuts the text
// to 511 characters.
void keepLine(const char*, int, const char*, int, const char* fmt, ...) {
  char text[512];
  va_list args;
  va_start(args, fmt);
  std::vsnprintf(text, sizeof text, fmt, args);
  va_end(args);
  std::lock_guard<std::mutex> hold(lock());
  if (kept().size() == AudioLibraryMessages::kKept) kept().erase(kept().begin());
  kept().emplace_back(text);
}

}  // namespace

bool AudioLibraryMessages::capture() {
  // The static's initializer runs once even with concurrent callers; later calls repeat its
  // result, failure included.
  static const bool captured = [] {
    // The same library SDL loads; the handle is kept for the whole run, so the handler stays set.
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
    auto set = alsa ? reinterpret_cast<SetAlsaErrorHandler>(dlsym(alsa, "snd_lib_error_set_handler")) : nullptr;
    return set && set(keepLine) == 0;
  }();
  return captured;
}

std::vector<std::string> AudioLibraryMessages::take() {
  std::lock_guard<std::mutex> hold(lock());
  std::vector<std::string> lines;
  lines.swap(kept());
  return lines;
}

#else

bool AudioLibraryMessages::capture() { return false; }

std::vector<std::string> AudioLibraryMessages::take() { return {}; }

#endif

}  // namespace snack
