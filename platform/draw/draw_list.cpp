#include "platform/draw/draw_list.h"

#include <algorithm>
#include <tuple>

#include "platform/draw/camera.h"
#include "platform/ui/canvas.h"
#include "platform/engine/engine.h"
#include "platform/core/game_object.h"
#include "platform/draw/overlay.h"
#include "platform/scene/project_settings.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_manager.h"
#include "platform/draw/screen.h"
#include "platform/ui/ui_button.h"

namespace snack {
namespace {

// The pressed look's drop: 4 design pixels, in canvas pixels or world units.
constexpr float kPressDropPixels = 4;
constexpr float kPressDropWorld = 0.04f;
constexpr float kPressDarken = 0.8f;
// The disabled look: the colour's brightness on the UI's disabled grey #B9A99A.
constexpr Color kDisabledGrey{0xB9 / 255.0f, 0xA9 / 255.0f, 0x9A / 255.0f, 1};

template <class T>
T* liveComponent(const GameObject& o) {
  T* c = o.getComponent<T>();
  return c && c->isActiveAndEnabled() ? c : nullptr;
}

void enterCanvas(Engine& engine, const Canvas& canvas, DrawContext& ctx) {
  ctx.canvas = &canvas;
  ctx.look = ButtonLook::Normal;
  ctx.lookOffset = {};
  if (canvas.renderMode == Canvas::RenderMode::ScreenSpace) {
    ctx.uiPass = canvas.inFrontOfOverlays ? DrawPass::Front : DrawPass::Screen;
    ctx.uiLayer = canvas.sortingOrder;
    ctx.uiOrder = 0;
    ctx.ui = Placement{};  // the canvas centre, whatever the canvas object's own transform
  } else {
    ctx.uiPass = DrawPass::World;
    ctx.uiLayer = sortingLayerIndex(engine, canvas.sortingLayer);
    ctx.uiOrder = canvas.sortingOrder;
    ctx.ui = ctx.world;
  }
}

void applyButtonLook(const Button& button, DrawContext& ctx) {
  const ButtonLook look = button.look();
  if (look == ButtonLook::Normal) return;
  ctx.look = look;
  if (look == ButtonLook::Pressed)
    ctx.lookOffset.y -= inCanvasPixels(ctx.uiPass) ? kPressDropPixels : kPressDropWorld;
}

void walkObject(Engine& engine, GameObject& obj, const DrawContext& parent, DrawWalk& walk) {
  if (!obj.activeSelf()) return;
  DrawContext ctx = parent;
  ctx.object = &obj;
  ctx.world = parent.world.then(obj);
  if (const Canvas* canvas = obj.getComponent<Canvas>()) {
    if (canvas->isActiveAndEnabled())
      enterCanvas(engine, *canvas, ctx);
    else
      ctx.canvas = nullptr;  // a switched-off canvas hides its UI
  } else if (ctx.canvas) {
    ctx.ui = inCanvasPixels(ctx.uiPass) ? parent.ui.then(obj) : ctx.world;
  }
  if (ctx.canvas)
    if (const Button* button = liveComponent<Button>(obj)) applyButtonLook(*button, ctx);
  walk.visit(ctx);
  for (size_t i = 0; i < obj.childCount(); ++i) walkObject(engine, *obj.child(i), ctx, walk);
}

// Asks every live Drawable to append its commands.
class BuildWalk final : public DrawWalk {
 public:
  explicit BuildWalk(DrawList& out) : out_(out) {}
  void visit(const DrawContext& ctx) override {
    for (auto& c : ctx.object->components())
      if (c->isActiveAndEnabled())
        if (auto* d = c->as<Drawable>()) d->appendTo(out_, ctx);
  }

 private:
  DrawList& out_;
};

}  // namespace

Rect fillUv(FillMethod method, float amount, int origin) {
  const float a = std::clamp(amount, 0.0f, 1.0f);
  switch (method) {
    case FillMethod::Horizontal:
      return origin == 1 ? Rect{{1 - a, 0}, {1, 1}} : Rect{{0, 0}, {a, 1}};
    case FillMethod::Vertical:
      return origin == 1 ? Rect{{0, 0}, {1, a}} : Rect{{0, 1 - a}, {1, 1}};
    case FillMethod::None:
    case FillMethod::Radial360:
      break;
  }
  return Rect{{0, 0}, {1, 1}};
}

Placement Placement::then(const GameObject& child) const {
  const Vec3 p = child.localPosition();
  const Vec3 s = child.localScale();
  Placement out;
  out.position = position + rotate({p.x * scale.x, p.y * scale.y}, rotation);
  out.rotation = rotation + child.localRotation();
  out.scale = {scale.x * s.x, scale.y * s.y};
  return out;
}

Vec2 Placement::apply(Vec2 local) const { return position + rotate({local.x * scale.x, local.y * scale.y}, rotation); }

bool Placement::unapply(Vec2 p, Vec2& local) const {
  if (scale.x == 0 || scale.y == 0) return false;
  const Vec2 r = rotate(p - position, -rotation);
  local = {r.x / scale.x, r.y / scale.y};
  return true;
}

Vec2 DrawContext::uiToPass(Vec2 p) const {
  if (!inCanvasPixels(uiPass)) return p;
  return engine->screen().uiToCanvas(p);
}

DrawCommand& DrawContext::addUi(DrawList& list, Handle source, Vec2 box) const {
  DrawCommand& cmd = list.add(uiPass, uiLayer, uiOrder, source);
  cmd.center = uiToPass(ui.position + lookOffset);
  cmd.size = box;
  cmd.rotation = ui.rotation;
  return cmd;
}

Color DrawContext::tinted(Color c) const {
  switch (look) {
    case ButtonLook::Pressed:
      return {c.r * kPressDarken, c.g * kPressDarken, c.b * kPressDarken, c.a};
    case ButtonLook::Disabled: {
      const float lum = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
      return {lum * kDisabledGrey.r, lum * kDisabledGrey.g, lum * kDisabledGrey.b, c.a};
    }
    case ButtonLook::Normal:
      break;
  }
  return c;
}

void walkDrawnObjects(Engine& engine, DrawWalk& walk) {
  DrawContext root;
  root.engine = &engine;
  for (const Scene* scene : {&engine.scenes().active(), &engine.persistentScene()})
    for (size_t i = 0; i < scene->rootCount(); ++i) walkObject(engine, *scene->root(i), root, walk);
}

int sortingLayerIndex(Engine& engine, std::string_view name) { return engine.project().sortingLayerIndex(name); }

void DrawList::clear() {
  commands_.clear();
  text_.clear();
}

DrawCommand& DrawList::add(DrawPass pass, int layer, int order, Handle source) {
  DrawCommand& cmd = commands_.emplace_back();
  cmd.pass = pass;
  cmd.layer = layer;
  cmd.order = order;
  cmd.sequence = uint32_t(commands_.size() - 1);
  cmd.source = source;
  return cmd;
}

void DrawList::setText(DrawCommand& cmd, std::string_view text) {
  cmd.kind = DrawCommand::Kind::Text;
  cmd.textOffset = uint32_t(text_.size());
  cmd.textLength = uint32_t(text.size());
  text_.append(text);
}

std::string_view DrawList::text(const DrawCommand& cmd) const {
  return std::string_view(text_).substr(cmd.textOffset, cmd.textLength);
}

void DrawList::sort() {
  std::sort(commands_.begin(), commands_.end(), [](const DrawCommand& a, const DrawCommand& b) {
    return std::tie(a.pass, a.layer, a.order, a.sequence) < std::tie(b.pass, b.layer, b.order, b.sequence);
  });
}

bool DrawCommand::looksLike(const DrawCommand& o) const {
  return kind == o.kind && pass == o.pass && layer == o.layer && order == o.order && sequence == o.sequence &&
         center == o.center && size == o.size && rotation == o.rotation && color == o.color &&
         sprite == o.sprite && flipX == o.flipX && flipY == o.flipY && fill == o.fill &&
         fillAmount == o.fillAmount && fillOrigin == o.fillOrigin && fillClockwise == o.fillClockwise &&
         textLength == o.textLength && (kind != Kind::Text || textOffset == o.textOffset) &&
         fontSize == o.fontSize && align == o.align && bold == o.bold && outlineColor == o.outlineColor &&
         outlineWidth == o.outlineWidth;
}

bool DrawList::looksLike(const DrawList& o) const {
  if (hasCamera != o.hasCamera || outputSize != o.outputSize || commands_.size() != o.commands_.size() ||
      text_ != o.text_)
    return false;
  if (hasCamera && (view.min != o.view.min || view.max != o.view.max || background != o.background)) return false;
  for (size_t i = 0; i < commands_.size(); ++i)
    if (!commands_[i].looksLike(o.commands_[i])) return false;
  return true;
}

void DrawList::assign(const DrawList& o) {
  commands_.assign(o.commands_.begin(), o.commands_.end());
  text_.assign(o.text_);
  hasCamera = o.hasCamera;
  view = o.view;
  background = o.background;
  outputSize = o.outputSize;
}

void buildDrawList(Engine& engine, DrawList& out) { buildDrawList(engine, out, engine.overlay().queued()); }

void buildDrawList(Engine& engine, DrawList& out, const std::vector<Overlay::Draw>& overlays) {
  out.clear();
  const Camera* camera = Camera::main(engine);
  out.hasCamera = camera != nullptr;
  if (camera) {
    out.view = camera->viewRect();
    out.background = camera->backgroundColor;
  }
  const Screen& screen = engine.screen();
  out.outputSize = {float(screen.width()), float(screen.height())};

  BuildWalk walk(out);
  walkDrawnObjects(engine, walk);
  for (const Overlay::Draw& d : overlays) {
    DrawCommand& cmd = out.add(DrawPass::Overlay, -d.depth, 0, Handle{});
    cmd.sprite = d.texture;
    cmd.center = out.outputSize * 0.5f;
    cmd.size = out.outputSize;
    cmd.color = d.color;
  }
  out.sort();
}

}  // namespace snack
