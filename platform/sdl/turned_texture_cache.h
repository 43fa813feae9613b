#pragma once
// Turned and mirrored copies of art, for renderers that turn pictures slowly.
//
// SDL's software renderer draws a turned or flipped picture by making temporary surfaces and
// rotating them pixel by pixel on every draw, ten to thirty times the cost of a plain copy. With
// it, a picture drawn turned (a spinning coin, a tilted arm) or mirrored is drawn once into a
// copy at that angle, which later frames blit as a plain picture. Angles are quantized to
// kSteps a turn (under 1.5 degrees off), so spinning particles reuse a bounded set of copies;
// copies unused for kKeepSeconds are dropped. GPU renderers turn for free and do not use this.
// Each copy keeps its picture as a run-length surface (SvgTexture::runs) for direct blits; a
// tinted or stretched draw makes a texture from it (SvgTexture::drawable()).
//
// A copy is made only for a turn asked for a second time within kKeepSeconds: a picture that
// turns slowly on and on (a sun wheeling round) reaches each angle once a turn and would fill
// the cache with copies drawn once; the renderer turns those itself. A wobble, a spinning
// particle or a tilted arm comes back to its angles and gets its copies.
//
// The copies hold at most kMaxBytes (a copy counts at 4 bytes a texel, its runs hold less): past
// it the copies used longest ago go first. A picture whose copy alone would take more than
// kMaxCopyBytes (a large logo spinning in once) gets none: it is drawn turned by the renderer
// on every frame it turns, which costs time for the moment it turns instead of memory for the
// rest of the run.
#include <SDL.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <unordered_map>

#include "platform/sdl/svg_texture_cache.h"

namespace snack {

class TurnedTextureCache {
 public:
  static constexpr int kSteps = 128;
  static constexpr double kKeepSeconds = 3;
  static constexpr size_t kMaxBytes = size_t(4) << 20;
  static constexpr size_t kMaxCopyBytes = kMaxBytes / 8;

  explicit TurnedTextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~TurnedTextureCache() { clear(); }
  TurnedTextureCache(const TurnedTextureCache&) = delete;
  TurnedTextureCache& operator=(const TurnedTextureCache&) = delete;

  // source turned by angle (SDL's degrees, clockwise as seen; quantized) about its centre and
  // mirrored by the flips, in a texture just large enough for it; null when none can be made, the
  // copy would be too large to keep or the turn is asked for the first time lately (see above).
  // *turnedAngle is the angle the copy was made at.
  const SvgTexture* get(const SvgTexture& source, float angle, bool flipX, bool flipY, double now,
                        float* turnedAngle);
  // Drops copies unused for kKeepSeconds, and textures made from copies' runs that are no
  // longer needed; sweeps at most once a second.
  void evictUnused(double now);
  void clear();
  size_t textureBytes() const { return textureBytes_; }
  size_t count() const { return entries_.size(); }

 private:
  struct Entry {
    SvgTexture texture;
    double lastUsed = 0;
    uint64_t lastUse = 0;  // the order of uses, for dropping the oldest
  };
  // A turn asked for lately; a fixed table, so watching turns allocates nothing.
  struct Seen {
    uint64_t key = 0;
    double at = 0;
  };
  static constexpr size_t kSeen = 512;
  bool make(const SvgTexture& source, float angle, int flip, double now, SvgTexture& out);
  SDL_Surface* readRuns(int w, int h);
  void release(Entry& entry);
  static size_t bytesOf(const SvgTexture& t);
  // Drops the copies used longest ago, but none used at now, until bytes more fit under kMaxBytes.
  void makeRoom(size_t bytes, double now);

  SDL_Renderer* renderer_;
  std::unordered_map<uint64_t, Entry> entries_;
  size_t textureBytes_ = 0;
  double lastSweep_ = 0;
  uint64_t uses_ = 0;
  std::array<Seen, kSeen> seen_{};
};

}  // namespace snack
