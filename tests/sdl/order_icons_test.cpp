// Every order icon of both menus, plain and with every upgrade, drawn by the real renderer from
// the real scenes at the size a customer shows it on a 6-inch landscape phone
// (tests/support/phone.h), is big enough to read and tells itself apart from every other icon of
// its menu for every player: with normal colour vision, in grey, and as players with protanopia,
// deuteranopia and tritanopia see it (Machado et al. 2009).
//
// Measure. Both icons are drawn alone on the same white backdrop, seen through one vision, and
// blurred over 0.3 mm (about three minutes of arc at a phone's reading distance: what a glance
// resolves; grey is compared sharp, see seen()). Where the two pictures differ by Delta E 20 or
// more (two colours that read as different at once), the icons differ for that player. The pair
// must differ so over at least 2 mm^2 of glass (a patch of 1.4 x 1.4 mm): a topping of its own
// shape in its own place covers that (a patch of shreds, a row of dots, drizzle lines across the
// donut), while two icons that differ by hue alone collapse for the vision that cannot see that
// hue, and a topping hidden under another leaves slivers far below it. The old icons failed here
// where players mixed them up: a drizzle under sprinkles, ketchup against mustard on a hot dog.
//
// The cues of the kitchen and of the customers are held to the same measure: the ready badge
// against the burn warning, and a customer's patience bar calm against hurried at the same fill.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "customers/CharacterController.h"
#include "customers/CharacterManager.h"
#include "kitchen/CookingCues.h"
#include "game/registration.h"
#include "level/GamePlay.h"
#include "platform/core/component_registry.h"
#include "platform/draw/animator.h"
#include "platform/draw/sprite_renderer.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_manager.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/store/store.h"
#include "platform/ui/ui_image.h"
#include "tests/sdl/frame_shot.h"
#include "tests/sdl/test_scene.h"
#include "tests/support/game_engine.h"
#include "tests/support/phone.h"
#include "tools/vision/colour_vision.h"

using namespace snack;
using namespace snack::test;

namespace {

constexpr double kBlurMm = 0.3;
constexpr double kClearDeltaE = 20;
constexpr double kMinDifferentMm2 = 2.0;

// How a player sees a picture.
enum class Vision { Normal, Grey, Protanopia, Deuteranopia, Tritanopia };
constexpr Vision kVisions[] = {Vision::Normal, Vision::Grey, Vision::Protanopia, Vision::Deuteranopia,
                               Vision::Tritanopia};
const char* visionName(Vision v) {
  switch (v) {
    case Vision::Normal: return "normal vision";
    case Vision::Grey: return "grey";
    case Vision::Protanopia: return "protanopia";
    case Vision::Deuteranopia: return "deuteranopia";
    case Vision::Tritanopia: return "tritanopia";
  }
  return "?";
}

// A box of a screenshot: its sRGB pixels, row by row.
struct Shot {
  std::string name;
  int width = 0, height = 0;
  std::vector<vision::Srgb> pixels;
};

Shot crop(const Picture& picture, const std::string& name, int x0, int y0, int width, int height) {
  Shot s{name, width, height, {}};
  for (int y = y0; y < y0 + height; ++y)
    for (int x = x0; x < x0 + width; ++x) {
      const Rgb c = picture.at(x, y);
      s.pixels.push_back({uint8_t(c.r), uint8_t(c.g), uint8_t(c.b)});
    }
  return s;
}

// The shot as that player sees it, blurred by a box of about kBlurMm, in L*a*b*.
std::vector<vision::Lab> seen(const Shot& shot, Vision v) {
  const int w = shot.width, h = shot.height;
  std::vector<double> light(size_t(w * h) * 3);
  for (size_t i = 0; i < shot.pixels.size(); ++i) {
    vision::Srgb c = shot.pixels[i];
    if (v == Vision::Protanopia) c = vision::simulate(c, vision::Deficiency::Protanopia);
    if (v == Vision::Deuteranopia) c = vision::simulate(c, vision::Deficiency::Deuteranopia);
    if (v == Vision::Tritanopia) c = vision::simulate(c, vision::Deficiency::Tritanopia);
    light[i * 3 + 0] = vision::toLinear(c.r);
    light[i * 3 + 1] = vision::toLinear(c.g);
    light[i * 3 + 2] = vision::toLinear(c.b);
  }
  // A separable box blur in linear light, as an out-of-focus eye mixes light. Grey is compared
  // sharp: without colour a topping shows by its outlines and its shape, which a blur washes out.
  const int radius = v == Vision::Grey ? 0 : int(std::lround(kBlurMm * kPhonePixelsPerMm / 2));
  auto blur = [&](bool rows) {
    std::vector<double> out(light.size());
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        for (int c = 0; c < 3; ++c) {
          double sum = 0;
          int n = 0;
          for (int d = -radius; d <= radius; ++d) {
            const int xx = rows ? x + d : x, yy = rows ? y : y + d;
            if (xx < 0 || yy < 0 || xx >= w || yy >= h) continue;
            sum += light[size_t(yy * w + xx) * 3 + size_t(c)];
            ++n;
          }
          out[size_t(y * w + x) * 3 + size_t(c)] = sum / n;
        }
    light.swap(out);
  };
  blur(true);
  blur(false);
  std::vector<vision::Lab> lab(size_t(w * h));
  for (size_t i = 0; i < lab.size(); ++i) {
    const vision::Srgb c{vision::fromLinear(light[i * 3]), vision::fromLinear(light[i * 3 + 1]),
                         vision::fromLinear(light[i * 3 + 2])};
    lab[i] = vision::toLab(c);
    if (v == Vision::Grey) lab[i].a = lab[i].b = 0;
  }
  return lab;
}

// Square millimetres of glass where the two pictures, seen alike, differ clearly.
double clearlyDifferentMm2(const std::vector<vision::Lab>& a, const std::vector<vision::Lab>& b) {
  size_t different = 0;
  for (size_t i = 0; i < a.size(); ++i) different += vision::deltaE(a[i], b[i]) >= kClearDeltaE;
  return double(different) / (kPhonePixelsPerMm * kPhonePixelsPerMm);
}

// Each pair of shots (all the same box) must differ clearly for every vision.
void expectEveryPairApart(const std::vector<Shot>& shots) {
  for (Vision v : kVisions) {
    std::vector<std::vector<vision::Lab>> looks;
    for (const Shot& s : shots) looks.push_back(seen(s, v));
    for (size_t i = 0; i < shots.size(); ++i)
      for (size_t j = i + 1; j < shots.size(); ++j) {
        const double mm2 = clearlyDifferentMm2(looks[i], looks[j]);
        EXPECT_GE(mm2, kMinDifferentMm2) << shots[i].name << " vs " << shots[j].name << " in " << visionName(v)
                                          << ": " << mm2 << " mm^2 differ clearly";
      }
  }
}

// The headless renderer at the phone's size.
class PhoneShots : public ::testing::Test {
 protected:
  PhoneShots() {
    engine.log().keepInMemory(true);
    registerGameComponents(engine.registry());
  }

  void openBackend() {
    SdlBackendOptions options;
    options.headless = true;
    options.width = kPhoneWidth;
    options.height = kPhoneHeight;
    options.fontDir = SNACK_FONT_DIR;
    std::string error;
    ASSERT_TRUE(backend.open(options, &error)) << error;
  }

  // A gameplay scene with these upgrade flags bought, showing nothing but obj on white.
  GameObject* isolate(const char* sceneName, const std::vector<std::string>& flags, GameObject* (*pick)(Engine&)) {
    for (const std::string& flag : flags) engine.store().setInt(flag, 1);
    applyLevelParameters(engine, 3, 100, 120, 1);
    std::string error;
    EXPECT_TRUE(engine.scenes().loadNow(sceneName, &error)) << error;
    GameObject* obj = pick(engine);
    if (!obj) return nullptr;
    obj->setParent(nullptr);
    const Scene& scene = engine.scenes().active();
    for (size_t i = 0; i < scene.rootCount(); ++i)
      if (GameObject* root = scene.root(i); root != obj && root->name() != "Main Camera") root->setActive(false);
    Camera::main(engine)->backgroundColor = {1, 1, 1, 1};
    return obj;
  }

  Picture screenshot(const std::string& name) {
    Picture picture = nextFrameShot(engine, backend, name);
    EXPECT_EQ(picture.width, kPhoneWidth) << name;
    return picture;
  }

  // The screen box of a world rectangle, in phone pixels.
  SDL_Rect screenBox(Rect world) {
    const Vec2 a = Camera::main(engine)->worldToScreen({world.min.x, world.max.y});
    const Vec2 b = Camera::main(engine)->worldToScreen({world.max.x, world.min.y});
    return {int(std::floor(a.x)), int(std::floor(a.y)), int(std::ceil(b.x - a.x)), int(std::ceil(b.y - a.y))};
  }

  // The world rectangle covered by the images on and under o.
  static Rect imageBounds(GameObject& o) {
    std::vector<Image*> images;
    o.getComponentsInChildren(images);
    Rect box{{1e9f, 1e9f}, {-1e9f, -1e9f}};
    for (Image* image : images) {
      if (!image->gameObject().activeInHierarchy()) continue;
      const Vec3 at = image->gameObject().position();
      const Vec3 scale = image->gameObject().lossyScale();
      const Vec2 half{image->size.x * scale.x / 2, image->size.y * scale.y / 2};
      box.min = {std::min(box.min.x, at.x - half.x), std::min(box.min.y, at.y - half.y)};
      box.max = {std::max(box.max.x, at.x + half.x), std::max(box.max.y, at.y + half.y)};
    }
    return box;
  }

  Engine engine{builtAssets()};
  SdlBackend backend{engine};
};

// Width and height, in design pixels, of what is drawn in a shot on white.
std::pair<double, double> inkSize(const Shot& s) {
  int x0 = s.width, y0 = s.height, x1 = -1, y1 = -1;
  for (int y = 0; y < s.height; ++y)
    for (int x = 0; x < s.width; ++x) {
      const vision::Srgb c = s.pixels[size_t(y * s.width + x)];
      if (std::min({c.r, c.g, c.b}) > 247) continue;
      x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
    }
  const double toDesign = kDesignPixelsPerMm / kPhonePixelsPerMm;
  return {(x1 - x0 + 1) * toDesign, (y1 - y0 + 1) * toDesign};
}

// The order bubble of a restaurant's first customer kind, as the level makes it.
GameObject* firstCustomersBubble(Engine& engine) {
  CharacterManager* queue = engine.findComponent<CharacterManager>();
  if (!queue || queue->arrayOfTotalCharacter.empty() || !queue->arrayOfTotalCharacter[0]) return nullptr;
  return queue->arrayOfTotalCharacter[0]->findChild("Canvas");
}

struct Menu {
  const char* name;
  const char* scene;
  std::vector<std::string> upgrades;  // bought before the level starts
};
const Menu kMenus[] = {
    {"donut", "3.1.DonutGamePlayScene", {}},
    {"burger", "4.1.BurgerGamePlayScene", {}},
    {"upgraded_donut",
     "3.1.DonutGamePlayScene",
     {"ChocolateSyrupChange", "StrawberrySyrupChange", "CoconutPowderChange", "SkrinkleChange", "DonutChange",
      "MilkShakeChange"}},
    {"upgraded_burger",
     "4.1.BurgerGamePlayScene",
     {"HotDogsBunChange", "PattyChange", "SausageChange", "BurgerBunChange", "TomatoSliceChange", "KetchupChange",
      "ColaCupChange"}},
};

class OrderIcons : public PhoneShots, public ::testing::WithParamInterface<Menu> {};

TEST_P(OrderIcons, EveryIconIsSixMillimetresAcrossAndEveryPairApartForEveryVision) {
  openBackend();
  GameObject* canvas = isolate(GetParam().scene, GetParam().upgrades, firstCustomersBubble);
  ASSERT_TRUE(canvas);
  // Only the icons: the bubble and the patience bar stay out of the picture.
  GameObject* bubble = canvas->findChild("Bubble");
  bubble->setLocalScale({1, 1, 1});
  bubble->getComponent<Image>()->setEnabled(false);
  bubble->findChild("PatienceBar")->setActive(false);
  GameObject* panel = bubble->findChild("OrderPanel");

  // Each icon as a customer shows it once it has grown (scale 1), alone, in the same box.
  std::vector<GameObject*> templates;
  for (size_t i = 0; i < panel->childCount(); ++i) templates.push_back(panel->child(i));
  ASSERT_GE(templates.size(), 8u);
  Rect all{{1e9f, 1e9f}, {-1e9f, -1e9f}};
  std::vector<Picture> pictures;
  for (GameObject* t : templates) {
    GameObject* icon = engine.instantiate(*t, panel);
    icon->setLocalScale({1, 1, 1});
    icon->setActive(true);
    pictures.push_back(screenshot(t->name()));
    const Rect box = imageBounds(*icon);
    all = {{std::min(all.min.x, box.min.x), std::min(all.min.y, box.min.y)},
           {std::max(all.max.x, box.max.x), std::max(all.max.y, box.max.y)}};
    engine.destroy(icon);
  }
  const SDL_Rect box = screenBox(all);
  std::vector<Shot> shots;
  for (size_t i = 0; i < templates.size(); ++i) {
    ASSERT_EQ(pictures[i].width, kPhoneWidth);
    shots.push_back(crop(pictures[i], templates[i]->name(), box.x, box.y, box.w, box.h));
  }

  for (const Shot& s : shots) {
    const auto [width, height] = inkSize(s);
    EXPECT_GE(std::max(width, height), kMinIconDesignPx)
        << s.name << " is drawn " << width << " x " << height << " design px, under 6 mm across";
  }
  expectEveryPairApart(shots);
}

INSTANTIATE_TEST_SUITE_P(Menus, OrderIcons, ::testing::ValuesIn(kMenus),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- The cues that must not rely on red against green ----------------------------------------

// The world rectangle covered by the sprites on and under o.
Rect spriteBounds(GameObject& o) {
  std::vector<SpriteRenderer*> sprites;
  o.getComponentsInChildren(sprites);
  Rect box{{1e9f, 1e9f}, {-1e9f, -1e9f}};
  for (SpriteRenderer* r : sprites) {
    if (!r->sprite || !r->isActiveAndEnabled()) continue;
    const Vec3 at = r->gameObject().position();
    const Vec3 scale = r->gameObject().lossyScale();
    const Vec2 half{r->sprite->worldSize().x * scale.x / 2, r->sprite->worldSize().y * scale.y / 2};
    box.min = {std::min(box.min.x, at.x - half.x), std::min(box.min.y, at.y - half.y)};
    box.max = {std::max(box.max.x, at.x + half.x), std::max(box.max.y, at.y + half.y)};
  }
  return box;
}

Rect unite(Rect a, Rect b) {
  return {{std::min(a.min.x, b.min.x), std::min(a.min.y, b.min.y)}, {std::max(a.max.x, b.max.x), std::max(a.max.y, b.max.y)}};
}

struct Restaurant {
  const char* name;
  const char* scene;
  const char* fried;  // a frying item's template, with its cooking cues
};
const Restaurant kRestaurants[] = {{"donut", "3.1.DonutGamePlayScene", "Kitchen/Templates/DonutTemplate"},
                                   {"burger", "4.1.BurgerGamePlayScene", "Kitchen/Templates/PattyTemplate"}};

class Cues : public PhoneShots, public ::testing::WithParamInterface<Restaurant> {};

// Done and about to burn lie on the same item in the same place: the green tick badge and the red
// warning triangle must tell themselves apart by shape for every vision.
TEST_P(Cues, TheReadyBadgeAndTheBurnWarningDifferForEveryVision) {
  openBackend();
  static const Restaurant* current = nullptr;
  current = &GetParam();
  GameObject* item = isolate(GetParam().scene, {}, [](Engine& e) { return e.find(current->fried); });
  ASSERT_TRUE(item);
  item->setActive(true);
  CookingCues* cues = item->getComponent<CookingCues>();
  ASSERT_TRUE(cues && cues->readyCue && cues->burnWarning);
  cues->setEnabled(false);  // the cues as shown, not as the frying state would set them
  item->getComponent<SpriteRenderer>()->setEnabled(false);
  for (size_t i = 0; i < item->childCount(); ++i) item->child(i)->setActive(false);
  std::vector<std::pair<GameObject*, Picture>> pictures;
  Rect box{{1e9f, 1e9f}, {-1e9f, -1e9f}};
  for (GameObject* cue : {cues->readyCue.get(), cues->burnWarning.get()}) {
    cue->setActive(true);
    pictures.emplace_back(cue, screenshot(cue->name()));
    box = unite(box, spriteBounds(*cue));
    cue->setActive(false);
  }
  const SDL_Rect b = screenBox(box);
  std::vector<Shot> shots;
  for (auto& [cue, picture] : pictures) {
    ASSERT_EQ(picture.width, kPhoneWidth);
    shots.push_back(crop(picture, cue->name(), b.x, b.y, b.w, b.h));
  }
  expectEveryPairApart(shots);
}

// A customer running out of patience shows it on the bar by more than its colour: at the same
// fill, the calm bar and the hurried one differ for every vision.
TEST_P(Cues, AHurriedPatienceBarDiffersFromACalmOneForEveryVision) {
  openBackend();
  GameObject* customer = isolate(GetParam().scene, {}, [](Engine& e) -> GameObject* {
    CharacterManager* queue = e.findComponent<CharacterManager>();
    return queue && !queue->arrayOfTotalCharacter.empty() ? queue->arrayOfTotalCharacter[0].get() : nullptr;
  });
  ASSERT_TRUE(customer);
  customer->setActive(true);
  for (size_t i = 0; i < customer->childCount(); ++i)
    if (customer->child(i)->name() != "Canvas") customer->child(i)->setActive(false);
  const CharacterController* c = customer->getComponent<CharacterController>();
  ASSERT_TRUE(c && c->timerBarImage && c->orderBubble);
  GameObject* bubble = &c->orderBubble->gameObject();
  bubble->setLocalScale({1, 1, 1});
  c->orderBubble->setEnabled(false);
  c->orderPanelParent->setActive(false);
  c->timerBarImage->fillAmount = 0.25f;  // where a customer gets angry
  GameObject* bar = c->timerBarImage->gameObject().parent();

  const Picture calm = screenshot("calm");
  Rect box = imageBounds(*bar);
  customer->getComponent<Animator>()->play(c->characterAnimatorName + "_ANGRY");
  const Picture hurried = screenshot("hurried");
  box = unite(box, imageBounds(*bar));
  ASSERT_EQ(calm.width, kPhoneWidth);
  ASSERT_EQ(hurried.width, kPhoneWidth);
  const SDL_Rect b = screenBox(box);
  expectEveryPairApart({crop(calm, "calm", b.x, b.y, b.w, b.h), crop(hurried, "hurried", b.x, b.y, b.w, b.h)});
}

INSTANTIATE_TEST_SUITE_P(Restaurants, Cues, ::testing::ValuesIn(kRestaurants),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
