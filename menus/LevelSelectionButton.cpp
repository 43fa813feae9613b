/*
 * Turns the fields of a level map's badge into an open or locked button, and into the parameters
 * of the level it starts. start checks the number, then the lock, and only an open badge goes on
 * to stars and a click listener. A click runs GoToGamePlayScene, then chooseLevel, which writes
 * the session's parameters before asking for the load. buildMap and chooseOnMap reach the same
 * writing step from a map that is built but not run. The order menus of neighbouring badges are
 * compared to find what a level brings in.
 */
#include "menus/LevelSelectionButton.h"

#include <algorithm>
#include <charconv>

#include "menus/LoadingScene.h"
#include "menus/MainSelectionScene.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"
#include "platform/scene/project_settings.h"
#include "platform/scene/scene_manager.h"
#include "session/GameSession.h"
#include "platform/store/store.h"
#include "platform/ui/ui_text.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"

namespace snack {

void LevelSelectionButton::fields(FieldVisitor& v) {
  v.field("unlockButtonAt", unlockButtonAt);
  v.field("levelNumber", levelNumber);
  v.field("lockImage", lockImage);
  v.field("unlockedComponent", unlockedComponent);
  v.field("arrayOfEmptyStars", arrayOfEmptyStars);
  v.field("yellowStarTexture", yellowStarTexture);
  v.field("characterInScene", characterInScene);
  v.field("TargetScore", TargetScore);
  v.field("playingTimeInScene", playingTimeInScene);
  v.field("databaseExtractString", databaseExtractString);
  v.field("LevelToLoad", LevelToLoad);
  v.field("showVideoAd", showVideoAd);
  v.field("orderMenu", orderMenu);
  v.field("maxOrderItems", maxOrderItems);
  v.field("customerKinds", customerKinds);
  v.field("buttonAudioSource", buttonAudioSource);
  v.field("buttonClickSound", buttonClickSound);
}

bool LevelSelectionButton::isOpen() const {
  // The key is read first; the empty name decides only when that read is not 1.
  return engine().store().getInt(unlockButtonAt, 0) == 1 || unlockButtonAt.empty();
}

std::string LevelSelectionButton::starKey() const { return databaseExtractString + levelNumber + "Stars"; }

// The whole text must be used up: "12" passes, while "12a" stops before the end and fails, as does
// a number too large for int. Leading spaces and a plus sign are refused too, because from_chars
// does not skip them.
bool LevelSelectionButton::parseLevelNumber(int& number) const {
  const char* first = levelNumber.data();
  const char* last = first + levelNumber.size();
  const auto [end, fault] = std::from_chars(first, last, number);
  return !levelNumber.empty() && fault == std::errc{} && end == last;
}

void LevelSelectionButton::start() {
  int number = 0;
  if (!parseLevelNumber(number)) {
    // A map without its number would write a garbage level into the parameters and keys.
    engine().log().error("level button '" + gameObject().name() + "' has levelNumber '" + levelNumber +
                         "', which is not decimal text; it stays locked");
    return;
  }
  if (!isOpen()) {  // locked: padlock and number, no stars, not interactable, as the scene made it
    showNumberOnLock();
    return;
  }
  if (lockImage) lockImage->setActive(false);
  if (unlockedComponent) unlockedComponent->setActive(true);
  Button* button = gameObject().getComponent<Button>();
  if (button) button->interactable = true;

  // The store holds 0..3; anything else (an edited store) still fits the slots.
  const int stars = std::clamp(engine().store().getInt(starKey(), 0), 0, int(arrayOfEmptyStars.size()));
  // Slots fill from the front: a stored 2 lights slots 0 and 1 and leaves the third as the scene
  // set it.
  for (int i = 0; i < stars; ++i)
    if (Image* star = arrayOfEmptyStars[size_t(i)].get()) star->sprite = yellowStarTexture;

  // Reached by open badges only, so a locked one has no click action from here even if its button
  // is made interactable.
  if (button) button->addListener([this] { GoToGamePlayScene(); });
}

// A locked badge says which level it is too: its lock's child "Number" shows levelNumber.
void LevelSelectionButton::showNumberOnLock() {
  // Each step may come up empty (no lock image, no such child, no Text on it), and then nothing is
  // written.
  GameObject* number = lockImage ? lockImage->findChild("Number") : nullptr;
  if (Text* text = number ? number->getComponent<Text>() : nullptr) text->text = levelNumber;
}

void LevelSelectionButton::GoToGamePlayScene() {
  Button* button = gameObject().getComponent<Button>();
  // The button's interactable flag doubles as the latch: the first call clears it, and a later
  // call returns here before the sound and the load.
  if (button && !button->interactable) return;
  if (button) button->interactable = false;
  if (buttonAudioSource && buttonClickSound) buttonAudioSource->playOneShot(*buttonClickSound);
  chooseLevel();
}

// Does not look at the lock or the interactable flag; a caller other than the click has to decide
// for itself that the level may be played. The parameters and the ad flag are written before the
// load is requested, so they are in place when the next scene starts.
void LevelSelectionButton::chooseLevel() {
  writeLevelParameters();
  LoadingScene::showVideoAd(engine()) = showVideoAd;
  LoadingScene::LoadScene(engine(), LevelToLoad);
}

void LevelSelectionButton::writeLevelParameters() const {
  // Stays -1 when levelNumber is empty or does not begin with a number, since from_chars then
  // leaves its output untouched.
  int number = -1;
  parseLevelNumber(number);
  Engine& e = engine();
  MainSelectionScene::numberOfCharacterApears(e) = characterInScene;
  MainSelectionScene::targetedScoreForThisLevel(e) = TargetScore;
  MainSelectionScene::selectedLevelNumber(e) = number;
  MainSelectionScene::selectedTimeForThisLevel(e) = playingTimeInScene;
  LevelParameters& level = GameSession::of(e).level;
  level.orderMenu = orderMenu;
  // A scene value of 0 becomes 1, and one above kMostOrderItems is cut down to it.
  level.maxOrderItems = std::clamp(maxOrderItems, 1, LevelParameters::kMostOrderItems);
  // Worked out now, while the neighbouring badges are at hand: the comparison walks this badge's
  // own scene tree.
  level.newOrderEntry = newOrderEntry();
  level.customerKinds = customerKinds;
}

bool LevelSelectionButton::buildMap(Engine& engine, const std::string& map, SceneLoader::Roots& roots,
                                    std::vector<LevelSelectionButton*>& badges, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = map + ": " + why;
    return false;
  };
  SceneManager& scenes = engine.scenes();
  const std::string path = scenes.scenePathFor(map, nullptr, nullptr);
  if (path.empty()) return fail("not in the scene catalogue and not a .json path");
  SceneError fault;
  if (!scenes.loader().buildFile(path, roots, &fault)) return fail(fault.text());
  // The list holds plain pointers into the objects under roots, so use it only while roots is
  // alive. Clearing it first drops badges left from an earlier map.
  badges.clear();
  for (const auto& root : roots) root->getComponentsInChildren(badges, true);
  return true;
}

bool LevelSelectionButton::chooseOnMap(Engine& engine, const std::string& map, int number, std::string& gameplayScene,
                                       std::string* error) {
  // The built map lives only as long as this call, so the results leave as copies: the parameters
  // in the session and the scene's name in gameplayScene.
  SceneLoader::Roots roots;
  std::vector<LevelSelectionButton*> badges;
  if (!buildMap(engine, map, roots, badges, error)) return false;
  for (const LevelSelectionButton* badge : badges) {
    int n = 0;
    // Badges whose number does not parse are passed over, and the first match wins if two share a
    // number.
    if (!badge->parseLevelNumber(n) || n != number) continue;
    // The scene is looked up before anything is written, so a failed choice leaves the session's
    // level parameters as they were.
    const std::string* scene = engine.project().sceneNameForNumber(badge->LevelToLoad);
    if (!scene) {
      if (error)
        *error = map + ": level " + std::to_string(number) + " loads scene number " +
                 std::to_string(badge->LevelToLoad) + ", which the catalogue does not hold";
      return false;
    }
    badge->writeLevelParameters();
    gameplayScene = *scene;
    return true;
  }
  if (error) *error = map + ": no level button has the levelNumber " + std::to_string(number);
  return false;
}

// Climbs to the topmost parent and searches everything below it, inactive badges included. The
// match is on the completion key: with prefix "Area" and number "4", a badge is the one before a
// level whose unlockButtonAt is "Area4". A badge under a different root is not found.
const LevelSelectionButton* LevelSelectionButton::levelBefore() const {
  if (unlockButtonAt.empty()) return nullptr;
  const GameObject* root = &gameObject();
  while (root->parent()) root = root->parent();
  std::vector<LevelSelectionButton*> badges;
  root->getComponentsInChildren(badges, true);
  for (const LevelSelectionButton* badge : badges)
    if (badge != this && badge->databaseExtractString + badge->levelNumber == unlockButtonAt) return badge;
  return nullptr;
}

// If the level before offers A and B and this one offers A, C and D, the answer is C; D is not
// reported. With no level before, the first entry of the menu counts as new.
std::string LevelSelectionButton::newOrderEntry() const {
  const LevelSelectionButton* before = levelBefore();
  if (before && before->orderMenu.empty()) return "";  // the level before offered everything
  for (const std::string& entry : orderMenu)
    if (!before || std::find(before->orderMenu.begin(), before->orderMenu.end(), entry) == before->orderMenu.end())
      return entry;
  return "";
}

}  // namespace snack
