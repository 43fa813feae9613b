#pragma once
// Shows the player where they are on a level map: the marker (a glow and a bouncing arrow, drawn
// by its children and its animator) goes to the open badge with the highest level number.
//
// It asks each badge whether its level is open rather than looking at what the badge showed, so
// the order in which the map's components start does not matter. With no open badge the marker
// hides. The camera still opens at the map's left end.
#include "platform/core/component.h"

namespace snack {

class LevelSelectionButton;

class NewestLevelMarker final : public Component {
 public:
  SNACK_COMPONENT(NewestLevelMarker)
  void fields(FieldVisitor& v) override;
  void start() override;

  // The newest open level among the badges below levelButtons, or null.
  LevelSelectionButton* newestOpenLevel() const;

  Ref<GameObject> levelButtons;  // the object the map's badges are under
};

}  // namespace snack
