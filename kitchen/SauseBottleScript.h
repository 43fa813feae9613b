#pragma once
// A sauce bottle (ketchup, mustard, the donut syrups). It polls the primary touch every frame: a
// touch that begins on its sprite picks the bottle up, tilted nearly upside down, and it follows
// the finger; on release every base item whose collider rectangle overlaps the rectangle of the
// collider on the bottle's first child gets the sauce (its values are added only the first time
// that sauce child is shown), then the bottle goes back home.
//
// One-sauce rule: ketchup ("TomatoKetchupBottle") over a base item that shows "MustardSauce", or
// mustard ("MustardSauceBottle") over one that shows "TomatoKetchup", ends the whole adding step:
// no later base item gets sauce from that release either.
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace snack {

class AudioSource;
class Camera;
struct AudioClip;

class SauseBottleScript final : public Component {
 public:
  SNACK_COMPONENT(SauseBottleScript)
  void fields(FieldVisitor& v) override;
  void start() override;
  void update() override;

  void OnTouchBegin();
  void OnTouchMoved();
  void OnTouchEnded();

  std::string nameOfItemToActive;   // the base item's child that shows this sauce
  std::string productNameChangeTo;  // suffix of a base item's name when the sauce is first added
  std::vector<Ref<GameObject>> arrayOfObjectsArea;  // plate slots, in search order
  Ref<AudioSource> itemAudioSource;
  const AudioClip* itemSound = nullptr;  // the pouring sound
  Ref<Camera> myCamera;
  Vec3 location;  // last touch world point, at depth 0
  Ref<GameObject> selectedItem;  // the bottle itself while carried
  bool stop = false;             // the bottle is carried
  Vec3 previousPosition;         // home position
  float defaultRotation = 0;     // home rotation, degrees about the axis facing the viewer
  std::string defaultSortingLayer;

 private:
  void sauceEveryBaseItemUnder();
  // The one-sauce rule: true when this bottle's sauce must not join the sauce the base item shows.
  bool otherSauceShown(const GameObject& baseItem) const;
};

}  // namespace snack
