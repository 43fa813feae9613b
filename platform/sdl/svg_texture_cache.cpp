/*
 * Turns the SVG files of sprites into textures and keeps them while they are in use. The file's
 * bytes stay in the sprite's entry, draw() rasterizes them to a Picture, and makeTexture() turns
 * that into an SvgTexture, so a dropped texture comes back without reading the file again. Besides
 * a sprite's own texture there are copies at the exact drawn size (textureAt()) and sets of tiles
 * for big pictures (tilesAt()). prepareAll() spreads the rasterizing over threads, while the maps
 * and the renderer are used on the calling thread only. A sprite that cannot be loaded is marked
 * failed and passed over from then on.
 */
#include "platform/sdl/svg_texture_cache.h"

#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>

#include "platform/core/log.h"
#include "platform/scene/assets.h"
#include "platform/sdl/file_bytes.h"
#include "platform/sdl/svg_crop.h"

namespace snack {
namespace {

// Whether every texel of a 32-bit surface is the same; its colour in *color.
bool oneColor(const SDL_Surface& surface, SDL_Color* color) {
  if (surface.format->BytesPerPixel != 4 || surface.w <= 0 || surface.h <= 0) return false;
  // Texels are compared as raw 32-bit values, row by row through the pitch, because a row may be
  // padded beyond its w texels.
  const Uint32 first = *static_cast<const Uint32*>(surface.pixels);
  for (int y = 0; y < surface.h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface.pixels) + y * surface.pitch);
    for (int x = 0; x < surface.w; ++x)
      if (row[x] != first) return false;
  }
  SDL_GetRGBA(first, surface.format, &color->r, &color->g, &color->b, &color->a);
  return true;
}

// False also for a surface without an alpha mask; such art then goes the way of art with
// transparent parts, or of flat art when it has one colour.
bool allOpaque(const SDL_Surface& surface) {
  if (surface.format->BytesPerPixel != 4 || !surface.format->Amask) return false;
  const Uint32 mask = surface.format->Amask;
  for (int y = 0; y < surface.h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface.pixels) + y * surface.pitch);
    for (int x = 0; x < surface.w; ++x)
      if ((row[x] & mask) != mask) return false;
  }
  return true;
}

}  // namespace

SvgTextureCache::SvgTextureCache(SDL_Renderer* renderer, const Assets& assets, Log& log)
    : renderer_(renderer), assets_(assets), log_(log) {
  SDL_RendererInfo info;
  // If the renderer cannot be asked, maxSide_ keeps its initial value and the renderer is not
  // treated as the software one.
  if (SDL_GetRendererInfo(renderer_, &info) == 0) {
    const int side = std::min(info.max_texture_width, info.max_texture_height);
    if (side > 0) maxSide_ = std::min(maxSide_, side);  // 0: the renderer has no limit
    software_ = info.flags & SDL_RENDERER_SOFTWARE;
  }
}

// Textures die with their renderer in SDL, so the cache has to be destroyed before it.
SvgTextureCache::~SvgTextureCache() { dropTextures(); }

int SvgTextureCache::pixelSize(float designLength, float scale) {
  // Clamped before the conversion: a runaway scale must not overflow the int (targetSize then
  // fits the side under maxSide_).
  const double pixels = double(designLength) * double(scale);
  if (!(pixels >= 1)) return 1;  // NaN too
  // Rounds to the nearest pixel, halves up: 3 units at scale 1.5 are 4.5 and give 5.
  return int(std::lround(std::min(pixels, double(1 << 30))));
}

void SvgTextureCache::targetSize(const SpriteAsset& sprite, float scale, int& width, int& height) const {
  width = pixelSize(sprite.width, scale);
  height = pixelSize(sprite.height, scale);
  const int side = std::max(width, height);
  if (side <= maxSide_) return;
  // Very large art keeps its aspect and is drawn magnified.
  const double k = double(maxSide_) / side;
  // With maxSide_ at 4096, 8192 x 2048 gives k = 0.5 and 4096 x 1024. The lower bound of 1 is for
  // thin art: 16384 x 2 gives k = 0.25 and a height of 0.5, which would be cut to 0.
  width = std::max(1, int(width * k));
  height = std::max(1, int(height * k));
}

const SvgTexture* SvgTextureCache::texture(const SpriteAsset& sprite, float scale) {
  auto it = entries_.find(&sprite);
  if (it == entries_.end()) {
    std::string error;
    if (!prepare(sprite, scale, true, &error)) {
      log_.error("cannot load art " + assets_.artPath(sprite) + ": " + error);
      // prepare() has erased the entry, so this makes a new one that only carries the mark. Later
      // calls find it and return null without reading the file or logging again.
      entries_[&sprite].failed = true;
      return nullptr;
    }
    it = entries_.find(&sprite);
  }
  Entry& entry = it->second;
  if (entry.failed) return nullptr;
  int width, height;
  targetSize(sprite, scale, width, height);
  // Compares the size asked for, not the texture's own: the SVG loader keeps the art's aspect, so
  // the picture may come out smaller than requested, and comparing that would rasterize it again
  // on each call.
  if (entry.texture.made() && entry.requestedWidth == width && entry.requestedHeight == height)
    return &entry.texture;
  std::string error;
  if (!rasterize(sprite, entry, width, height, &error)) {
    log_.error("cannot load art " + assets_.artPath(sprite) + ": " + error);
    entry.failed = true;
    return nullptr;
  }
  return &entry.texture;
}

// Makes sure the sprite's bytes are read and, with rasterizeNow, that its texture has the size for
// scale. Logs nothing: the caller gets *error. On failure the entry is erased, so references to it
// taken earlier are dead and the caller has to add the failed mark itself.
bool SvgTextureCache::prepare(const SpriteAsset& sprite, float scale, bool rasterizeNow, std::string* error) {
  Entry& entry = entries_[&sprite];
  if (entry.bytes.empty() && !readFile(sprite, entry, error)) {
    entries_.erase(&sprite);
    return false;
  }
  if (!rasterizeNow) return true;
  int width, height;
  targetSize(sprite, scale, width, height);
  if (entry.texture.made() && entry.requestedWidth == width && entry.requestedHeight == height) return true;
  if (rasterize(sprite, entry, width, height, error)) return true;
  entries_.erase(&sprite);
  return false;
}

// Goes on after a failure, so that one run logs each piece of art that cannot be loaded.
bool SvgTextureCache::preloadAll(float scale) {
  bool ok = true;
  assets_.forEachSprite([&](const SpriteAsset& sprite) {
    if (auto it = entries_.find(&sprite); it != entries_.end() && it->second.failed) {
      ok = false;  // logged when it failed
      return;
    }
    std::string error;
    if (prepare(sprite, scale, true, &error)) return;
    log_.error("cannot load art " + assets_.artPath(sprite) + ": " + error);
    entries_[&sprite].failed = true;
    ok = false;
  });
  return ok;
}

// Entries stay, with their bytes and failed marks; only what was rasterized goes. The copies are
// freed before sized_ is cleared because freeSized() also lowers the count in the sprite's entry.
void SvgTextureCache::dropTextures() {
  for (auto& [sprite, entry] : entries_) freeTexture(entry);
  for (auto& [key, sized] : sized_) freeSized(key, sized);
  sized_.clear();
  for (auto& [sprite, set] : tiled_)
    for (SvgTexture& t : set.tiles) releaseTexture(t);
  tiled_.clear();
}

// Width and height get different multipliers so that swapped sides, as in 64 x 32 and 32 x 64, do
// not simply hash alike.
size_t SvgTextureCache::SizeKeyHash::operator()(const SizeKey& k) const {
  const size_t h = std::hash<const void*>()(k.sprite);
  return h ^ (size_t(k.width) * 0x9E3779B1u) ^ (size_t(k.height) * 0x85EBCA77u << 1);
}

// Counts the consecutive frames in which a key was asked for. With steadyFrames 3, calls in frames
// 10, 11 and 12 count 1, 2, 3 and the last one answers true; a next call in frame 14 starts at 1
// again. A second call within one frame changes nothing. Each hash slot holds one key, so two keys
// sharing a slot push each other out, which only delays their copies.
bool SvgTextureCache::steady(const SizeKey& key, uint64_t frame, int steadyFrames) {
  Candidate& c = candidates_[SizeKeyHash()(key) % kCandidates];
  if (!(c.key == key)) {
    c = Candidate{key, frame, 1};
  } else if (c.lastFrame + 1 == frame) {
    c.lastFrame = frame;
    ++c.frames;
  } else if (c.lastFrame != frame) {
    c.lastFrame = frame;
    c.frames = 1;
  }
  return c.frames >= steadyFrames;
}

// Returns a copy at the drawn size if there is one, else the sprite's own texture for the renderer
// to scale. A copy is made only once the size has held for steadyFrames frames, so that art which
// grows or shrinks is not rasterized anew for each size it passes through.
const SvgTexture* SvgTextureCache::textureAt(const SpriteAsset& sprite, float scale, float drawnWidth,
                                             float drawnHeight, uint64_t frame, int steadyFrames, double now) {
  const int w = int(std::lround(drawnWidth)), h = int(std::lround(drawnHeight));
  const SizeKey key{&sprite, w, h};
  // A copy at the drawn size is all that is drawn: the sprite's own texture may be long gone.
  if (auto it = sized_.find(key); it != sized_.end()) {
    it->second.lastUsed = now;
    return &it->second.texture;
  }
  const SvgTexture* base = texture(sprite, scale);
  if (!base) return base;
  Entry& entry = entries_[&sprite];
  auto useBase = [&] {
    entry.lastUsed = now;
    return base;
  };
  if (base->flat) return useBase();  // a fill looks the same at any size
  // One pixel of difference is not worth a copy: a 200 x 100 texture also serves 201 x 99.
  if (std::abs(w - base->width) <= 1 && std::abs(h - base->height) <= 1) return useBase();
  if (w < 1 || h < 1 || std::max(w, h) > maxSide_) return useBase();
  // steady() stands first because it has to see each frame: the count goes on while there is no
  // room, and the copy can be made as soon as there is.
  if (!steady(key, frame, steadyFrames) || sized_.size() >= kMaxSized || entry.sizedCopies >= kMaxSizesPerSprite)
    return useBase();
  Picture picture = draw(std::string_view(entry.bytes.data(), entry.bytes.size()), w, h);
  SvgTexture made;
  if (!makeTexture(picture, made, nullptr)) return useBase();  // the base texture still draws it
  // Counted only after the texture is made; freeSized() takes it back. The two must stay paired,
  // or the limit per sprite drifts.
  ++entry.sizedCopies;
  Sized& sized = sized_[key];
  sized.texture = made;
  sized.lastUsed = now;
  return &sized.texture;
}

void SvgTextureCache::evictUnused(double now) {
  // Sweeps at most once a second. A clock that went backwards also triggers a sweep, as waiting
  // for it to catch up could take long.
  if (now - lastSweep_ < 1 && now >= lastSweep_) return;
  lastSweep_ = now;
  // A stamp later than now comes from before such a jump back; it counts as old, or its texture
  // would stay until the clock passed it.
  auto gone = [now](double used) { return now - used > kKeepSeconds || now < used; };
  for (auto& [sprite, entry] : entries_) {
    // The bytes remain, so the next texture() call rasterizes again from memory.
    if (entry.texture.made() && gone(entry.lastUsed)) freeTexture(entry);
    entry.texture.dropUnneeded(now);
  }
  for (auto& [key, sized] : sized_) sized.texture.dropUnneeded(now);
  for (auto& [sprite, set] : tiled_)
    for (const SvgTexture& t : set.tiles) t.dropUnneeded(now);
  for (auto it = sized_.begin(); it != sized_.end();) {
    if (gone(it->second.lastUsed)) {
      freeSized(it->first, it->second);
      it = sized_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = tiled_.begin(); it != tiled_.end();) {
    SvgTiles& set = it->second;
    bool any = false;
    for (size_t i = 0; i < set.tiles.size(); ++i) {
      // Tiles age one by one, so the part of a background that scrolled away goes while the rest
      // stays. The set itself is erased once no tile in it is left.
      if (set.tiles[i].made() && gone(set.used[i])) releaseTexture(set.tiles[i]);
      any = any || set.tiles[i].made();
    }
    it = any ? std::next(it) : tiled_.erase(it);
  }
}

// The list must be sorted by pointer value, as the binary search relies on it; an empty list frees
// all textures. Entries of the other sprites lose their texture but keep their bytes.
void SvgTextureCache::keepOnly(const std::vector<const SpriteAsset*>& keep) {
  auto kept = [&](const SpriteAsset* s) { return std::binary_search(keep.begin(), keep.end(), s); };
  for (auto& [sprite, entry] : entries_)
    if (!kept(sprite)) freeTexture(entry);
  for (auto it = sized_.begin(); it != sized_.end();) {
    if (!kept(it->first.sprite)) {
      freeSized(it->first, it->second);
      it = sized_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = tiled_.begin(); it != tiled_.end();) {
    if (kept(it->first)) {
      ++it;
      continue;
    }
    for (SvgTexture& t : it->second.tiles) releaseTexture(t);
    it = tiled_.erase(it);
  }
}

// Leaves the element in sized_; the caller erases or clears it. The entry is looked up with find()
// because prepare() may have erased it, and [] would bring an empty one to life.
void SvgTextureCache::freeSized(const SizeKey& key, Sized& sized) {
  releaseTexture(sized.texture);
  if (auto it = entries_.find(key.sprite); it != entries_.end()) --it->second.sizedCopies;
}

// Counts the sprites' own textures only, not the copies at drawn sizes or the tiles.
size_t SvgTextureCache::textureCount() const {
  return size_t(std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return e.second.texture.made(); }));
}

bool SvgTextureCache::readFile(const SpriteAsset& sprite, Entry& entry, std::string* error) {
  return readSvg(assets_.artPath(sprite), entry.bytes, error);
}

// Leaves bytes empty on each failure, because prepare() takes non-empty bytes as a file already
// read and checked.
bool SvgTextureCache::readSvg(const std::string& path, std::vector<char>& bytes, std::string* error) {
  if (!readFileBytes(path, bytes)) {
    bytes.clear();
    if (error) *error = "cannot open the file";
    return false;
  }
  const std::string_view text(bytes.data(), bytes.size());
  // The rasterizer draws a cut-off document as a blank picture without complaint.
  if (text.find("<svg") == std::string_view::npos || text.rfind("</svg") == std::string_view::npos) {
    bytes.clear();
    if (error) *error = "malformed SVG: no complete <svg> element (is the file cut off?)";
    return false;
  }
  return true;
}

// Runs on worker threads, so it touches neither members nor the renderer. SDL keeps its error text
// per thread, which is why the message travels in the Picture. The document is read in place and
// must outlive the call. The returned surface belongs to the Picture until makeTexture() takes it;
// if that is not called, the caller frees it.
SvgTextureCache::Picture SvgTextureCache::draw(std::string_view document, int width, int height) {
  Picture picture;
  SDL_RWops* rw = SDL_RWFromConstMem(document.data(), int(document.size()));
  SDL_Surface* surface = rw ? IMG_LoadSizedSVG_RW(rw, width, height) : nullptr;
  if (rw) SDL_RWclose(rw);
  if (!surface) {
    picture.error = std::string("malformed SVG: ") + IMG_GetError();
    return picture;
  }
  picture.opaque = allOpaque(*surface);
  picture.flat = oneColor(*surface, &picture.flatColor);
  if (picture.opaque || picture.flat) {
    // Made into a texture, which converts it on the way in (textureOf()): no copy here.
    picture.surface = surface;
    return picture;
  }
  // Art with transparent parts may be kept as runs: ARGB is what the software renderer's
  // run-length blits onto its XRGB target are fast for.
  picture.surface = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
  // The conversion makes a new surface, so the first one is freed whether it worked or not; a null
  // picture.surface then tells makeTexture() of the failure.
  SDL_FreeSurface(surface);
  if (!picture.surface) picture.error = std::string("cannot convert the picture: ") + SDL_GetError();
  return picture;
}

// The layouts renderers blit fastest (the software one onto its XRGB target): ARGB, and XRGB
// for opaque art, which then copies without blending or converting.
SDL_Texture* SvgTextureCache::textureOf(SDL_Renderer* renderer, SDL_Surface* surface, bool opaque) {
  const Uint32 format = opaque ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_ARGB8888;
  // Streaming access, because SDL locks no other kind of texture, and the texels are written
  // straight into the locked memory. The surface stays the caller's.
  SDL_Texture* texture = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STREAMING, surface->w, surface->h);
  if (!texture) return nullptr;
  void* pixels = nullptr;
  int pitch = 0;
  bool ok = SDL_LockTexture(texture, nullptr, &pixels, &pitch) == 0;
  if (ok) {
    // A run-length surface is decoded while locked.
    const bool lock = SDL_MUSTLOCK(surface);
    ok = (!lock || SDL_LockSurface(surface) == 0) &&
         SDL_ConvertPixels(surface->w, surface->h, surface->format->format, surface->pixels, surface->pitch, format,
                           pixels, pitch) == 0;
    if (lock) SDL_UnlockSurface(surface);
    SDL_UnlockTexture(texture);
  }
  // A texture that was not filled holds undefined texels and must not be handed out.
  if (!ok) {
    SDL_DestroyTexture(texture);
    return nullptr;
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  return texture;
}

// Takes over the picture's surface, on failure too: it is either kept as runs or copied into a
// texture and freed, and the pointer is cleared. Whatever out held is overwritten without being
// freed, so out has to be empty: adopt() frees the old texture first and prepareAll() passes only
// tiles not yet made.
bool SvgTextureCache::makeTexture(Picture& picture, SvgTexture& out, std::string* error) {
  if (!picture.surface) {
    if (error) *error = picture.error;
    return false;
  }
  const int w = picture.surface->w, h = picture.surface->h;
  SDL_Texture* texture = nullptr;
  SDL_Surface* runs = nullptr;
  // Only the software renderer gains from run-length blits, and only for art with transparent
  // parts; opaque and flat art becomes a texture there as well.
  if (software_ && !picture.opaque && !picture.flat) {
    runs = picture.surface;  // encoded at its first blit, which then frees its plain texels
    SDL_SetSurfaceBlendMode(runs, SDL_BLENDMODE_BLEND);
    SDL_SetSurfaceRLE(runs, 1);
  } else {
    texture = textureOf(renderer_, picture.surface, picture.opaque);
    SDL_FreeSurface(picture.surface);
  }
  picture.surface = nullptr;
  if (!texture && !runs) {
    if (error) *error = std::string("cannot make a texture: ") + SDL_GetError();
    return false;
  }
  out = SvgTexture{texture, w, h, picture.opaque, nextId_++};
  out.flat = picture.flat;
  out.flatColor = picture.flatColor;
  out.runs = runs;
  // Four bytes a texel, so 256 x 128 adds 131072. Runs are counted at the same rate, whatever they
  // really take, so that releaseTexture() can subtract the same amount.
  textureBytes_ += size_t(w) * size_t(h) * 4;
  return true;
}

// Art kept as runs gets a plain texture only when one is asked for. It is made here, stays beside
// the runs and is stamped, so that dropUnneeded() can tell which of the two is idle.
SDL_Texture* SvgTexture::drawable(SDL_Renderer* renderer, double now) const {
  textureNeeded = now;
  if (texture || !runs) return texture;
  texture = SvgTextureCache::textureOf(renderer, runs, false);
  return texture;
}

void SvgTexture::dropUnneeded(double now) const {
  // Acts only while both forms exist and drops one at most, so the art can still be drawn. When
  // both are idle the texture goes, as drawable() can make it again from the runs.
  if (!runs || !texture) return;
  auto unneeded = [now](double since) { return now - since > kKeepBothSeconds || now < since; };
  if (unneeded(textureNeeded)) {
    SDL_DestroyTexture(texture);
    texture = nullptr;
  } else if (unneeded(runsNeeded)) {
    SDL_FreeSurface(runs);
    runs = nullptr;
  }
}

void SvgTextureCache::releaseTexture(SvgTexture& t) {
  if (!t.made()) return;
  if (t.texture) SDL_DestroyTexture(t.texture);
  if (t.runs) SDL_FreeSurface(t.runs);
  textureBytes_ -= size_t(t.width) * size_t(t.height) * 4;
  // Emptied after the byte count is lowered, which needs the old size; a second release then finds
  // nothing to free.
  t = SvgTexture{};
}

bool SvgTextureCache::adopt(Entry& entry, Picture& picture, int width, int height, std::string* error) {
  // makeTexture() would overwrite the old texture and leak it. If it fails, the entry is left
  // without a texture and with a requested size of 0.
  freeTexture(entry);
  if (!makeTexture(picture, entry.texture, error)) return false;
  entry.requestedWidth = width;
  entry.requestedHeight = height;
  return true;
}

bool SvgTextureCache::rasterize(const SpriteAsset&, Entry& entry, int width, int height, std::string* error) {
  Picture picture = draw(std::string_view(entry.bytes.data(), entry.bytes.size()), width, height);
  return adopt(entry, picture, width, height, error);
}

// The one place that logs and marks for prepareAll(). Afterwards texture() returns null for the
// sprite, and drawsInTiles() and tileSet() refuse it.
void SvgTextureCache::fail(const SpriteAsset& sprite, const std::string& error) {
  log_.error("cannot load art " + assets_.artPath(sprite) + ": " + error);
  Entry& entry = entries_[&sprite];
  freeTexture(entry);
  entry.failed = true;
}

// Works in three steps: collects what is missing, rasterizes it in parallel, then makes the
// textures on the calling thread, where the renderer has to be used. Sprites and tiles that are
// ready at the right size cost only a lookup.
void SvgTextureCache::prepareAll(const std::vector<const SpriteAsset*>& sprites, float scale,
                                 const std::vector<TileRequest>& tiles, double now) {
  // A texture or a tile to rasterize; document is the sprite's own or a tile's cut of it.
  struct Job {
    const SpriteAsset* sprite;
    Entry* entry;  // a texture's; null for a tile
    SvgTiles* set = nullptr;
    size_t tile = 0;
    int width, height;
    std::string cut;
    std::string_view document;
    Picture picture;
  };
  std::vector<Job> jobs;
  for (const SpriteAsset* sprite : sprites) {
    auto it = entries_.find(sprite);
    if (it != entries_.end() && it->second.failed) continue;
    int width, height;
    targetSize(*sprite, scale, width, height);
    if (it != entries_.end() && it->second.texture.made() && it->second.requestedWidth == width &&
        it->second.requestedHeight == height)
      continue;
    std::string error;
    if (!prepare(*sprite, scale, false, &error)) {
      fail(*sprite, error);
      continue;
    }
    Entry& entry = entries_[sprite];
    // A sprite listed twice gets one job. Jobs point at entries while later rounds add more, so
    // entries_ must be a map whose elements stay where they are when it grows.
    if (std::any_of(jobs.begin(), jobs.end(), [&](const Job& j) { return j.entry == &entry; })) continue;
    jobs.push_back(Job{sprite, &entry, nullptr, 0, width, height, {}, {entry.bytes.data(), entry.bytes.size()}, {}});
  }
  for (const TileRequest& request : tiles) {
    // Null for a sprite without an entry: its bytes must have been read before, which
    // drawsInTiles() does.
    SvgTiles* set = tileSet(*request.sprite, request.width, request.height, now);
    if (!set) continue;
    const std::vector<char>& bytes = entries_[request.sprite].bytes;
    for (size_t i = 0; i < set->tiles.size(); ++i) {
      const SDL_Rect r = set->tileRect(i);
      if (!SDL_HasIntersection(&r, &request.visible)) continue;
      // Stamped for each visible tile, ready or not, so that evictUnused() leaves it alone.
      set->used[i] = now;
      if (set->tiles[i].made() || std::any_of(jobs.begin(), jobs.end(), [&](const Job& j) { return j.set == set && j.tile == i; }))
        continue;
      Job job{request.sprite, nullptr, set, i, r.w, r.h, {}, {}, {}};
      if (!SvgCrop::crop({bytes.data(), bytes.size()}, set->width, set->height, r.x, r.y, r.w, r.h, job.cut)) {
        fail(*request.sprite, "malformed SVG: no readable <svg> start tag to cut into tiles");
        break;
      }
      jobs.push_back(std::move(job));
    }
  }
  if (jobs.empty()) return;
  // The view is taken only now, after the last push_back(), which could still have moved the jobs
  // and their strings.
  for (Job& job : jobs)
    if (job.set) job.document = job.cut;
  // The largest first, so that no thread is left with a background when the others are done.
  std::sort(jobs.begin(), jobs.end(),
            [](const Job& a, const Job& b) { return int64_t(a.width) * a.height > int64_t(b.width) * b.height; });
  // Entries and tile sets stay put while the workers run: the maps are not touched until they
  // are joined.
  inParallel(jobs.size(), [&](size_t i) { jobs[i].picture = draw(jobs[i].document, jobs[i].width, jobs[i].height); });
  for (Job& job : jobs) {
    std::string error;
    if (job.set) {
      // A tile that fails is logged and stays unmade without marking the sprite failed. When the
      // sprite has already failed makeTexture() is skipped, and the surface it would have taken is
      // freed below.
      if (!entries_[job.sprite].failed && !makeTexture(job.picture, job.set->tiles[job.tile], &error))
        log_.error("cannot load art " + assets_.artPath(*job.sprite) + ": " + error);
      if (job.picture.surface) SDL_FreeSurface(job.picture.surface);
    } else if (!adopt(*job.entry, job.picture, job.width, job.height, &error)) {
      fail(*job.sprite, error);
    }
  }
}

void SvgTextureCache::freeTexture(Entry& entry) {
  releaseTexture(entry.texture);
  // No wanted size is ever 0, as pixelSize() gives at least 1, so the next size check cannot
  // match.
  entry.requestedWidth = entry.requestedHeight = 0;
}

}  // namespace snack

namespace snack {

// Tiles are numbered row by row, and those at the right and bottom edges are cut to the picture.
// If kTileSide were 512, a 1200 x 700 picture would have 3 columns and 2 rows, and tile 4 would be
// column 1, row 1: 512 x 188 pixels at 512, 512.
SDL_Rect SvgTiles::tileRect(size_t i) const {
  const int c = int(i % size_t(columns)), r = int(i / size_t(columns));
  const int x = c * SvgTextureCache::kTileSide, y = r * SvgTextureCache::kTileSide;
  return {x, y, std::min(SvgTextureCache::kTileSide, width - x), std::min(SvgTextureCache::kTileSide, height - y)};
}

// Tiles not made are passed over, so the answer covers only those that can be drawn.
bool SvgTiles::opaque() const {
  return std::all_of(tiles.begin(), tiles.end(), [](const SvgTexture& t) { return !t.made() || t.opaque; });
}

// Runs job once for each index below count and returns when all are done. The threads draw indices
// from one shared counter, so a slow job holds up only its own thread.
void SvgTextureCache::inParallel(size_t count, const std::function<void(size_t)>& job) {
  std::atomic<size_t> next{0};
  auto work = [&] {
    for (size_t i = next++; i < count; i = next++) job(i);
  };
  std::vector<std::thread> workers;
  // The caller works too, hence the 1 taken off: 3 jobs with plenty of cores and workers start 2
  // threads. Both lower bounds of 1 keep the subtraction from wrapping, since
  // hardware_concurrency() may return 0 and count may be 0.
  const unsigned extra =
      std::min<unsigned>({kWorkers, std::max(1u, std::thread::hardware_concurrency()), unsigned(std::max<size_t>(count, 1))}) - 1;
  for (unsigned i = 0; i < extra; ++i) workers.emplace_back(work);
  work();
  for (std::thread& t : workers) t.join();
}

bool SvgTextureCache::drawsInTiles(const SpriteAsset& sprite, int width, int height, int64_t outputPixels) {
  if (width <= 0 || height <= 0) return false;
  const int64_t texels = int64_t(width) * height;
  // A large drawing drawn large (a background, not a small gradient stretched over the screen)
  // is rasterized faster in parts, on several threads.
  const bool large = texels >= kTiledTexels && double(sprite.width) * sprite.height >= double(kTiledTexels);
  // One texture is enough while it fits the renderer, has at most twice the output's pixels and is
  // not large. For an output of 1152 x 768 the limit is 1769472 texels: 1600 x 1000 stays whole,
  // 2000 x 1500 is cut.
  if (std::max(width, height) <= maxSide_ && texels <= 2 * outputPixels && !large) return false;
  auto it = entries_.find(&sprite);
  if (it == entries_.end()) {
    std::string error;
    if (!prepare(sprite, 1, false, &error)) return false;  // texture() logs it when drawn
    it = entries_.find(&sprite);
  }
  Entry& entry = it->second;
  if (entry.failed) return false;
  // The answer is kept in the entry because croppable() searches the whole document, and the text
  // does not change.
  if (entry.croppable == Entry::Cut::Unknown)
    entry.croppable = SvgCrop::croppable(std::string_view(entry.bytes.data(), entry.bytes.size())) ? Entry::Cut::Yes
                                                                                                  : Entry::Cut::No;
  return entry.croppable == Entry::Cut::Yes;
}

SvgTiles* SvgTextureCache::tileSet(const SpriteAsset& sprite, int width, int height, double now) {
  auto found = entries_.find(&sprite);
  if (found == entries_.end() || found->second.failed) return nullptr;
  SvgTiles& set = tiled_[&sprite];
  // A sprite has one set, for one size. Another size discards all its tiles and gives the set a
  // new id.
  if (set.width != width || set.height != height) {
    for (SvgTexture& t : set.tiles) releaseTexture(t);
    set = SvgTiles{};
    set.width = width;
    set.height = height;
    // Rounded up, so that a remainder gets a tile of its own; tileRect() trims it.
    set.columns = (width + kTileSide - 1) / kTileSide;
    set.rows = (height + kTileSide - 1) / kTileSide;
    set.id = nextId_++;
    set.tiles.resize(size_t(set.columns) * size_t(set.rows));
    set.used.assign(set.tiles.size(), now);
  }
  return &set;
}

const SvgTiles* SvgTextureCache::tilesAt(const SpriteAsset& sprite, int width, int height, const SDL_Rect& visible,
                                         double now) {
  // The scale of 1 goes unused, as the list of sprites is empty. Tiles outside visible may be
  // unmade in the returned set.
  prepareAll({}, 1, {TileRequest{&sprite, width, height, visible}}, now);
  auto it = tiled_.find(&sprite);
  if (it == tiled_.end() || entries_[&sprite].failed || it->second.width != width || it->second.height != height)
    return nullptr;
  return &it->second;
}

}  // namespace snack
