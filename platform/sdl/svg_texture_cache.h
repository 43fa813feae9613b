#pragma once
// SVG art as textures, rasterized at the size it is drawn at.
//
// Design note. A sprite is rasterized at its design size times the output scale (output pixels
// per design pixel, Screen::scale()), rounded and capped at kMaxTextureSide. That is one texture
// per sprite for the current window: a sprite drawn smaller or larger by its object's scale (a
// tween, a pressed button) reuses it, filtered, instead of rasterizing every frame. When the
// scale changes, a sprite's texture is re-rasterized the next time it is asked for at the new
// size; the old size is dropped then, so the cache holds one size per sprite.
//
// Each SVG file is read into memory once, when the sprite is first prepared (at scene load
// through Assets::spriteCheck, or at its first draw): later rasterizing does no file I/O. Entries
// are keyed by the SpriteAsset's address, which Assets keeps stable for the engine's life.
//
// A sprite drawn steadily at another size than that (an object scaled in the scene, an icon in a
// small slot) gets a copy rasterized at its drawn size, so that it is copied, never stretched:
// crisper, and on the software renderer the fast unscaled blit. A sprite gets a few such sizes
// at most (kMaxSizesPerSprite); copies unused for kKeepSeconds are dropped.
//
// Art is rasterized when a frame first shows it, not at scene load: a page nobody opens costs
// nothing. prepareAll() rasterizes the sprites a frame is about to draw that have no texture yet
// on a bounded pool of threads (the SVG rasterizer is pure: one document and one picture per
// call), then makes their textures on the calling thread, since SDL renderers are single-threaded.
//
// On SDL's software renderer, art with transparent parts keeps its picture as a run-length
// encoded surface instead of a texture: transparent runs are skipped and opaque runs copied,
// several times faster than blending every texel, which is how the renderer copies a texture,
// and in less memory. Most art is only ever drawn so; a picture that is also drawn tinted,
// turned or stretched gets a texture made from its runs at the first such draw.
//
// A picture much larger than the output (a level map several screens wide), or larger than the
// renderer's textures, is drawn in tiles of kTileSide texels at its drawn size (svg_crop.h):
// only the tiles that show are rasterized, each when it first shows, and tiles that no longer
// show are dropped like copies. It is copied tile by tile, never stretched.
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace snack {

class Assets;
class Log;
struct SpriteAsset;

struct SvgTexture {
  // Null for run-length art on the software renderer (runs below) until a draw needs a texture:
  // see drawable().
  mutable SDL_Texture* texture = nullptr;
  int width = 0, height = 0;  // texels
  bool opaque = false;        // every texel has alpha 255: drawn without blending when untinted
  uint32_t id = 0;            // unique per texture made, never reused: a key for derived copies
  // Every texel is this one colour (a plain rectangle of art): drawn as a fill, never stretched.
  bool flat = false;
  SDL_Color flatColor{255, 255, 255, 255};
  // Software renderers, art with transparent parts: the picture as a run-length encoded surface,
  // blitted straight onto the output when drawn at its own size and untinted (QuadPainter);
  // null otherwise.
  mutable SDL_Surface* runs = nullptr;

  // When a texture made from the runs, and the runs themselves, were last needed (drawable(),
  // QuadPainter's run-length blits).
  mutable double textureNeeded = 0, runsNeeded = 0;

  // Holds a picture: a texture, or the runs to make one from.
  bool made() const { return texture || runs; }
  // The texture to draw it with, tinted, turned or stretched, at time now. Run-length art gets
  // one made from its runs at the first such draw; null when none can be made.
  SDL_Texture* drawable(SDL_Renderer* renderer, double now) const;
  static constexpr double kKeepBothSeconds = 1;
  // Art that has both a texture and runs keeps only the one it was drawn with lately: the other
  // goes once unneeded for kKeepBothSeconds. Art drawn only tinted (a disabled button) then holds
  // its texture alone, art drawn plain again its runs alone; a picture without its runs is
  // blitted from its texture.
  void dropUnneeded(double now) const;
};

// A picture drawn in tiles (see the note): kTileSide texels a side, the last column and row
// smaller.
struct SvgTiles {
  int width = 0, height = 0;  // the whole picture: its drawn size in texels
  int columns = 0, rows = 0;
  uint32_t id = 0;                // unique per set made, never reused
  std::vector<SvgTexture> tiles;  // row by row; a null texture: not made, it has not shown
  std::vector<double> used;       // when each tile last showed
  // The texels of the picture that tile i covers.
  SDL_Rect tileRect(size_t i) const;
  // Every tile made is opaque.
  bool opaque() const;
};

class SvgTextureCache {
 public:
  static constexpr int kMaxTextureSide = 4096;
  static constexpr int kTileSide = 512;
  // A drawing of at least this many design pixels drawn at as many texels (a scene's background)
  // is drawn in tiles too: its tiles are rasterized side by side on the pool's threads, several
  // times faster than one.
  static constexpr int64_t kTiledTexels = int64_t(2) * kTileSide * kTileSide;

  SvgTextureCache(SDL_Renderer* renderer, const Assets& assets, Log& log);
  ~SvgTextureCache();
  SvgTextureCache(const SvgTextureCache&) = delete;
  SvgTextureCache& operator=(const SvgTextureCache&) = delete;

  // The texture of sprite for an output scale; null when its art cannot be loaded (the error is
  // logged once, naming the file).
  const SvgTexture* texture(const SpriteAsset& sprite, float scale);
  // The texture to draw sprite with at drawnWidth x drawnHeight output pixels in paint number
  // frame: a copy rasterized at that size once the size has been asked for in steadyFrames
  // paints in a row (so a copy never stretches), else texture(). A size that keeps changing (a
  // tween, a particle growing) never gets a copy. now marks the copy used; see evictUnused().
  const SvgTexture* textureAt(const SpriteAsset& sprite, float scale, float drawnWidth, float drawnHeight,
                              uint64_t frame, int steadyFrames, double now);
  // Whether sprite drawn at width x height texels, unturned and whole, is drawn in tiles: a
  // picture larger than the renderer's textures or than twice the output (outputPixels), whose
  // document can be cut (svg_crop.h).
  bool drawsInTiles(const SpriteAsset& sprite, int width, int height, int64_t outputPixels);
  // The tiles of sprite drawn at width x height, every tile that meets visible (texels of the
  // picture) made now, on a few threads; now marks them used. Null when its art cannot be read
  // (logged). A set of another size is dropped.
  const SvgTiles* tilesAt(const SpriteAsset& sprite, int width, int height, const SDL_Rect& visible, double now);
  // Drops textures, drawn-size copies and tiles that textureAt() and tilesAt() have not handed
  // out for kKeepSeconds; sweeps at most once a second. The documents stay, so art comes back
  // without file I/O.
  void evictUnused(double now);
  // Drops the textures, copies and tiles of every sprite but those in keep (sorted): a new
  // scene's first frame frees what it does not show before it rasterizes what it does.
  void keepOnly(const std::vector<const SpriteAsset*>& keep);
  static constexpr double kKeepSeconds = 3;
  size_t sizedCount() const { return sized_.size(); }
  // Reads the sprite's file (once) and checks it; with rasterize, also makes its texture for
  // scale. False and *error ("<reason>") when the file is missing or malformed.
  bool prepare(const SpriteAsset& sprite, float scale, bool rasterize, std::string* error);
  // The tiles of a picture drawn in tiles at width x height (drawsInTiles()) that meet visible
  // (texels of the picture).
  struct TileRequest {
    const SpriteAsset* sprite = nullptr;
    int width = 0, height = 0;
    SDL_Rect visible{0, 0, 0, 0};
  };
  // Makes the textures of sprites for scale that are missing or of another size, and the missing
  // tiles of the tile requests (marked used at now), rasterizing all of them at once on up to
  // kWorkers threads, the largest first; failures are logged as texture() logs them.
  void prepareAll(const std::vector<const SpriteAsset*>& sprites, float scale,
                  const std::vector<TileRequest>& tiles = {}, double now = 0);
  // Threads prepareAll uses at most: a few, whatever the machine, so start-up shares it.
  static constexpr unsigned kWorkers = 4;
  // Prepares every sprite Assets has read so far; false after logging
  // "cannot load art <file>: <reason>" for each one that fails.
  bool preloadAll(float scale);
  // Frees every texture (low memory, lost render device); file bytes stay, so art comes back
  // without file I/O.
  void dropTextures();

  // A texture of surface's picture, converted on the way in to the layout renderers blit
  // fastest: XRGB when opaque, else ARGB. Null when none can be made.
  static SDL_Texture* textureOf(SDL_Renderer* renderer, SDL_Surface* surface, bool opaque);
  // Reads the SVG document at path into bytes and checks that it is whole; false and *error
  // ("cannot open the file", "malformed SVG: ...") otherwise.
  static bool readSvg(const std::string& path, std::vector<char>& bytes, std::string* error);
  // The pixel size a design length is rasterized at for a scale: rounded, at least 1.
  static int pixelSize(float designLength, float scale);
  // Bytes held by textures (width x height x 4 each).
  size_t textureBytes() const { return textureBytes_; }
  size_t textureCount() const;

 private:
  struct Entry {
    std::vector<char> bytes;  // the SVG document
    SvgTexture texture;
    int requestedWidth = 0, requestedHeight = 0;  // the size the texture was made for
    bool failed = false;                          // logged; never retried
    int sizedCopies = 0;                          // drawn-size copies of it held in sized_
    enum class Cut : uint8_t { Unknown, Yes, No } croppable = Cut::Unknown;
    double lastUsed = 0;  // when textureAt() last handed out the texture
  };
  // A picture ready for a texture: what a worker thread makes of a document.
  struct Picture {
    SDL_Surface* surface = nullptr;  // null: failed, with error
    bool opaque = false;
    bool flat = false;
    SDL_Color flatColor{};
    std::string error;
  };
  bool readFile(const SpriteAsset& sprite, Entry& entry, std::string* error);
  bool rasterize(const SpriteAsset& sprite, Entry& entry, int width, int height, std::string* error);
  // Thread-safe: touches nothing but the document and the new surface.
  static Picture draw(std::string_view document, int width, int height);
  // Runs job(0..count-1) on up to kWorkers threads, this one among them.
  static void inParallel(size_t count, const std::function<void(size_t)>& job);
  bool adopt(Entry& entry, Picture& picture, int width, int height, std::string* error);
  // A texture of picture into out (which must hold none); false and *error when none can be made.
  bool makeTexture(Picture& picture, SvgTexture& out, std::string* error);
  void releaseTexture(SvgTexture& texture);
  // The tile set of sprite at width x height, made anew (no tile made yet) when the size changed;
  // null when its art cannot be read.
  SvgTiles* tileSet(const SpriteAsset& sprite, int width, int height, double now);
  void fail(const SpriteAsset& sprite, const std::string& error);
  void freeTexture(Entry& entry);

  void targetSize(const SpriteAsset& sprite, float scale, int& width, int& height) const;

  // A copy of a sprite rasterized at one drawn size.
  struct SizeKey {
    const SpriteAsset* sprite = nullptr;
    int width = 0, height = 0;
    friend bool operator==(const SizeKey&, const SizeKey&) = default;
  };
  struct SizeKeyHash {
    size_t operator()(const SizeKey& k) const;
  };
  struct Sized {
    SvgTexture texture;
    double lastUsed = 0;
  };
  // A drawn size seen in recent paints; a fixed table, so watching sizes allocates nothing.
  struct Candidate {
    SizeKey key;
    uint64_t lastFrame = 0;
    int frames = 0;
  };
  static constexpr size_t kCandidates = 512;
  static constexpr size_t kMaxSized = 256;  // copies kept at most
  // A sprite drawn at more sizes than this at once (particles, each of its own size) is drawn
  // from its one texture: copies would cost more than the stretching they save.
  static constexpr int kMaxSizesPerSprite = 4;

  bool steady(const SizeKey& key, uint64_t frame, int steadyFrames);
  void freeSized(const SizeKey& key, Sized& sized);

  SDL_Renderer* renderer_;
  const Assets& assets_;
  Log& log_;
  std::unordered_map<const SpriteAsset*, Entry> entries_;
  std::unordered_map<SizeKey, Sized, SizeKeyHash> sized_;
  std::unordered_map<const SpriteAsset*, SvgTiles> tiled_;
  std::vector<Candidate> candidates_ = std::vector<Candidate>(kCandidates);
  double lastSweep_ = 0;
  size_t textureBytes_ = 0;
  uint32_t nextId_ = 1;
  int maxSide_ = kMaxTextureSide;
  bool software_ = false;  // the renderer is SDL's software one: keep run-length surfaces
};

}  // namespace snack
