/*
 * Scrolls a level map sideways under the finger while keeping its badges tappable. start finds the
 * camera, works out how far it may travel over the background and puts it at the left end. From
 * then on each touch records its starting point and the camera's position, and later frames place
 * the camera relative to that pair. A drag that goes far enough also cancels the press on whatever
 * lies under the finger.
 */
#include "menus/LevelSelectionScene.h"

#include <cmath>
#include <string>

#include "ads/MobAdsNetwork.h"
#include "platform/engine/engine.h"
#include "platform/draw/camera.h"
#include "platform/draw/screen.h"
#include "platform/draw/sprite_renderer.h"
#include "platform/input/input.h"
#include "platform/store/store.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_events.h"
#include "platform/ui/ui_text.h"

namespace snack {
namespace {

constexpr float kCameraZ = -10;
// How far (reference pixels) a finger may wander on a badge and still tap it.
constexpr float kDragSlop = 12;

}  // namespace

void LevelSelectionScene::fields(FieldVisitor& v) {
  v.field("background", background);
  v.field("myCoinPanelText", myCoinPanelText);
}

void LevelSelectionScene::start() {
  camera_ = Camera::main(engine());
  if (myCoinPanelText) myCoinPanelText->text = std::to_string(engine().store().getInt("Coins", 0));
  if (MobAdsNetwork::instance(engine())) MobAdsNetwork::instance(engine())->HideBanner();
  SetCameraRelatedSettings();
}

void LevelSelectionScene::update() {
  const Input& input = engine().input();
  // The frame in which a touch ends moves nothing, so the map stays where the last held frame put
  // it.
  if (input.touchBegan())
    OnTouchBegin();
  else if (!input.touchEnded() && input.touchHeld())
    OnTouchMoved();
}

void LevelSelectionScene::OnTouchBegin() {
  const Vec2 p = engine().input().touchPosition();
  // Decided once per touch: one that begins on a screen control never scrolls the map, even after
  // sliding off it.
  dragging_ = !onScreenUi(p);
  TouchStartingPosition = {p.x, p.y, 0};
  if (camera_) CameraStartingPostion = camera_->gameObject().position();
}

void LevelSelectionScene::OnTouchMoved() {
  if (!dragging_) return;
  const Vec2 p = engine().input().touchPosition();
  currentTouchPosition = {p.x, p.y, 0};
  claimDrag();
  MoveTheCamera();
}

// Only a screen-space canvas holds the map still; a hit on another kind of canvas, or on nothing,
// lets the drag begin.
bool LevelSelectionScene::onScreenUi(Vec2 screen) {
  const GameObject* hit = engine().ui().hit(screen);
  const Canvas* canvas = hit ? Canvas::nearest(*hit) : nullptr;
  return canvas && canvas->renderMode == Canvas::RenderMode::ScreenSpace;
}

void LevelSelectionScene::SetCameraRelatedSettings() {
  if (!camera_) return;
  const SpriteRenderer* picture = background ? background->getComponent<SpriteRenderer>() : nullptr;
  if (!picture) {
    engine().log().error("level map '" + gameObject().name() + "' has no background sprite; it does not scroll");
    return;
  }
  const Rect& screen = engine().screen().viewport();
  const float h = camera_->orthographicSize;
  // Half the visible width in world units, from the camera's half height and the viewport's
  // aspect. With h 5 and a 1600 by 900 viewport it is about 8.89, so a picture 40 wide centred on
  // 0 lets the camera run from -11.11 to 11.11 without showing past its edges.
  const float half = h * (screen.max.x - screen.min.x) / (screen.max.y - screen.min.y);
  const float bx = background->position().x;
  const Rect bounds = picture->bounds();
  const float bw = bounds.max.x - bounds.min.x;
  minimum_CameraX = bx - bw * 0.5f + half;
  maximum_CameraX = bx + bw * 0.5f - half;
  placeCamera(minimum_CameraX);
}

void LevelSelectionScene::MoveTheCamera() {
  if (!camera_) return;
  const Vec3 a = camera_->screenToWorld(currentTouchPosition);
  const Vec3 b = camera_->screenToWorld(TouchStartingPosition);
  // Negated because the camera moves against the finger: a drag 2 units to the right moves it 2 to
  // the left, and the picture follows the finger. The shift is added to the camera's position at
  // touch start, not its current one, so it does not build up from frame to frame.
  const float dx = (a.x - b.x) * -1;
  float x = CameraStartingPostion.x + dx;
  if (x < minimum_CameraX)
    x = minimum_CameraX;
  else if (x > maximum_CameraX)
    x = maximum_CameraX;
  placeCamera(x);
}

void LevelSelectionScene::placeCamera(float x) {
  if (camera_) camera_->gameObject().setPosition({x, 0, kCameraZ});
}

void LevelSelectionScene::claimDrag() {
  const float travel = std::hypot(currentTouchPosition.x - TouchStartingPosition.x,
                                  currentTouchPosition.y - TouchStartingPosition.y);
  // The slop is converted to screen pixels, so at scale 2 the limit is 24. Travel counts in every
  // direction, although the map scrolls only sideways.
  if (travel > kDragSlop * engine().screen().scale()) engine().ui().cancelPress();
}

}  // namespace snack
