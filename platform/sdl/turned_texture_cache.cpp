/*
 * Serves turned pictures from a map keyed by picture, angle step and flips. A miss has to pass a
 * table of recent requests and a size limit before a copy is drawn, read back and stored, and
 * textureBytes_ follows what the map holds. The caller's now also marks the current paint: making
 * room passes over entries stamped with exactly that value, so one paint must pass the same now
 * throughout. A returned pointer points into the map and is good until its entry is evicted or
 * cleared.
 */
#include "platform/sdl/turned_texture_cache.h"

#include <cmath>

namespace snack {
namespace {

constexpr float kDegrees = 3.14159265358979f / 180.0f;
constexpr float kStepDegrees = 360.0f / TurnedTextureCache::kSteps;

}  // namespace

const SvgTexture* TurnedTextureCache::get(const SvgTexture& source, float angle, bool flipX, bool flipY, double now,
                                          float* turnedAngle) {
  // Rounds to the nearest of 128 steps of 2.8125 degrees. -10 gives step -4, wrapped to 124, so
  // the copy is made at 348.75 (-11.25); 359 rounds to 128 and wraps to 0.
  int step = int(std::lround(angle / kStepDegrees)) % kSteps;
  if (step < 0) step += kSteps;
  const int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
  // The id fills the upper half, the step starts at bit 8 and the flips take the two lowest bits,
  // so the parts cannot overlap.
  const uint64_t key = uint64_t(source.id) << 32 | uint64_t(step) << 8 | uint64_t(flip);
  if (turnedAngle) *turnedAngle = float(step) * kStepDegrees;
  auto it = entries_.find(key);
  if (it == entries_.end()) {
    // The hash picks one of 512 slots and a colliding key simply overwrites it. The cost is a copy
    // made later, not a wrong one, because the full key is compared.
    Seen& seen = seen_[(key * 0x9E3779B97F4A7C15ull >> 40) % kSeen];
    // The time is set only when the wait starts over: first asked at 10.0, a request at 12.5 gets
    // a copy, one at 13.5 starts again. A clock that went back also starts over.
    if (seen.key != key || now - seen.at > kKeepSeconds || now < seen.at) {
      seen = Seen{key, now};
      return nullptr;  // asked for once so far: turned by the renderer
    }
    // The copy's size, known before making it.
    const float a = float(step) * kStepDegrees * kDegrees;
    const float c = std::fabs(std::cos(a)), sn = std::fabs(std::sin(a));
    const size_t bytes = 4 * size_t(std::ceil(source.width * c + source.height * sn)) *
                         size_t(std::ceil(source.width * sn + source.height * c));
    // The limit is 512 KiB: 362 x 362 texels (524176 bytes) fit, 363 x 363 do not.
    if (bytes > kMaxCopyBytes) return nullptr;
    makeRoom(bytes, now);
    SvgTexture made;
    if (!make(source, float(step) * kStepDegrees, flip, now, made)) return nullptr;
    it = entries_.emplace(key, Entry{made, now, 0}).first;
    textureBytes_ += bytesOf(made);
  }
  it->second.lastUsed = now;
  it->second.lastUse = ++uses_;
  return &it->second.texture;
}

size_t TurnedTextureCache::bytesOf(const SvgTexture& t) { return size_t(t.width) * size_t(t.height) * 4; }

void TurnedTextureCache::makeRoom(size_t bytes, double now) {
  while (textureBytes_ + bytes > kMaxBytes) {
    // Copies handed out for this paint stay: its commands hold them.
    auto oldest = entries_.end();
    for (auto it = entries_.begin(); it != entries_.end(); ++it)
      if (it->second.lastUsed != now && (oldest == entries_.end() || it->second.lastUse < oldest->second.lastUse))
        oldest = it;
    // With only this paint's copies left, the new one is added anyway and the total may pass
    // kMaxBytes for a while.
    if (oldest == entries_.end()) return;
    // Subtract before release(), which resets the texture and its size with it.
    textureBytes_ -= bytesOf(oldest->second.texture);
    release(oldest->second);
    entries_.erase(oldest);
  }
}

bool TurnedTextureCache::make(const SvgTexture& source, float angle, int flip, double now, SvgTexture& out) {
  SDL_Texture* picture = source.drawable(renderer_, now);
  if (!picture) return false;
  const float c = std::fabs(std::cos(angle * kDegrees)), s = std::fabs(std::sin(angle * kDegrees));
  // At 90 degrees the float cosine is a tiny number, not 0, and could push a side of 50 up to 51;
  // taking 0.001 off first absorbs that.
  const int w = int(std::ceil(source.width * c + source.height * s - 1e-3f));
  const int h = int(std::ceil(source.width * s + source.height * c - 1e-3f));
  SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
  if (!t) return false;
  // Drawing into the copy must leave the frame's target and clipping as they were.
  SDL_Texture* target = SDL_GetRenderTarget(renderer_);
  SDL_Rect clip;
  SDL_RenderGetClipRect(renderer_, &clip);
  // The rectangle reads as empty when clipping is off, so the flag has to be saved too.
  const bool clipped = SDL_RenderIsClipEnabled(renderer_);
  SDL_SetRenderTarget(renderer_, t);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
  SDL_RenderClear(renderer_);
  // Copied, not blended: the copy keeps the picture's own alpha.
  SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_NONE);
  SDL_SetTextureColorMod(picture, 255, 255, 255);
  SDL_SetTextureAlphaMod(picture, 255);
  // Centred at its unturned size, so turning about the centre fills the copy. A 100 x 50 picture
  // at 90 degrees has a 50 x 100 copy and starts at (-25, 25).
  const SDL_FRect dst{(float(w) - float(source.width)) * 0.5f, (float(h) - float(source.height)) * 0.5f,
                      float(source.width), float(source.height)};
  SDL_RenderCopyExF(renderer_, picture, nullptr, &dst, angle, nullptr, SDL_RendererFlip(flip));
  // Must come before the target is restored: pixels are read from the current render target.
  SDL_Surface* runs = readRuns(w, h);
  SDL_SetRenderTarget(renderer_, target);
  SDL_RenderSetClipRect(renderer_, clipped ? &clip : nullptr);
  // Drawn from its runs from now on; a tinted draw makes a texture from them again.
  if (runs) {
    SDL_DestroyTexture(t);
    t = nullptr;
  } else {
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  }
  // The size is kept even when t is null, so bytesOf() counts a copy held only as runs in full.
  out = SvgTexture{t, w, h, false, 0};
  out.runs = runs;
  return true;
}

// The copy just drawn, as a run-length surface for QuadPainter's direct blits (a turned picture
// has transparent corners, the runs skip them); null when it cannot be read back.
SDL_Surface* TurnedTextureCache::readRuns(int w, int h) {
  SDL_Surface* runs = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!runs) return nullptr;
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, runs->pixels, runs->pitch) != 0) {
    SDL_FreeSurface(runs);
    return nullptr;
  }
  SDL_SetSurfaceBlendMode(runs, SDL_BLENDMODE_BLEND);
  SDL_SetSurfaceRLE(runs, 1);
  return runs;
}

// Leaves the map and textureBytes_ alone; callers adjust both.
void TurnedTextureCache::release(Entry& entry) {
  SDL_DestroyTexture(entry.texture.texture);
  if (entry.texture.runs) SDL_FreeSurface(entry.texture.runs);
  entry.texture = SvgTexture{};
}

void TurnedTextureCache::evictUnused(double now) {
  // A time earlier than the last sweep lets the sweep run, so a clock set back cannot block it.
  if (now - lastSweep_ < 1 && now >= lastSweep_) return;
  lastSweep_ = now;
  for (auto& [key, entry] : entries_) entry.texture.dropUnneeded(now);
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (now - it->second.lastUsed > kKeepSeconds || now < it->second.lastUsed) {
      textureBytes_ -= bytesOf(it->second.texture);
      release(it->second);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

// Also run by the destructor, so the renderer must outlive the cache. seen_ stays, so a turn asked
// for just before may get its copy at the next request.
void TurnedTextureCache::clear() {
  for (auto& [key, entry] : entries_) release(entry);
  entries_.clear();
  textureBytes_ = 0;
}

}  // namespace snack
