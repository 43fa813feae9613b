/*
 * Turns strings into textures and keeps them in a hash table keyed by text and look. A draw enters
 * through render(), or through renderSteady(), which first consults a small table of recently
 * asked sizes and either hands back an earlier texture or falls through to render(). A miss
 * renders a surface with SDL_ttf, uploads it and stamps the entry with the caller's clock.
 * evictUnused() later drops entries by that stamp, so returned pointers last only until their
 * entry is evicted, cleared or taken over. Fonts must be loaded first; without both, draws get
 * null.
 */
#include "platform/sdl/text_renderer.h"

#include "platform/sdl/file_bytes.h"

namespace snack {
namespace {

constexpr double kSweepSeconds = 1;

// Folds v into h one byte at a time, lowest first, so every field packed into v affects the hash.
uint64_t mix(uint64_t h, uint64_t v) {
  constexpr uint64_t kPrime = 1099511628211ull;
  for (int i = 0; i < 8; ++i) {
    h ^= (v >> (i * 8)) & 0xFF;
    h *= kPrime;
  }
  return h;
}

// Red lands in the lowest byte: {255, 0, 0, 255} packs to 0xFF0000FF. The 64-bit result lets
// hashOf() shift a second colour above the first.
uint64_t packColor(SDL_Color c) { return uint64_t(c.r) | uint64_t(c.g) << 8 | uint64_t(c.b) << 16 | uint64_t(c.a) << 24; }

int wrapAlign(TextAlign align) {
  switch (align) {
    case TextAlign::Left: return TTF_WRAPPED_ALIGN_LEFT;
    case TextAlign::Right: return TTF_WRAPPED_ALIGN_RIGHT;
    case TextAlign::Center: break;
  }
  return TTF_WRAPPED_ALIGN_CENTER;
}

}  // namespace

// Settles a lookup whose hash matched, so it must compare each field hashOf() mixes in.
bool operator==(const TextStyle& a, const TextStyle& b) {
  return a.pixelSize == b.pixelSize && a.bold == b.bold && packColor(a.fill) == packColor(b.fill) &&
         packColor(a.outline) == packColor(b.outline) && a.outlinePixels == b.outlinePixels &&
         a.wrapWidth == b.wrapWidth && a.align == b.align;
}

TextRenderer::TextRenderer(SDL_Renderer* renderer) : renderer_(renderer) { ttfReady_ = TTF_Init() == 0; }

// Order matters: fonts must be closed before TTF_Quit().
TextRenderer::~TextRenderer() {
  clear();
  for (Font* f : {&regular_, &bold_})
    if (f->font) TTF_CloseFont(f->font);
  if (ttfReady_) TTF_Quit();
}

bool TextRenderer::loadFont(const std::string& path, Font& out, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = "cannot load font " + path + ": " + why;
    return false;
  };
  if (!readFileBytes(path, out.bytes)) return fail("cannot open the file");
  // The stream reads out.bytes in place, so the vector must stay unchanged while the font is open.
  // The 1 below makes SDL_ttf close the stream; size 16 is provisional, as renderSurface() sets
  // the size on each call.
  SDL_RWops* rw = SDL_RWFromConstMem(out.bytes.data(), int(out.bytes.size()));
  out.font = rw ? TTF_OpenFontRW(rw, 1, 16) : nullptr;
  if (!out.font) return fail(TTF_GetError());
  return true;
}

bool TextRenderer::loadFonts(const std::string& dir, std::string* error) {
  if (!ttfReady_) {
    if (error) *error = std::string("cannot start SDL_ttf: ") + TTF_GetError();
    return false;
  }
  return loadFont(dir + "/" + kRegularFont, regular_, error) && loadFont(dir + "/" + kBoldFont, bold_, error);
}

uint64_t TextRenderer::hashOf(std::string_view text, const TextStyle& style) {
  uint64_t h = 14695981039346656037ull;
  for (char c : text) {
    h ^= uint8_t(c);
    h *= 1099511628211ull;
  }
  h = mix(h, uint64_t(style.pixelSize) | uint64_t(style.bold) << 32 | uint64_t(style.align) << 40);
  h = mix(h, packColor(style.fill) | packColor(style.outline) << 32);
  return mix(h, uint64_t(uint32_t(style.outlinePixels)) | uint64_t(uint32_t(style.wrapWidth)) << 32);
}

// Zeroing the three lengths that vary with scale gives a text at 20 and at 24 pixels the same key.
uint64_t TextRenderer::familyOf(std::string_view text, const TextStyle& style) {
  TextStyle sizeless = style;
  sizeless.pixelSize = sizeless.outlinePixels = sizeless.wrapWidth = 0;
  return hashOf(text, sizeless);
}

const TextTexture* TextRenderer::renderSteady(std::string_view text, const TextStyle& style, double now,
                                              uint64_t paint, int steadyPaints) {
  if (text.empty() || !hasFonts() || style.pixelSize <= 0) return nullptr;
  const uint64_t key = hashOf(text, style);
  const uint64_t family = familyOf(text, style);
  Family& f = families_[family % kFamilies];
  // Families that share a slot displace each other; the newcomer starts with no drawn entry, so it
  // is rendered at once.
  if (f.key != family) f = Family{family, 0, 0, 0, 0};
  // Counts paints, not calls: a second ask within the same paint leaves the count alone, and a
  // skipped paint restarts it at 1.
  if (f.asked == style.pixelSize && f.lastPaint + 1 == paint)
    ++f.paintsAsked;
  else if (f.lastPaint != paint)
    f.paintsAsked = 1;
  const bool changing = f.lastPaint + 1 == paint && f.asked != style.pixelSize;
  f.asked = style.pixelSize;
  f.lastPaint = paint;
  auto exact = entries_.find(key);
  const bool cached = exact != entries_.end() && exact->second.text == text && exact->second.style == style;
  // With steadyPaints 3 and a text last drawn at 20, asking for an uncached 24 in paints 11 and 12
  // returns the 20 texture; paint 13 brings the count to 3 and renders 24.
  if (!cached && (changing || f.paintsAsked < steadyPaints)) {
    auto last = entries_.find(f.drawn);
    // The remembered entry may have been evicted or its slot taken by another text, hence the
    // checks. Stamping it keeps it alive while it is stretched.
    if (f.drawn && last != entries_.end() && last->second.text == text && last->second.texture.texture) {
      last->second.lastUsed = now;
      return &last->second.texture;
    }
  }
  const TextTexture* t = render(text, style, now);
  if (t) f.drawn = key;
  return t;
}

const TextTexture* TextRenderer::render(std::string_view text, const TextStyle& style, double now) {
  if (text.empty() || !hasFonts() || style.pixelSize <= 0) return nullptr;
  const uint64_t key = hashOf(text, style);
  auto it = entries_.find(key);
  if (it != entries_.end() && it->second.text == text && it->second.style == style) {
    it->second.lastUsed = now;
    // A null texture here is a remembered blank or failed render, not tried again while the entry
    // lives.
    return it->second.texture.texture ? &it->second.texture : nullptr;
  }
  Entry& entry = entries_[key];  // a new look, or a hash collision that takes the slot over
  release(entry);
  entry.text.assign(text);
  entry.style = style;
  entry.lastUsed = now;
  SDL_Surface* surface = renderSurface(entry.text, style);
  if (!surface) return nullptr;  // nothing visible (blank text): remembered as empty
  entry.texture.texture = SDL_CreateTextureFromSurface(renderer_, surface);
  entry.texture.width = surface->w;
  entry.texture.height = surface->h;
  entry.texture.pixelSize = style.pixelSize;
  entry.texture.id = nextId_++;
  SDL_FreeSurface(surface);
  if (!entry.texture.texture) return nullptr;
  SDL_SetTextureBlendMode(entry.texture.texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(entry.texture.texture, SDL_ScaleModeLinear);
  // Counted only once the texture exists, matching release(), which subtracts nothing for an entry
  // without one.
  textureBytes_ += size_t(entry.texture.width) * size_t(entry.texture.height) * 4;
  return &entry.texture;
}

SDL_Surface* TextRenderer::renderSurface(const std::string& text, const TextStyle& style) {
  TTF_Font* font = style.bold ? bold_.font : regular_.font;
  TTF_SetFontSize(font, style.pixelSize);
  TTF_SetFontWrappedAlign(font, wrapAlign(style.align));
  const SDL_Color fill{style.fill.r, style.fill.g, style.fill.b, 255};
  TTF_SetFontOutline(font, 0);
  SDL_Surface* body = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), fill, Uint32(style.wrapWidth));
  if (!body || style.outlinePixels <= 0) return body;
  TTF_SetFontOutline(font, style.outlinePixels);
  SDL_Surface* outline = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), style.outline, Uint32(style.wrapWidth));
  // The font is shared by all later renders, so its outline goes back to 0.
  TTF_SetFontOutline(font, 0);
  if (!outline) return body;
  SDL_SetSurfaceBlendMode(body, SDL_BLENDMODE_BLEND);
  // The outlined picture extends outlinePixels beyond the glyphs, so a width of 2 puts the body at
  // (2, 2).
  SDL_Rect at{style.outlinePixels, style.outlinePixels, body->w, body->h};
  SDL_BlitSurface(body, nullptr, outline, &at);
  SDL_FreeSurface(body);
  return outline;
}

void TextRenderer::evictUnused(double now) {
  // A clock that went backwards forces a sweep, which also drops entries stamped in the future;
  // they would otherwise linger.
  if (now - lastSweep_ < kSweepSeconds && now >= lastSweep_) return;
  lastSweep_ = now;
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (now - it->second.lastUsed > kKeepSeconds || now < it->second.lastUsed) {
      release(it->second);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

void TextRenderer::clear() {
  for (auto& [key, entry] : entries_) release(entry);
  entries_.clear();
}

void TextRenderer::release(Entry& entry) {
  if (!entry.texture.texture) return;
  SDL_DestroyTexture(entry.texture.texture);
  textureBytes_ -= size_t(entry.texture.width) * size_t(entry.texture.height) * 4;
  entry.texture = TextTexture{};
}

}  // namespace snack
