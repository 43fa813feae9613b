#pragma once
// A level map: a background wider than the view, dragged sideways with the finger.
//
// It sits on the map's camera object. When the map starts it shows the coin total, hides the
// banner and fits the scroll range to the screen: the camera's x may run from the view's left
// edge on the picture's left edge (minimum_CameraX) to its right edge on the picture's right edge
// (maximum_CameraX), and the map opens at the left end. The screen here is the letterboxed area the
// camera draws into, so a window of any shape scrolls exactly to the picture's two ends.
//
// Every frame it follows the primary touch: a press records where the finger and the camera
// were, a held touch moves the camera by the finger's horizontal travel in world units, one to
// one, clamped to the range. The camera's y stays 0 and its z -10; there is no inertia and no
// snapping. A picture narrower than the view gives minimum_CameraX > maximum_CameraX; the clamp
// then puts the camera at minimum_CameraX whenever the dragged x is below it, else at
// maximum_CameraX.
//
// A drag that travels beyond a finger's slop belongs to the map: the badge it began on loses its
// press, so letting go over that badge (which travelled with the finger) does not start a level.
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace snack {

class Camera;
class Text;

class LevelSelectionScene final : public Component {
 public:
  SNACK_COMPONENT(LevelSelectionScene)
  void fields(FieldVisitor& v) override;
  // The map set-up.
  void start() override;
  // The touch dispatch.
  void update() override;

  // Records the pointer's screen position and the camera's world position.
  void OnTouchBegin();
  // Records the pointer's screen position, then moves the camera.
  void OnTouchMoved();
  // A release does nothing.
  void OnTouchEnded() {}
  // Fits minimum_CameraX and maximum_CameraX to the screen and places the camera at the left end.
  void SetCameraRelatedSettings();
  // Places the camera at the start position moved by the drag, clamped to the range.
  void MoveTheCamera();

  Ref<GameObject> background;  // its sprite's bounds give the map's width
  Ref<Text> myCoinPanelText;

  float minimum_CameraX = 0;
  float maximum_CameraX = 0;
  Vec3 TouchStartingPosition;  // screen pixels
  Vec3 currentTouchPosition;   // screen pixels
  Vec3 CameraStartingPostion;  // world units

 private:
  void placeCamera(float x);
  // Takes the drag from the UI once the finger has travelled beyond the slop.
  void claimDrag();
  // Whether the screen's own UI (a shop panel, the coin pill, the shop buttons) lies under the
  // point: a drag that begins there is that UI's, not the map's.
  bool onScreenUi(Vec2 screen);

  Ref<Camera> camera_;  // the main camera, looked up at start
  bool dragging_ = false;  // the touch under way scrolls the map
};

}  // namespace snack
