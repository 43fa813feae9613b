#pragma once
// The primary touch and the back key.
//
// Back ends (and replays, and the autoplay bot) queue raw events in screen pixels, origin top
// left. At the start of each frame the queue becomes this frame's touch state. A press and a
// release never land in the same frame: the release waits for the next one, so a quick tap is
// still seen as began, then ended. Moves between two frames collapse into the last one.
//
// Routing (step 2 of the frame): a touch that begins over UI belongs to the UI for its whole life;
// otherwise it belongs to the topmost collider under it, whose object's components get
// onTouchDown, then onTouchDrag on every later frame while held, then onTouchUp when it ends.
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/math.h"

namespace snack {

class ObjectHost;
class GameObject;

// The UI side of touch routing; the UI event system implements it.
class UiTouchHandler {
 public:
  virtual ~UiTouchHandler() = default;
  // True when the UI takes this touch.
  virtual bool touchDown(Vec2 screen) = 0;
  virtual void touchMove(Vec2 screen) = 0;
  virtual void touchUp(Vec2 screen) = 0;
};

class Input {
 public:
  Input();

  // Back-end side: queue raw events.
  void pushTouchDown(Vec2 screen);
  void pushTouchMove(Vec2 screen);
  void pushTouchUp(Vec2 screen);
  void pushBack();
  // Forgets a held touch, e.g. when the app goes to the background.
  void cancelTouch();

  // This frame's state.
  bool touchBegan() const { return began_; }
  bool touchHeld() const { return held_; }
  bool touchEnded() const { return ended_; }
  bool touchMoved() const { return moved_; }
  // 1 while a touch is down (including the frame it ends), else 0.
  int touchCount() const { return held_ || ended_ ? 1 : 0; }
  Vec2 touchPosition() const { return position_; }
  bool backPressed() const { return back_; }
  // Whether the current touch began over UI.
  bool touchOwnedByUi() const { return owner_ == Owner::Ui; }
  // The object whose collider the current touch began on, if any.
  GameObject* touchedObject() const;

  void setUiHandler(UiTouchHandler* ui) { ui_ = ui; }

  // Step 1 of the frame.
  void beginFrame();
  // Step 2 of the frame.
  void dispatchTouches(ObjectHost& host);

 private:
  enum class Kind { Down, Move, Up, Back };
  struct Event {
    Kind kind;
    Vec2 at;
  };
  enum class Owner { None, Ui, World };
  enum class TouchHook { Down, Drag, Up };
  void routeBegan(ObjectHost& host);
  void sendToObject(TouchHook hook);

  std::vector<Event> queue_;
  std::vector<Event> carry_;
  bool began_ = false, held_ = false, ended_ = false, moved_ = false, back_ = false;
  Vec2 position_;
  Owner owner_ = Owner::None;
  Ref<GameObject> object_;
  UiTouchHandler* ui_ = nullptr;
};

}  // namespace snack
