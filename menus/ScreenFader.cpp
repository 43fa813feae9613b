#include "menus/ScreenFader.h"

#include <algorithm>

#include "session/GameSession.h"
#include "platform/engine/engine.h"
#include "platform/draw/overlay.h"

namespace snack {
namespace {

// The cover's colour when a scene gives no texture: the outline brown of the art, nearly black.
constexpr Color kPlainCover{0.12f, 0.07f, 0.04f, 1};
constexpr Color kWhite{1, 1, 1, 1};

}  // namespace

ScreenFader* ScreenFader::instance(Engine& engine) { return GameSession::of(engine).service<ScreenFader>(); }

void ScreenFader::fields(FieldVisitor& v) {
  v.field("FadingTexture", FadingTexture);
  v.field("FadingSpeed", FadingSpeed);
  v.field("a", a);
  v.field("Depth", Depth);
  v.field("FadingDirection", FadingDirection);
  v.action("sceneLoaded", this, &ScreenFader::sceneLoaded);
}

void ScreenFader::awake() { GameSession::of(engine()).provide<ScreenFader>(*this); }

void ScreenFader::onDestroy() {
  GameSession::of(engine()).withdraw<ScreenFader>(*this);
}

void ScreenFader::update() {
  a = std::clamp(a + float(FadingDirection) * FadingSpeed * engine().time().unscaledDeltaTime(), 0.0f, 1.0f);
  if (a <= 0) return;  // nothing to cover
  engine().overlay().draw(FadingTexture, FadingTexture ? kWhite : kPlainCover, a, Depth);
}

}  // namespace snack
