#pragma once
// The popups open over the screen, the latest on top: the back key closes the topmost one first
// and does nothing else in that press.
//
// A popup joins when its owner shows it (opened) and leaves however it closes: an entry whose
// popup is no longer active in the hierarchy, or whose owner has gone, is dropped whenever the
// stack is read. So a popup closed by its own button, hidden by its owner or gone with its scene
// never lingers, and no owner has to report its closing.
//
// Every reader of the back key asks backClosedPopup first and leaves the press alone when it
// answers true. The first ask of a frame closes the topmost popup; every later ask in that frame
// gets the same answer, so it does not matter in which order the readers update.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/handle.h"

namespace snack {

class Engine;

class PopupStack {
 public:
  // owner has just shown popup; close hides it again, as the popup's own close button does (the
  // exit prompt's No, a shop's close). A popup already on the stack moves to the top.
  void opened(GameObject& popup, Component& owner, std::function<void()> close);
  // Whether this frame's back press went to a popup: the first ask of such a frame closes the
  // topmost open one. False when the back key was not pressed or no popup is open.
  bool backClosedPopup(Engine& engine);
  // The topmost open popup, or null.
  GameObject* top();

 private:
  struct Entry {
    Ref<GameObject> popup;
    Ref<Component> owner;
    std::function<void()> close;
  };
  void dropClosed();

  std::vector<Entry> entries_;  // bottom first
  uint64_t askedInFrame_ = 0;   // the frame of the last back press answered
  bool answer_ = false;         // what was answered in that frame
  bool asked_ = false;          // a back press has been answered at all
};

}  // namespace snack
