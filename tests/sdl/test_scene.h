#pragma once
// A small scene built in code for the SDL back end's tests, and a PNG picture reader.
//
// World (camera at the origin, 15.36 x 10.24 units, background #336699):
//   red_square (1 x 1) at (-4, 2); two_tone (2 x 1, red left, blue right) at (4, 2) turned 90
//   degrees counter-clockwise, so blue is on top; two_tone flipped in x at (0, 2), blue on the left.
// Screen canvas (reference pixels, from the top left):
//   green_bar 400 x 60 centred at (468, 712), horizontal fill 0.5 from the left: green from x 268 to 468
//   yellow_square 200 x 200 centred at (1068, 712), radial fill 0.25 clockwise from the top: the
//   top-right quarter only
//   the text "Snack" in bold white with a dark outline, in a 600 x 100 box centred at (768, 892)
#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/scene/assets.h"
#include "platform/draw/draw.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_events.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"
#include "platform/engine/engine.h"
#include "platform/core/game_object.h"
#include "platform/draw/overlay.h"

namespace snack::test {

inline constexpr Color kSceneBackground{0x33 / 255.0f, 0x66 / 255.0f, 0x99 / 255.0f, 1};

inline const SpriteAsset* fixtureSprite(Engine& engine, const char* file) {
  std::string error;
  const SpriteAsset* s = engine.assets().sprite(file, &error);
  if (!s) engine.log().error(error);
  return s;
}

inline GameObject* addSprite(Engine& engine, const char* file, Vec3 at, float rotation = 0, bool flipX = false) {
  GameObject* o = engine.createObject(file);
  o->setLocalPosition(at);
  o->setLocalRotation(rotation);
  auto* sr = o->addComponent<SpriteRenderer>();
  sr->sprite = fixtureSprite(engine, file);
  sr->flipX = flipX;
  return o;
}

// Canvas pixels (origin top left, y down) -> the canvas's local space (from its centre, y up).
inline Vec3 canvasLocal(float x, float y) { return {x - 1536.0f / 2, 1024.0f / 2 - y, 0}; }  // the fixture canvas

inline void buildTestScene(Engine& engine) {
  GameObject* cam = engine.createObject("Main Camera");
  cam->setTag("MainCamera");
  cam->addComponent<Camera>()->backgroundColor = kSceneBackground;

  addSprite(engine, "red_square.svg", {-4, 2, 0});
  addSprite(engine, "two_tone.svg", {4, 2, 0}, 90);
  addSprite(engine, "two_tone.svg", {0, 2, 0}, 0, true);

  GameObject* canvas = engine.createObject("Canvas");
  canvas->addComponent<Canvas>();
  GameObject* bar = engine.createObject("Bar", canvas);
  bar->setLocalPosition(canvasLocal(468, 712));
  auto* barImage = bar->addComponent<Image>();
  barImage->sprite = fixtureSprite(engine, "green_bar.svg");
  barImage->size = {400, 60};
  barImage->fillMethod = FillMethod::Horizontal;
  barImage->fillAmount = 0.5f;

  GameObject* pie = engine.createObject("Pie", canvas);
  pie->setLocalPosition(canvasLocal(1068, 712));
  auto* pieImage = pie->addComponent<Image>();
  pieImage->sprite = fixtureSprite(engine, "yellow_square.svg");
  pieImage->size = {200, 200};
  pieImage->fillMethod = FillMethod::Radial360;
  pieImage->fillAmount = 0.25f;
  pieImage->fillOrigin = 2;
  pieImage->fillClockwise = true;

  GameObject* label = engine.createObject("Label", canvas);
  label->setLocalPosition(canvasLocal(768, 892));
  auto* text = label->addComponent<Text>();
  text->text = "Snack";
  text->fontSize = 64;
  text->bold = true;
  text->size = {600, 100};
  text->setColor({1, 1, 1, 1});
  text->outlineWidth = 4;
}

// Queues a full-output overlay every frame, as a screen fader does.
class OverlayDrawer final : public Component {
 public:
  SNACK_COMPONENT(OverlayDrawer)
  void update() override { engine().overlay().draw(color, alpha, 0); }
  Color color{0, 0, 1, 1};
  float alpha = 0.5f;
};

struct Rgb {
  int r = 0, g = 0, b = 0;
};

inline Rgb rgbOf(Color c) { return {int(c.r * 255 + 0.5f), int(c.g * 255 + 0.5f), int(c.b * 255 + 0.5f)}; }

// A PNG read back as 0xAARRGGBB pixels.
struct Picture {
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;

  static Picture load(const std::string& path) {
    Picture p;
    SDL_Surface* raw = IMG_Load(path.c_str());
    if (!raw) return p;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    if (!s) return p;
    p.width = s->w;
    p.height = s->h;
    p.pixels.resize(size_t(s->w) * size_t(s->h));
    for (int y = 0; y < s->h; ++y) {
      const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
      for (int x = 0; x < s->w; ++x) p.pixels[size_t(y) * size_t(s->w) + size_t(x)] = row[x];
    }
    SDL_FreeSurface(s);
    return p;
  }
  Rgb at(int x, int y) const {
    const uint32_t v = pixels[size_t(y) * size_t(width) + size_t(x)];
    return {int(v >> 16 & 0xFF), int(v >> 8 & 0xFF), int(v & 0xFF)};
  }
};

inline bool near(Rgb a, Rgb b, int tolerance) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

}  // namespace snack::test
