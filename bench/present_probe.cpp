// Counts the frames a program shows, from outside: a library loaded into the game with
// LD_PRELOAD by bench_run, so that any build of the game (this one, a baseline) is measured the
// same way, at the real present.
//
// It stands in front of SDL's calls that put a frame on screen (SDL_RenderPresent, and the
// window-surface updates a software renderer may call instead) and, after the real call returns,
// records into the file named by SNACK_PRESENT_PROBE: how many frames were shown, the monotonic
// time of the first and of the last, and the pixels updated. bench_run maps the same file and
// reads it while the game runs. Without the variable the calls pass straight through.
#include <SDL.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>

#include "bench/present_probe.h"

namespace {

snack::bench::PresentRecord* record() {
  static snack::bench::PresentRecord* mapped = [] () -> snack::bench::PresentRecord* {
    const char* path = std::getenv(snack::bench::kPresentProbeVariable);
    if (!path) return nullptr;
    const int fd = open(path, O_RDWR);
    if (fd < 0) return nullptr;
    void* p = mmap(nullptr, sizeof(snack::bench::PresentRecord), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    close(fd);
    return p == MAP_FAILED ? nullptr : static_cast<snack::bench::PresentRecord*>(p);
  }();
  return mapped;
}

int64_t nowNs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return int64_t(t.tv_sec) * 1000000000 + t.tv_nsec;
}

void shown(int64_t pixels) {
  snack::bench::PresentRecord* r = record();
  if (!r) return;
  const int64_t now = nowNs();
  if (r->frames == 0) r->firstNs = now;
  r->lastNs = now;
  r->pixels += pixels;
  std::atomic_thread_fence(std::memory_order_release);
  ++r->frames;
}

template <class Fn>
Fn next(const char* name) {
  return reinterpret_cast<Fn>(dlsym(RTLD_NEXT, name));
}

int64_t windowPixels(SDL_Window* window) {
  int w = 0, h = 0;
  if (window) SDL_GetWindowSize(window, &w, &h);
  return int64_t(w) * h;
}

}  // namespace

extern "C" {

void SDL_RenderPresent(SDL_Renderer* renderer) {
  static auto real = next<void (*)(SDL_Renderer*)>("SDL_RenderPresent");
  real(renderer);
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer, &w, &h);
  shown(int64_t(w) * h);
}

int SDL_UpdateWindowSurface(SDL_Window* window) {
  static auto real = next<int (*)(SDL_Window*)>("SDL_UpdateWindowSurface");
  const int result = real(window);
  shown(windowPixels(window));
  return result;
}

int SDL_UpdateWindowSurfaceRects(SDL_Window* window, const SDL_Rect* rects, int count) {
  static auto real = next<int (*)(SDL_Window*, const SDL_Rect*, int)>("SDL_UpdateWindowSurfaceRects");
  const int result = real(window, rects, count);
  int64_t pixels = 0;
  for (int i = 0; i < count; ++i) pixels += int64_t(rects[i].w) * rects[i].h;
  shown(pixels);
  return result;
}

}  // extern "C"
