#pragma once
// Text as textures, through SDL2_ttf.
//
// Design note. A string is rendered once per look (text, pixel size, weight, colours, outline,
// wrap width, alignment) into a texture, and drawn from the cache while that look stays the same;
// a label that changes (a counter, a clock) renders again only when it changes. Entries not used
// for kKeepSeconds are evicted, so the cache stays bounded by what recent frames showed. The
// fill's alpha is not part of the look: it is applied when drawing (fades cost nothing).
//
// An outline is drawn by rendering the string with TTF_SetFontOutline in the outline colour, then
// the plain string on top of it, offset by the outline width.
//
// The two fonts (regular and bold) are read into memory once, so rendering a new string does no
// file I/O. A cache lookup hashes the look without allocating.
//
// A text whose size changes from paint to paint (a page popping in with a scale tween) would be
// rendered anew at every size and keep them all until they age out: while its size keeps
// changing, renderSteady() hands out the texture it was last drawn with, which the caller
// stretches, and renders the text again once its size holds.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/draw/draw_list.h"

namespace snack {

struct TextStyle {
  int pixelSize = 16;
  bool bold = false;
  SDL_Color fill{255, 255, 255, 255};  // alpha ignored: drawing applies it
  SDL_Color outline{0, 0, 0, 255};     // alpha relative to the fill's
  int outlinePixels = 0;               // 0: no outline
  int wrapWidth = 0;                   // pixels; 0: lines break only at '\n'
  TextAlign align = TextAlign::Center;  // of the lines among themselves
  friend bool operator==(const TextStyle& a, const TextStyle& b);
};

struct TextTexture {
  SDL_Texture* texture = nullptr;
  int width = 0, height = 0;
  int pixelSize = 0;  // the size it was rendered at
  uint32_t id = 0;    // unique per texture rendered, never reused
};

class TextRenderer {
 public:
  static constexpr double kKeepSeconds = 3;
  static constexpr const char* kRegularFont = "DejaVuSans.ttf";
  static constexpr const char* kBoldFont = "DejaVuSans-Bold.ttf";

  explicit TextRenderer(SDL_Renderer* renderer);
  ~TextRenderer();
  TextRenderer(const TextRenderer&) = delete;
  TextRenderer& operator=(const TextRenderer&) = delete;

  // Reads both fonts from dir; false and *error ("cannot load font <file>: <reason>") otherwise.
  bool loadFonts(const std::string& dir, std::string* error);
  bool hasFonts() const { return regular_.font && bold_.font; }

  // The texture showing text in style, rendered now if the cache lacks it; null for text with
  // nothing to draw or without fonts. now (seconds, any monotonic clock) marks the entry used.
  const TextTexture* render(std::string_view text, const TextStyle& style, double now);
  // As render(), but while the text (of the same weight, colours and alignment) is drawn at a
  // size other than the one it had in the paint before (paint numbers the paints), the texture
  // of that earlier size; once it has been asked for at one size in steadyPaints paints in a
  // row, at that size.
  const TextTexture* renderSteady(std::string_view text, const TextStyle& style, double now, uint64_t paint,
                                  int steadyPaints);
  // Evicts entries unused for kKeepSeconds; cheap to call every frame (sweeps once a second).
  void evictUnused(double now);
  // Frees every entry (low memory, lost render device).
  void clear();

  size_t textureBytes() const { return textureBytes_; }
  size_t entryCount() const { return entries_.size(); }

 private:
  struct Font {
    std::vector<char> bytes;
    TTF_Font* font = nullptr;
  };
  struct Entry {
    std::string text;
    TextStyle style;
    TextTexture texture;
    double lastUsed = 0;
  };
  // The sizes one text was last asked for, whatever its size: a fixed table, so watching sizes
  // allocates nothing.
  struct Family {
    uint64_t key = 0;       // familyOf()
    uint64_t drawn = 0;     // the entry last handed out for it
    uint64_t lastPaint = 0;
    int asked = 0;          // the pixel size last asked for
    int paintsAsked = 0;    // paints in a row it was asked for at that size
  };
  static constexpr size_t kFamilies = 256;
  static uint64_t hashOf(std::string_view text, const TextStyle& style);
  // The hash of text and its look but its size (pixel size, outline width, wrap width).
  static uint64_t familyOf(std::string_view text, const TextStyle& style);
  static bool loadFont(const std::string& path, Font& out, std::string* error);
  SDL_Surface* renderSurface(const std::string& text, const TextStyle& style);
  void release(Entry& entry);

  SDL_Renderer* renderer_;
  Font regular_, bold_;
  std::unordered_map<uint64_t, Entry> entries_;
  std::vector<Family> families_ = std::vector<Family>(kFamilies);
  size_t textureBytes_ = 0;
  double lastSweep_ = 0;
  bool ttfReady_ = false;
  uint32_t nextId_ = 1;
};

}  // namespace snack
