/*
 * Turns the scene into a sorted list of draw commands. buildDrawList() walks the active and
 * persistent scenes from their roots, passing each object a copy of its parent's context; draw
 * scopes adjust that copy, and live Drawables then append commands from it. Overlays are added
 * last and one sort settles the final order. Text lives in a single string that commands refer to
 * by offset, so commands and text must be cleared, copied and compared together.
 */
#include "platform/draw/draw_list.h"

#include <algorithm>
#include <tuple>

#include "platform/draw/camera.h"
#include "platform/draw/overlay.h"
#include "platform/draw/screen.h"
#include "platform/scene/project_settings.h"
#include "platform/scene/scene_manager.h"
#include "platform/core/object_host.h"
#include "platform/core/services.h"
#include "platform/core/game_object.h"
#include "platform/scene/scene.h"

namespace snack {
namespace {

constexpr float kPressDarken = 0.8f;
// The disabled look: the colour's brightness on the UI's disabled grey #B9A99A.
constexpr Color kDisabledGrey{0xB9 / 255.0f, 0xA9 / 255.0f, 0x9A / 255.0f, 1};

void walkObject(ObjectHost& host, GameObject& obj, const DrawContext& parent, DrawWalk& walk) {
  // An inactive object hides its whole subtree, since the walk does not go on to its children.
  if (!obj.activeSelf()) return;
  // Working on a copy lets a scope's changes reach the children but not the siblings.
  DrawContext ctx = parent;
  ctx.object = &obj;
  ctx.world = parent.world.then(obj);
  // Outside canvas pixels the UI placement simply follows the world placement. It is set before
  // the scopes run, so they can read or replace it.
  if (ctx.canvas) ctx.ui = inCanvasPixels(ctx.uiPass) ? parent.ui.then(obj) : ctx.world;
  for (auto& c : obj.components())
    if (const auto* scope = c->as<DrawScope>(); scope && !c->destroyPending())
      scope->enterScope(host, ctx, c->isActiveAndEnabled());
  // Visiting before the children gives a parent's commands lower sequence numbers, so they come
  // first when pass, layer and order are equal.
  walk.visit(ctx);
  for (size_t i = 0; i < obj.childCount(); ++i) walkObject(host, *obj.child(i), ctx, walk);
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
  // The amount is clamped, so the rectangle stays within 0 to 1. An amount of 0.25 keeps u from 0
  // to 0.25 with horizontal origin 0, and from 0.75 to 1 with origin 1.
  const float a = std::clamp(amount, 0.0f, 1.0f);
  switch (method) {
    case FillMethod::Horizontal:
      return origin == 1 ? Rect{{1 - a, 0}, {1, 1}} : Rect{{0, 0}, {a, 1}};
    case FillMethod::Vertical:
      return origin == 1 ? Rect{{0, 0}, {1, a}} : Rect{{0, 1 - a}, {1, 1}};
    case FillMethod::None:
    case FillMethod::Radial360:
      // A wedge cannot be expressed as a rectangle, so a radial fill keeps the full picture here.
      break;
  }
  return Rect{{0, 0}, {1, 1}};
}

Placement Placement::then(const GameObject& child) const {
  const Vec3 p = child.localPosition();
  const Vec3 s = child.localScale();
  Placement out;
  // The offset is scaled before it is rotated. A parent at (10, 0) with scale 2 and no rotation
  // puts a child at local (3, 1) at (16, 2).
  out.position = position + rotate({p.x * scale.x, p.y * scale.y}, rotation);
  out.rotation = rotation + child.localRotation();
  out.scale = {scale.x * s.x, scale.y * s.y};
  return out;
}

Vec2 Placement::apply(Vec2 local) const { return position + rotate({local.x * scale.x, local.y * scale.y}, rotation); }

bool Placement::unapply(Vec2 p, Vec2& local) const {
  // A zero scale has no inverse; local is then left untouched. Otherwise the steps of apply() are
  // undone in reverse order.
  if (scale.x == 0 || scale.y == 0) return false;
  const Vec2 r = rotate(p - position, -rotation);
  local = {r.x / scale.x, r.y / scale.y};
  return true;
}

Vec2 DrawContext::uiToPass(Vec2 p) const {
  if (!inCanvasPixels(uiPass)) return p;
  return host->services().get<Screen>().uiToCanvas(p);
}

DrawCommand& DrawContext::addUi(DrawList& list, Handle source, Vec2 box) const {
  DrawCommand& cmd = list.add(uiPass, uiLayer, uiOrder, source);
  cmd.center = uiToPass(ui.position + lookOffset);
  // The box is used as given: ui.scale is not applied to it here.
  cmd.size = box;
  cmd.rotation = ui.rotation;
  return cmd;
}

Color DrawContext::tinted(Color c) const {
  switch (look) {
    case ButtonLook::Pressed:
      return {c.r * kPressDarken, c.g * kPressDarken, c.b * kPressDarken, c.a};
    case ButtonLook::Disabled: {
      // Pure red has brightness 0.299 and becomes about (0.22, 0.20, 0.18); alpha is kept.
      const float lum = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
      return {lum * kDisabledGrey.r, lum * kDisabledGrey.g, lum * kDisabledGrey.b, c.a};
    }
    case ButtonLook::Normal:
      break;
  }
  return c;
}

void walkDrawnObjects(ObjectHost& host, DrawWalk& walk) {
  DrawContext root;
  root.host = &host;
  // The persistent scene is walked second, so its commands follow the active scene's on equal
  // keys.
  for (const Scene* scene : {&host.services().get<SceneManager>().active(), &host.services().get<SceneManager>().persistent()})
    for (size_t i = 0; i < scene->rootCount(); ++i) walkObject(host, *scene->root(i), root, walk);
}

int sortingLayerIndex(ObjectHost& host, std::string_view name) { return host.services().get<ProjectSettings>().sortingLayerIndex(name); }

void DrawList::clear() {
  commands_.clear();
  text_.clear();
}

DrawCommand& DrawList::add(DrawPass pass, int layer, int order, Handle source) {
  // The returned reference points into the vector, so finish filling the command before the next
  // add(), which may move it.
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
  // An offset survives growth of text_, where a view would not. "Play" and then "Quit" get offsets
  // 0 and 4.
  cmd.textOffset = uint32_t(text_.size());
  cmd.textLength = uint32_t(text.size());
  text_.append(text);
}

std::string_view DrawList::text(const DrawCommand& cmd) const {
  return std::string_view(text_).substr(cmd.textOffset, cmd.textLength);
}

void DrawList::sort() {
  std::sort(commands_.begin(), commands_.end(), [](const DrawCommand& a, const DrawCommand& b) {
    // std::sort is not stable; the unique sequence number keeps equal commands in the order they
    // were added.
    return std::tie(a.pass, a.layer, a.order, a.sequence) < std::tie(b.pass, b.layer, b.order, b.sequence);
  });
}

bool DrawCommand::looksLike(const DrawCommand& o) const {
  // The source is left out on purpose of appearance: the same picture from another object still
  // counts as equal.
  return kind == o.kind && pass == o.pass && layer == o.layer && order == o.order && sequence == o.sequence &&
         center == o.center && size == o.size && rotation == o.rotation && color == o.color &&
         sprite == o.sprite && flipX == o.flipX && flipY == o.flipY && fill == o.fill &&
         fillAmount == o.fillAmount && fillOrigin == o.fillOrigin && fillClockwise == o.fillClockwise &&
         textLength == o.textLength && (kind != Kind::Text || textOffset == o.textOffset) &&
         fontSize == o.fontSize && align == o.align && bold == o.bold && outlineColor == o.outlineColor &&
         outlineWidth == o.outlineWidth;
}

bool DrawList::looksLike(const DrawList& o) const {
  // Comparing the whole text first means equal offsets and lengths stand for equal characters in
  // the commands below.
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

void buildDrawList(ObjectHost& host, DrawList& out) { buildDrawList(host, out, host.services().get<Overlay>().queued()); }

void buildDrawList(ObjectHost& host, DrawList& out, const std::vector<Overlay::Draw>& overlays) {
  out.clear();
  const Camera* camera = Camera::main(host);
  // Without a camera, view and background keep their former values, so readers must check
  // hasCamera first, as looksLike() does.
  out.hasCamera = camera != nullptr;
  if (camera) {
    out.view = camera->viewRect();
    out.background = camera->backgroundColor;
  }
  const Screen& screen = host.services().get<Screen>();
  out.outputSize = {float(screen.width()), float(screen.height())};

  BuildWalk walk(out);
  walkDrawnObjects(host, walk);
  for (const Overlay::Draw& d : overlays) {
    // The negated depth sorts smaller depths later: depth 5 becomes layer -5 and comes before
    // depth 1 at layer -1.
    DrawCommand& cmd = out.add(DrawPass::Overlay, -d.depth, 0, Handle{});
    cmd.sprite = d.texture;
    cmd.center = out.outputSize * 0.5f;
    cmd.size = out.outputSize;
    cmd.color = d.color;
  }
  out.sort();
}

}  // namespace snack
