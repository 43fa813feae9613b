// Every order icon of both menus, drawn by the real renderer at the size a customer shows it in a
// 1152 x 768 window, must differ clearly from every other icon of its menu, also in greyscale.
//
// Measure: both icons are drawn alone on the same white backdrop and turned to grey (luma). The
// share of the icon's box where the two greys differ by more than 48 of 255 levels is their
// visible difference. Threshold: 3 % of the box. At this size an icon box is about 60 x 48 px,
// so 3 % is some 85 px, a patch of about 9 x 9 px: a topping or sauce of its own shape and place
// easily covers that, while two icons that differ only by flakes hidden under sprinkles, or by
// hue alone, stay far below it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "game/registration.h"
#include "platform/core/component_registry.h"
#include "platform/scene/scene_loader.h"
#include "platform/scene/scene_manager.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/ui/ui_image.h"
#include "tests/sdl/test_scene.h"

using namespace snack;
using namespace snack::test;

namespace {

constexpr int kWindowWidth = 1152, kWindowHeight = 768;
constexpr int kGreyStep = 48;
constexpr double kMinDifferentShare = 0.03;

struct Menu {
  const char* name;
  const char* orderCanvas;  // the prefab of the customers' order bubble
};
const Menu kMenus[] = {{"donut", "customers/donut_order_canvas.json"}, {"burger", "customers/burger_order_canvas.json"}};

struct Icon {
  std::string name;
  int width = 0, height = 0;
  std::vector<int> grey;  // row by row over the icon's box
};

class OrderIcons : public ::testing::TestWithParam<Menu> {
 protected:
  void SetUp() override {
    engine.log().keepInMemory(true);
    registerGameComponents(engine.registry());
    SdlBackendOptions options;
    options.headless = true;
    options.width = kWindowWidth;
    options.height = kWindowHeight;
    options.fontDir = SNACK_FONT_DIR;
    std::string error;
    ASSERT_TRUE(backend.open(options, &error)) << error;
    const std::string scene = std::string(R"({"objects": [
      {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
       "components": [{"type": "Camera", "orthographicSize": 5.12, "backgroundColor": "#FFFFFF"}]},
      {"prefab": ")") + GetParam().orderCanvas + R"("}]})";
    SceneError loadError;
    ASSERT_TRUE(engine.scenes().loader().loadText(engine.scenes().active(), scene, "icons.json", &loadError))
        << loadError.text();
    // Only the icons: the bubble and the patience bar stay out of the picture.
    bubble = engine.find("Canvas")->findChild("Bubble");
    bubble->setLocalScale({1, 1, 1});
    bubble->getComponent<Image>()->setEnabled(false);
    bubble->findChild("PatienceBar")->setActive(false);
    panel = bubble->findChild("OrderPanel");
  }

  // The icon drawn alone, as a customer shows it once it has grown (scale 1).
  Icon shoot(GameObject& templ) {
    GameObject* icon = engine.instantiate(templ, panel);
    icon->setLocalScale({1, 1, 1});
    icon->setActive(true);
    engine.step(1.0f / 60);
    const std::string path = (std::filesystem::path(testing::TempDir()) / ("icon_" + templ.name() + ".png")).string();
    std::string error;
    EXPECT_TRUE(backend.screenshot(engine, path, &error)) << error;
    const Picture shot = Picture::load(path);

    Rect box = iconBounds(*icon);
    const Vec2 a = Camera::main(engine)->worldToScreen({box.min.x, box.max.y});
    const Vec2 b = Camera::main(engine)->worldToScreen({box.max.x, box.min.y});
    Icon out{templ.name(), int(b.x - a.x), int(b.y - a.y), {}};
    for (int y = int(a.y); y < int(a.y) + out.height; ++y)
      for (int x = int(a.x); x < int(a.x) + out.width; ++x) {
        const Rgb c = shot.at(x, y);
        out.grey.push_back(int(std::lround(0.299 * c.r + 0.587 * c.g + 0.114 * c.b)));
      }
    engine.destroy(icon);
    engine.step(1.0f / 60);
    return out;
  }

  // The world rectangle covered by the icon's images.
  static Rect iconBounds(GameObject& icon) {
    std::vector<Image*> images;
    icon.getComponentsInChildren(images);
    Rect box{{1e9f, 1e9f}, {-1e9f, -1e9f}};
    for (Image* image : images) {
      const Vec3 at = image->gameObject().position();
      const Vec3 scale = image->gameObject().lossyScale();
      const Vec2 half{image->size.x * scale.x / 2, image->size.y * scale.y / 2};
      box.min = {std::min(box.min.x, at.x - half.x), std::min(box.min.y, at.y - half.y)};
      box.max = {std::max(box.max.x, at.x + half.x), std::max(box.max.y, at.y + half.y)};
    }
    return box;
  }

  static double differentShare(const Icon& a, const Icon& b) {
    const int w = std::min(a.width, b.width), h = std::min(a.height, b.height);
    int different = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        different += std::abs(a.grey[size_t(y * a.width + x)] - b.grey[size_t(y * b.width + x)]) > kGreyStep;
    return double(different) / double(w * h);
  }

  Engine engine{[] {
    EngineConfig c;
    c.assetDir = SNACK_SOURCE_DIR "/assets";
    return c;
  }()};
  SdlBackend backend{engine};
  GameObject* bubble = nullptr;
  GameObject* panel = nullptr;
};

TEST_P(OrderIcons, EveryPairDiffersClearlyInGreyAtTheSizeDrawn) {
  std::vector<GameObject*> templates;
  for (size_t i = 0; i < panel->childCount(); ++i) templates.push_back(panel->child(i));
  std::vector<Icon> icons;
  for (GameObject* t : templates) icons.push_back(shoot(*t));
  ASSERT_GE(icons.size(), 8u);
  for (const Icon& icon : icons) {
    EXPECT_GE(std::max(icon.width, icon.height), 44) << icon.name << " is drawn too small to read";
  }
  for (size_t i = 0; i < icons.size(); ++i)
    for (size_t j = i + 1; j < icons.size(); ++j) {
      const double share = differentShare(icons[i], icons[j]);
      EXPECT_GE(share, kMinDifferentShare) << icons[i].name << " vs " << icons[j].name << ": " << share * 100 << " %";
    }
}

INSTANTIATE_TEST_SUITE_P(Menus, OrderIcons, ::testing::ValuesIn(kMenus),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
