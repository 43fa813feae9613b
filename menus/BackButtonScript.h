#pragma once
// The back key of the menu screens other than the main menu: it opens goToSceneName at once (no
// loading screen, no fade, no ad), even while a transition's fade is running, unless it closes a
// popup open over the screen (a shop) first. The screen's back button does the same (GoBack). It
// also keeps the screen's video button to the coin rule every frame, and says so in the log when
// the rule turns the offer off (not on every frame it stays off).
#include <string>

#include "platform/core/component.h"

namespace snack {

class BackButtonScript final : public Component {
 public:
  SNACK_COMPONENT(BackButtonScript)
  void fields(FieldVisitor& v) override;
  // The back key, then the video button's rule (logging "in else off in buying pannel" on the
  // first frame of the screen, or of a change, where the coin total is above the limit).
  void update() override;

  // Opens goToSceneName at once: where the back key goes when no popup is open.
  void GoBack();

  std::string goToSceneName;          // a catalogue scene name
  Ref<GameObject> hideVideoAdButton;  // may be null

 private:
  bool offerLogged_ = false;  // the line for the offer being off has been written since it last changed
};

}  // namespace snack
