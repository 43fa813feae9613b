/*
 * Finds the UI element under a screen point and turns touch down, move and up into button presses,
 * clicks and refusals. A hit test goes through the drawn objects and keeps the topmost one that
 * catches touches; the nearest live button on it or above it in the tree is the one touched.
 * touchDown remembers that button as pressed or as refused, touchMove updates only its look, and
 * touchUp tests again and acts only if the same button is still there.
 */
#include "platform/ui/ui_events.h"

#include <cmath>
#include <tuple>

#include "platform/draw/camera.h"
#include "platform/ui/canvas.h"
#include "platform/draw/draw_list.h"
#include "platform/draw/screen.h"
#include "platform/core/object_host.h"
#include "platform/core/services.h"
#include "platform/core/game_object.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"

namespace snack {
namespace {

template <class T>
T* liveComponent(const GameObject& o) {
  T* c = o.getComponent<T>();
  return c && c->isActiveAndEnabled() ? c : nullptr;
}

// The local box in which obj takes touches, if it takes any (see the rules in ui_events.h).
bool catchBox(const GameObject& obj, Vec2& box) {
  const Image* image = liveComponent<Image>(obj);
  if (liveComponent<Button>(obj)) {
    if (image) {
      box = image->size;
      // A fully transparent image makes its button catch nothing, rather than falling back to the
      // button's size.
      return image->color().a > 0;
    }
    // Also reached when an Image is there but switched off.
    box = obj.getComponent<Button>()->size;
    return true;
  }
  if (!image || !image->catchesTouches()) return false;
  box = image->size;
  return true;
}

// Keeps the topmost catching element under a point, in the drawing walk's order.
class HitWalk final : public DrawWalk {
 public:
  HitWalk(Vec2 canvasPoint, const Vec2* worldPoint) : canvasPoint_(canvasPoint), worldPoint_(worldPoint) {}

  void visit(const DrawContext& ctx) override {
    // Counted before any early return, so it is the object's place in the whole walk.
    ++sequence_;
    if (!ctx.canvas) return;
    Vec2 box;
    if (!catchBox(*ctx.object, box) || box.x <= 0 || box.y <= 0) return;
    const bool screen = inCanvasPixels(ctx.uiPass);
    // Without a main camera there is no world point, so world canvases cannot be hit.
    if (!screen && !worldPoint_) return;
    Vec2 local;
    if (!ctx.ui.unapply(screen ? canvasPoint_ : *worldPoint_, local)) return;
    // The box is centred on the local origin: 100 by 40 reaches 50 to either side and 20 up and
    // down, edges included.
    if (std::fabs(local.x) > box.x * 0.5f || std::fabs(local.y) > box.y * 0.5f) return;
    // Compared from left to right, so the walk position only breaks ties: with equal pass, layer
    // and order, the object visited fifth beats the third.
    const auto key = std::make_tuple(int(ctx.uiPass), ctx.uiLayer, ctx.uiOrder, sequence_);
    if (!best || key > bestKey_) {
      best = const_cast<GameObject*>(ctx.object);
      bestKey_ = key;
    }
  }

  GameObject* best = nullptr;

 private:
  Vec2 canvasPoint_;
  const Vec2* worldPoint_;
  uint32_t sequence_ = 0;
  std::tuple<int, int, int, uint32_t> bestKey_;
};

// The live button on o or its nearest ancestor with one: the one a touch on o presses.
Button* nearestButton(GameObject* o) {
  for (; o; o = o->parent())
    if (Button* b = liveComponent<Button>(*o)) return b;
  return nullptr;
}

// obj's placement in the space of its ancestor top.
Placement placementBelow(const GameObject& top, const GameObject& obj) {
  // Stopping at top with an empty placement leaves top's own transform out; each object below it
  // is then added on the way back to obj.
  if (&obj == &top || !obj.parent()) return Placement{};
  return placementBelow(top, *obj.parent()).then(obj);
}

}  // namespace

bool UiEvents::screenCenter(const GameObject& obj, Vec2& screen) const {
  const Canvas* canvas = Canvas::nearest(obj);
  if (!canvas || !canvas->isActiveAndEnabled()) return false;
  const GameObject* home = &canvas->gameObject();  // the object that carries the nearest canvas
  if (canvas->renderMode == Canvas::RenderMode::WorldSpace) {
    const Camera* camera = Camera::main(host_);
    if (!camera) return false;
    screen = camera->worldToScreen(obj.position().xy());
    return true;
  }
  const Vec2 p = placementBelow(*home, obj).position;
  screen = host_.services().get<Screen>().canvasToScreen(host_.services().get<Screen>().uiToCanvas(p));
  return true;
}

GameObject* UiEvents::hit(Vec2 screen) {
  const Vec2 c = host_.services().get<Screen>().screenToCanvas(screen);
  const Vec2 canvasPoint = host_.services().get<Screen>().canvasToUi(c);
  Vec2 worldPoint;
  const Camera* camera = Camera::main(host_);
  if (camera) worldPoint = camera->screenToWorld({screen.x, screen.y, 0}).xy();
  HitWalk walk(canvasPoint, camera ? &worldPoint : nullptr);
  walkDrawnObjects(host_, walk);
  return walk.best;
}

Button* UiEvents::pressedButton() const { return pressed_.get(); }

void UiEvents::cancelPress() {
  if (Button* b = pressed_.get()) b->setPressed(false);
  pressed_.reset();
  refused_.reset();
}

Button* UiEvents::buttonAt(Vec2 screen) { return nearestButton(hit(screen)); }

// True means some element took the touch, even one with no button.
bool UiEvents::touchDown(Vec2 screen) {
  if (Button* old = pressed_.get()) old->setPressed(false);
  pressed_.reset();
  refused_.reset();
  GameObject* target = hit(screen);
  if (!target) return false;
  Button* b = nearestButton(target);
  if (b && b->interactable) {
    pressed_ = b;
    b->setPressed(true);
  } else if (b) {
    refused_ = b;
  }
  return true;
}

void UiEvents::touchMove(Vec2 screen) {
  Button* b = pressed_.get();
  // pressed_ stays set when the finger slides off, so sliding back shows the button pressed again.
  if (b) b->setPressed(b->interactable && buttonAt(screen) == b);
}

void UiEvents::touchUp(Vec2 screen) {
  // A button that became interactable during the press is neither refused nor clicked.
  if (Button* r = refused_.get(); r && !r->interactable && r->isActiveAndEnabled() && buttonAt(screen) == r)
    r->refuse();
  refused_.reset();
  Button* b = pressed_.get();
  // Let go before click() runs game code, so that code finds no press in progress.
  pressed_.reset();
  if (!b) return;
  b->setPressed(false);
  // click() comes last and b is not used after it, since an action may destroy the button.
  if (b->interactable && b->isActiveAndEnabled() && buttonAt(screen) == b) b->click();
}

}  // namespace snack
