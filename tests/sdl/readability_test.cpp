// Every label and number a player reads, and every button and kitchen item a thumb presses, in
// the real scenes with their pages open, measured against what a 6-inch landscape phone asks
// (tests/support/phone.h): text set at least 2 mm high with WCAG AA contrast (4.5:1) against what
// lies around its letters, buttons and draggable items at least 7 mm (48 dp) on each side, and
// neighbours at least 8 dp (1.3 mm) apart.
//
// What is measured is what the player sees: the drawing walk gives each label's drawn size and
// colour (a disabled button's greying included) and each button's touch box; a label's ground is
// its outline when it has one of at least 2 design px, else the picture behind its letters, read
// from the frame drawn without the labels. A label or button covered by a page drawn over it (a
// dimmed level under the pause page) is not asked for: the player cannot read or press it then.
// Nor is the house ad network's banner and card: they stand for what a phone's ad SDK draws
// itself (docs/android.md), not for the game's own pages.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "customers/CharacterManager.h"
#include "economy/CoinBundleScript.h"
#include "game/registration.h"
#include "session/GameSession.h"
#include "kitchen/ColaMachine.h"
#include "kitchen/DonutGenerationScript.h"
#include "kitchen/DonutScript.h"
#include "kitchen/FryableItem.h"
#include "kitchen/ItemGeneratorAndAttacher.h"
#include "kitchen/JucierScript.h"
#include "kitchen/ObjectMover.h"
#include "kitchen/SauseBottleScript.h"
#include "level/GamePlay.h"
#include "platform/draw/camera.h"
#include "platform/draw/draw_list.h"
#include "platform/draw/screen.h"
#include "platform/draw/sprite_renderer.h"
#include "platform/physics/collider.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_manager.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/store/store.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_events.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"
#include "tests/sdl/frame_shot.h"
#include "tests/sdl/test_scene.h"
#include "tests/support/full_kitchen.h"
#include "tests/support/game_engine.h"
#include "tests/support/phone.h"
#include "tools/vision/colour_vision.h"

using namespace snack;
using namespace snack::test;

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr double kMinGapDesignPx = 8.0 / 160 * 25.4 * kDesignPixelsPerMm;  // 8 dp
constexpr double kOwnOutlineDesignPx = 2;  // an outline this thick is the letters' own ground
constexpr double kMinWorldTarget = kMinTargetDesignPx / 100;  // world units, 100 design px each

// A box on the screen, in pixels from the top left.
struct Box {
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  double width() const { return x1 - x0; }
  double height() const { return y1 - y0; }
  Vec2 center() const { return {float((x0 + x1) / 2), float((y0 + y1) / 2)}; }
};

double gapBetween(const Box& a, const Box& b) {
  const double dx = std::max(a.x0, b.x0) - std::min(a.x1, b.x1);
  const double dy = std::max(a.y0, b.y0) - std::min(a.y1, b.y1);
  return std::max(dx, dy);  // negative: they overlap
}

std::string pathOf(const GameObject& o) { return o.parent() ? pathOf(*o.parent()) + "/" + o.name() : o.name(); }

vision::Srgb srgb(Color c) {
  auto byte = [](float v) { return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
  return {byte(c.r), byte(c.g), byte(c.b)};
}

using DrawKey = std::tuple<int, int, int, int>;  // pass, layer, order, walk sequence: later is on top

struct SeenText {
  Text* text;
  DrawKey key;
  Box box;
  double fontPx;  // design px
  Color fill, outline;
  double outlinePx;  // design px
};

struct SeenButton {
  Button* button;
  Box box;
};

struct SeenImage {
  const GameObject* object;
  DrawKey key;
  Box box;
};

// The share of a's area that b covers.
double coveredShare(const Box& a, const Box& b) {
  const double w = std::min(a.x1, b.x1) - std::max(a.x0, b.x0), h = std::min(a.y1, b.y1) - std::max(a.y0, b.y0);
  const double area = a.width() * a.height();
  return w > 0 && h > 0 && area > 0 ? w * h / area : 0;
}

// The labels and buttons drawn this frame, with their drawing order.
class UiWalk final : public DrawWalk {
 public:
  explicit UiWalk(Engine& engine) : engine_(engine) {}

  void visit(const DrawContext& ctx) override {
    ++sequence_;
    if (!ctx.canvas) return;
    const GameObject* root = ctx.object;
    while (root->parent()) root = root->parent();
    const bool ad = root->name() == "HouseAds";
    const DrawKey key{int(ctx.uiPass), ctx.uiLayer, ctx.uiOrder, sequence_};
    keys[ctx.object] = key;
    GameObject& o = const_cast<GameObject&>(*ctx.object);
    if (ad) return;
    if (Text* t = o.getComponent<Text>(); t && t->isActiveAndEnabled() && !t->text.empty()) {
      const float k = std::fabs(ctx.ui.scale.y);
      const double toDesign = designPerPass(ctx);
      Color outline = t->outlineColor;
      const Color fill = ctx.tinted(t->color());
      outline.a *= fill.a;
      texts.push_back({t, key, boxOf(ctx, t->size), t->fontSize * k * toDesign, fill, outline,
                       t->outlineWidth * k * toDesign});
    }
    if (const Image* im = o.getComponent<Image>(); im && im->isActiveAndEnabled() && ctx.tinted(im->color()).a > 0.05f)
      images.push_back({ctx.object, key, boxOf(ctx, im->size)});
    if (Button* b = o.getComponent<Button>(); b && b->isActiveAndEnabled()) {
      const Image* image = o.getComponent<Image>();
      const bool imaged = image && image->isActiveAndEnabled();
      if (!imaged || image->color().a > 0) buttons.push_back({b, boxOf(ctx, imaged ? image->size : b->size)});
    }
  }

  std::map<const GameObject*, DrawKey> keys;
  std::vector<SeenText> texts;
  std::vector<SeenButton> buttons;
  std::vector<SeenImage> images;

 private:
  // Design px per unit of the context's pass: reference px on screen canvases, world units on
  // world canvases.
  double designPerPass(const DrawContext& ctx) const {
    return inCanvasPixels(ctx.uiPass) ? 1.0 : 100.0;
  }
  // The screen box of a local box centred on the context's object.
  Box boxOf(const DrawContext& ctx, Vec2 size) const {
    Box box{1e9, 1e9, -1e9, -1e9};
    for (int i = 0; i < 4; ++i) {
      const Vec2 local{(i & 1 ? 0.5f : -0.5f) * size.x, (i & 2 ? 0.5f : -0.5f) * size.y};
      const Vec2 pass = ctx.uiToPass(ctx.ui.apply(local) + ctx.lookOffset);
      Vec2 screen;
      if (inCanvasPixels(ctx.uiPass))
        screen = engine_.screen().canvasToScreen(pass);
      else if (const Camera* camera = Camera::main(engine_))
        screen = camera->worldToScreen(pass);
      box = {std::min(box.x0, double(screen.x)), std::min(box.y0, double(screen.y)), std::max(box.x1, double(screen.x)),
             std::max(box.y1, double(screen.y))};
    }
    return box;
  }

  Engine& engine_;
  int sequence_ = 0;
};

// A page of a scene as a player meets it: the store it is opened with, the buttons pressed to
// reach it, and how long it is left to settle.
struct Case {
  const char* name;
  const char* scene;
  std::vector<std::pair<std::string, int>> store;
  std::vector<std::string> presses;  // buttons clicked in turn, half a second apart
  float settle = 1.5f;               // seconds after the last press
  std::array<int, 4> level{6, 100, 120, 1};  // customers, target, seconds, number of a gameplay scene
  bool fullKitchen = false;          // every slot holds its item, every upgrade bought
  const char* newEntry = "";         // the product the level brings in, shown on its starting page
};
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

const std::vector<std::pair<std::string, int>> kReturning = {{"ConsentSet", 1}, {"PrivacyPanelShownOnce", 1}};
std::vector<std::pair<std::string, int>> returning(std::vector<std::pair<std::string, int>> more) {
  more.insert(more.begin(), kReturning.begin(), kReturning.end());
  return more;
}

const std::vector<std::pair<std::string, int>> kDonutUpgrades = {
    {"ChocolateSyrupChange", 1}, {"StrawberrySyrupChange", 1}, {"CoconutPowderChange", 1}, {"SkrinkleChange", 1},
    {"DonutChange", 1}, {"DonutOilTrayChange", 1}, {"DonutServingTrayChange", 1}, {"MilkShakeChange", 1},
    {"MilkShakeMachineChange", 1}};
const std::vector<std::pair<std::string, int>> kBurgerUpgrades = {
    {"HotDogsBunChange", 1}, {"PattyChange", 1}, {"SausageChange", 1}, {"BurgerBunChange", 1}, {"TomatoSliceChange", 1},
    {"PlateChange", 1}, {"KetchupChange", 1}, {"ColaMachineChange", 1}, {"PattyFrierChange", 1},
    {"SausageFrierChange", 1}, {"ColaCupChange", 1}};

const Case kCases[] = {
    {"first_launch", "1.MainScene", {}, {}},
    {"consent_panel", "1.MainScene", {}, {"Canvas/PrivacyPanel/OkButton"}},
    {"privacy_policy", "1.MainScene", {}, {"Canvas/PrivacyPanel/OkButton", "Canvas/AdConsent/ConsentPanel/ShowPrivacyButton"}},
    {"main_menu", "1.MainScene", kReturning, {}},
    {"main_menu_exit_prompt", "1.MainScene", kReturning, {"@back"}},
    {"power_up_shop_coins", "1.MainScene", kReturning, {"Canvas/PowerUpShopButton", "Canvas/UpgradePanel/CoinTab"}},
    {"power_up_shop_boosts", "1.MainScene", kReturning, {"Canvas/PowerUpShopButton"}},
    {"video_offer", "1.MainScene", kReturning,
     {"Canvas/PowerUpShopButton", "Canvas/UpgradePanel/CoinTab", "Canvas/UpgradePanel/CoinPage/WatchVideoButton"}},
    {"area_screen_burger_locked", "2.0.MainSelectionScene", kReturning, {}},
    {"area_screen_burger_open", "2.0.MainSelectionScene", returning({{"Area2Unlock", 1}}), {}},
    {"donut_map", "3.0.DonutSelectionScene", returning({{"3_Level1", 1}, {"3_Level1Stars", 2}}), {}},
    {"donut_kitchen_shop", "3.0.DonutSelectionScene", returning({{"Coins", 300}}),
     {"Canvas/ShopButtons/KitchenShopButton"}},
    {"burger_map", "4.0.BurgerSelectionScene", returning({{"Area2Unlock", 1}}), {}},
    {"burger_kitchen_shop", "4.0.BurgerSelectionScene", returning({{"Area2Unlock", 1}, {"Coins", 300}}),
     {"Canvas/ShopButtons/KitchenShopButton"}},
    {"donut_starting_page", "3.1.DonutGamePlayScene", kReturning, {}},
    {"donut_starting_page_new_product", "3.1.DonutGamePlayScene", kReturning, {}, 1.5f, {6, 100, 120, 13}, false,
     "Chocolate donut with coconut and sprinkles"},
    {"donut_map_gift", "3.0.DonutSelectionScene",
     returning({{"3_Level1", 1}, {"3_Level1Stars", 3}, {"3_Level2", 1}, {"3_Level2Stars", 3}, {"3_Level3", 1},
                {"3_Level3Stars", 3}, {"3_Level4", 1}, {"3_Level4Stars", 3}, {"3_Level5Stars", 3}}),
     {}},
    {"donut_how_to_play", "3.1.DonutGamePlayScene", kReturning, {"Canvas/StartingPage/InfoButton"}},
    {"donut_how_to_play_last_page", "3.1.DonutGamePlayScene", kReturning,
     {"Canvas/StartingPage/InfoButton", "Canvas/InstructionPopup", "Canvas/InstructionPopup", "Canvas/InstructionPopup"}},
    {"burger_how_to_play", "4.1.BurgerGamePlayScene", kReturning, {"Canvas/StartingPage/InfoButton"}},
    {"donut_playing", "3.1.DonutGamePlayScene", kReturning, {"Canvas/StartingPage/StartButton"}, 6},
    {"donut_paused", "3.1.DonutGamePlayScene", kReturning, {"Canvas/StartingPage/StartButton", "Canvas/HUD/PauseButton"}},
    {"donut_won", "3.1.DonutGamePlayScene", kReturning, {"Canvas/StartingPage/StartButton"}, 6, {3, 0, 2, 1}},
    {"donut_lost", "3.1.DonutGamePlayScene", kReturning, {"Canvas/StartingPage/StartButton"}, 6, {3, 100, 2, 1}},
    {"burger_starting_page", "4.1.BurgerGamePlayScene", kReturning, {}},
    {"burger_playing", "4.1.BurgerGamePlayScene", kReturning, {"Canvas/StartingPage/StartButton"}, 6},
    {"burger_paused", "4.1.BurgerGamePlayScene", kReturning, {"Canvas/StartingPage/StartButton", "Canvas/HUD/PauseButton"}},
    {"burger_won", "4.1.BurgerGamePlayScene", kReturning, {"Canvas/StartingPage/StartButton"}, 6, {3, 0, 2, 1}},
    {"loading_screen", "LoadingScene", kReturning, {}, 0.3f},
};

// The kitchen at its busiest, every upgrade bought.
const Case kKitchens[] = {
    {"donut_full_kitchen", "3.1.DonutGamePlayScene", returning(kDonutUpgrades), {"Canvas/StartingPage/StartButton"}, 5,
     {6, 100, 120, 2}, true},  // past level 1: the guided first order holds the machines back
    {"burger_full_kitchen", "4.1.BurgerGamePlayScene", returning(kBurgerUpgrades), {"Canvas/StartingPage/StartButton"}, 5,
     {6, 100, 120, 2}, true},  // past level 1: the guided first order holds the machines back
};

class Readability : public ::testing::TestWithParam<Case> {
 protected:
  Readability() {
    engine.log().keepInMemory(true);
    registerGameComponents(engine.registry());
  }

  void SetUp() override {
    SdlBackendOptions options;
    options.headless = true;  // the design canvas, 1536 x 1024: one pixel is one design px
    options.fontDir = SNACK_FONT_DIR;
    std::string error;
    ASSERT_TRUE(backend.open(options, &error)) << error;
    const Case& c = GetParam();
    for (const auto& [key, value] : c.store) engine.store().setInt(key, value);
    applyLevelParameters(engine, c.level[0], c.level[1], c.level[2], c.level[3]);
    GameSession::of(engine).level.newOrderEntry = c.newEntry;
    ASSERT_TRUE(engine.scenes().loadNow(c.scene, &error)) << error;
    seconds(1);
    for (const std::string& press : c.presses) {
      if (press == "@back") {
        engine.input().pushBack();
      } else {
        GameObject* o = engine.find(press);
        ASSERT_TRUE(o && o->getComponent<Button>()) << "no button " << press;
        // As a player: a button is pressed once it shows (the pause button comes with the clock).
        for (int i = 0; i < 180 && !o->activeInHierarchy(); ++i) engine.step(kFrame);
        ASSERT_TRUE(o->activeInHierarchy()) << press << " never shows";
        o->getComponent<Button>()->click();
      }
      seconds(0.5f);
    }
    if (c.fullKitchen) fillTheKitchen();
    seconds(c.settle);
  }

  void seconds(float s) {
    for (int i = 0; i < int(s / kFrame); ++i) engine.step(kFrame);
  }

  // Every slot full, the donut template's serving places (the second tray's too, bought) each
  // holding a donut.
  void fillTheKitchen() {
    GameObject* kitchen = engine.find("Kitchen");
    ASSERT_NE(kitchen, nullptr);
    std::vector<GameObject*> places;
    if (GameObject* donut = kitchen->findChild("Templates/DonutTemplate"))
      for (const Ref<GameObject>& place : donut->getComponent<DonutScript>()->arrayOfPlaces) places.push_back(place.get());
    fillEverySlot(engine, *kitchen, places);
  }

  Picture shot(const std::string& name) { return nextFrameShot(engine, backend, name); }

  // Whether something drawn over obj takes a touch at the centre of its box: a page over it.
  bool covered(const GameObject& obj, const Box& box, const UiWalk& walk) {
    GameObject* top = engine.ui().hit(box.center());
    if (!top || top == &obj || obj.isChildOf(*top)) return false;
    const auto mine = walk.keys.find(&obj), theirs = walk.keys.find(top);
    return mine != walk.keys.end() && theirs != walk.keys.end() && theirs->second > mine->second;
  }

  Engine engine{builtAssets()};
  SdlBackend backend{engine};
};

// The contrast of a label against its ground: its outline, or, the 10th percentile over the
// pixels behind its letters (where the frame with labels differs from the one without).
double contrastOf(const SeenText& t, const Picture& with, const Picture& without) {
  if (t.outlinePx >= kOwnOutlineDesignPx && t.outline.a > 0.5f) {
    const vision::Srgb ground = srgb(t.outline);
    return vision::contrastRatio(vision::over(srgb(t.fill), t.fill.a, ground), ground);
  }
  const int x0 = std::max(0, int(t.box.x0)), y0 = std::max(0, int(t.box.y0));
  const int x1 = std::min(with.width - 1, int(t.box.x1)), y1 = std::min(with.height - 1, int(t.box.y1));
  std::vector<double> ratios, everywhere;
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      const Rgb a = with.at(x, y), b = without.at(x, y);
      const vision::Srgb ground{uint8_t(b.r), uint8_t(b.g), uint8_t(b.b)};
      const double ratio = vision::contrastRatio(vision::over(srgb(t.fill), t.fill.a, ground), ground);
      everywhere.push_back(ratio);
      if (!near(a, b, 30)) ratios.push_back(ratio);
    }
  // Letters that barely show against their ground leave few changed pixels: judge the box.
  std::vector<double>& sample = ratios.size() >= 20 ? ratios : everywhere;
  if (sample.empty()) return 21;
  std::sort(sample.begin(), sample.end());
  return sample[sample.size() / 10];
}

TEST_P(Readability, LabelsAreTwoMillimetresHighWithAAContrast) {
  UiWalk walk(engine);
  walkDrawnObjects(engine, walk);
  std::vector<const SeenText*> read;
  for (const SeenText& t : walk.texts)
    if (t.fill.a > 0.05f && t.box.width() >= 1 && t.box.height() >= 1 && !covered(t.text->gameObject(), t.box, walk))
      read.push_back(&t);
  ASSERT_FALSE(read.empty());
  const Picture with = shot("with_labels");
  for (const SeenText* t : read) t->text->setEnabled(false);
  const Picture without = shot("without_labels");
  for (const SeenText* t : read) t->text->setEnabled(true);
  ASSERT_EQ(with.width, without.width);
  for (const SeenText* t : read) {
    const std::string what = pathOf(t->text->gameObject()) + " \"" + t->text->text + "\"";
    EXPECT_GE(t->fontPx, kMinTextDesignPx) << what << " is set " << t->fontPx << " design px high";
    const double contrast = contrastOf(*t, with, without);
    EXPECT_GE(contrast, kMinContrast) << what << " stands " << contrast << ":1 against its ground";
  }
}

// A label is not hidden under a picture drawn after it (a pill laid over a button's caption): at
// most a corner of its box may lie under art that is not its own.
TEST_P(Readability, NoLabelLiesUnderAnotherPicture) {
  UiWalk walk(engine);
  walkDrawnObjects(engine, walk);
  for (const SeenText& t : walk.texts) {
    const GameObject& label = t.text->gameObject();
    if (t.fill.a <= 0.05f || covered(label, t.box, walk)) continue;
    for (const SeenImage& im : walk.images) {
      if (im.key <= t.key || im.object->isChildOf(label)) continue;
      const double share = coveredShare(t.box, im.box);
      EXPECT_LT(share, 0.25) << pathOf(label) << " \"" << t.text->text << "\" lies " << int(share * 100)
                             << " % under " << pathOf(*im.object);
    }
  }
}

TEST_P(Readability, ButtonsAreSevenMillimetresWideAndApart) {
  UiWalk walk(engine);
  walkDrawnObjects(engine, walk);
  std::vector<const SeenButton*> pressed;
  for (const SeenButton& b : walk.buttons) {
    // Only what a tap at its centre reaches: a button under another page is not pressed now.
    GameObject* top = engine.ui().hit(b.box.center());
    while (top && !top->getComponent<Button>()) top = top->parent();
    if (top == &b.button->gameObject()) pressed.push_back(&b);
  }
  const double toDesign = 1.0 / engine.screen().scale();
  for (const SeenButton* b : pressed) {
    const std::string what = pathOf(b->button->gameObject());
    EXPECT_GE(b->box.width() * toDesign, kMinTargetDesignPx - 0.5) << what << " is " << b->box.width() * toDesign << " wide";
    EXPECT_GE(b->box.height() * toDesign, kMinTargetDesignPx - 0.5) << what << " is " << b->box.height() * toDesign << " high";
  }
  for (size_t i = 0; i < pressed.size(); ++i)
    for (size_t j = i + 1; j < pressed.size(); ++j) {
      const GameObject &a = pressed[i]->button->gameObject(), &b = pressed[j]->button->gameObject();
      if (a.isChildOf(b) || b.isChildOf(a)) continue;  // a button on a bigger one (a full-page tap)
      const double gap = gapBetween(pressed[i]->box, pressed[j]->box) * toDesign;
      EXPECT_GE(gap, kMinGapDesignPx) << pathOf(a) << " and " << pathOf(b) << " stand " << gap << " design px apart";
    }
}

// Where a finger picks up or taps something in the kitchen: the collider of an item or a maker
// that answers a touch, or the drawing of a bottle or a topping source, which take the touches
// that land on their sprite.
bool touchedBySprite(const GameObject& o) { return o.getComponent<SauseBottleScript>() || o.getComponent<ItemGeneratorAndAttacher>(); }
bool touchedByCollider(const GameObject& o) {
  return o.getComponent<ObjectMover>() || o.getComponent<DonutGenerationScript>() || o.getComponent<ColaMachine>() ||
         o.getComponent<JucierScript>() || o.getComponent<FryableItem>() || o.getComponent<CoinBundleScript>();
}

class KitchenReach : public Readability {};

TEST_P(KitchenReach, ItemsAndMakersAreSevenMillimetresWideAndApart) {
  std::vector<GameObject*> objects;
  const Scene& scene = engine.scenes().active();
  for (size_t i = 0; i < scene.rootCount(); ++i) objects.push_back(scene.root(i));
  std::vector<std::pair<const GameObject*, Rect>> targets;
  for (size_t i = 0; i < objects.size(); ++i) {
    GameObject& o = *objects[i];
    if (!o.activeInHierarchy()) continue;
    for (size_t c = 0; c < o.childCount(); ++c) objects.push_back(o.child(c));
    if (touchedBySprite(o)) {
      if (const auto* look = o.getComponent<SpriteRenderer>()) targets.emplace_back(&o, look->bounds());
    } else if (touchedByCollider(o)) {
      if (const Collider* c = o.getComponent<Collider>(); c && c->isActiveAndEnabled() && !c->isTrigger)
        targets.emplace_back(&o, c->bounds());
    }
  }
  ASSERT_GE(targets.size(), 12u);
  for (const auto& [o, r] : targets) {
    EXPECT_GE(r.max.x - r.min.x, kMinWorldTarget - 0.005) << pathOf(*o) << " is " << r.max.x - r.min.x << " wide";
    EXPECT_GE(r.max.y - r.min.y, kMinWorldTarget - 0.005) << pathOf(*o) << " is " << r.max.y - r.min.y << " high";
  }
  for (size_t i = 0; i < targets.size(); ++i)
    for (size_t j = i + 1; j < targets.size(); ++j) {
      const auto& [a, ra] = targets[i];
      const auto& [b, rb] = targets[j];
      if (a->isChildOf(*b) || b->isChildOf(*a)) continue;  // an item lying on the station it came from
      const Box ba{ra.min.x, ra.min.y, ra.max.x, ra.max.y}, bb{rb.min.x, rb.min.y, rb.max.x, rb.max.y};
      const double gap = gapBetween(ba, bb) * 100;
      EXPECT_GE(gap, kMinGapDesignPx) << pathOf(*a) << " and " << pathOf(*b) << " stand " << gap << " design px apart";
    }
}

INSTANTIATE_TEST_SUITE_P(Pages, Readability, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(Kitchens, KitchenReach, ::testing::ValuesIn(kKitchens),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
