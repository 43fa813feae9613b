// Sprites, sorting and the draw list: what a frame draws, in which order and where.
#include "tests/support/project.h"
#include "platform/draw/draw.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_events.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/scene/assets.h"
#include <filesystem>
#include <fstream>

#include "platform/draw/damage_region.h"
#include "platform/engine/engine.h"
#include "platform/draw/deferred_frame.h"
#include "platform/draw/draw_list_diff.h"
#include "platform/scene/scene_manager.h"
#include "tests/support/allocation_counter.h"

using namespace snack;

namespace {

// The pivot is a fraction of the size, with (0, 0) at the bottom left. Size over pixelsPerUnit
// gives world units, so 100 px at the default 100 is one unit. Renderers are handed a pointer to
// the asset, so the caller keeps the returned value in a variable that stays alive while the list
// is built and read.
SpriteAsset makeSprite(float w, float h, Vec2 pivot = {0.5f, 0.5f}, float ppu = 100) {
  SpriteAsset s;
  s.path = "test/box.svg";
  s.width = w;
  s.height = h;
  s.pivot = pivot;
  s.pixelsPerUnit = ppu;
  return s;
}

// GoogleTest builds a fresh fixture for each test, so objects, overlay draws and the list never
// carry over from one test to the next.
struct DrawTest : ::testing::Test {
  Engine engine{test::withGameProject()};
  SpriteAsset box = makeSprite(100, 100);
  DrawList list;

  // The camera object draws nothing itself, so it adds no name to the expected lists. The tests of
  // the view rectangle and of the background colour depend on it being here.
  void SetUp() override {
    GameObject* cam = engine.createObject("Main Camera");
    cam->setTag("MainCamera");
    cam->addComponent<Camera>();
  }
  // The sprites made here share one box of 1 by 1 world unit, so a test that needs other art
  // replaces the sprite pointer afterwards. The order of the calls matters: it sets the scene
  // order that breaks ties between equal layers and orders.
  SpriteRenderer* sprite(const char* name, const char* layer, int order, GameObject* parent = nullptr) {
    GameObject* o = engine.createObject(name, parent);
    auto* sr = o->addComponent<SpriteRenderer>();
    sr->sprite = &box;
    sr->sortingLayer = layer;
    sr->sortingOrder = order;
    return sr;
  }
  // Returns the object rather than the component, because the tests mostly need it as a parent for
  // images and texts.
  GameObject* canvas(const char* name, Canvas::RenderMode mode, int order = 0) {
    GameObject* o = engine.createObject(name);
    auto* c = o->addComponent<Canvas>();
    c->renderMode = mode;
    c->sortingOrder = order;
    return o;
  }
  // The image gets no sprite and is still drawn, as a plain rectangle. Its size is in the units of
  // the canvas: pixels on a screen canvas, world units times the canvas scale in the world.
  Image* image(const char* name, GameObject* parent, Vec2 size = {100, 100}) {
    auto* img = engine.createObject(name, parent)->addComponent<Image>();
    img->size = size;
    return img;
  }
  // The names of the drawing objects, in drawing order ("overlay" for overlay draws).
  std::vector<std::string> drawnNames() {
    // Rebuilds the shared list, so a test may go on to read list.commands() and find the same
    // frame that the names came from.
    buildDrawList(engine, list);
    std::vector<std::string> out;
    for (const DrawCommand& c : list.commands()) {
      // The command holds a handle, not a pointer. An overlay draw has no object behind it, so its
      // lookup gives null. The cast is unchecked and counts on every other source being a
      // GameObject.
      auto* o = static_cast<GameObject*>(engine.handles().find(c.source));
      out.push_back(o ? o->name() : "overlay");
    }
    return out;
  }
  // Searches the list as last built and builds nothing itself. The pointer goes into the list's
  // storage, so it must not be used after the next buildDrawList; copy the command to compare two
  // frames. Null means that the object drew nothing.
  const DrawCommand* commandOf(const GameObject* o) {
    for (const DrawCommand& c : list.commands())
      if (c.source == o->handle()) return &c;
    return nullptr;
  }
};

// The tolerance absorbs float rounding from rotation and scale. The label is printed on failure,
// which tells the cases of a table apart.
void expectRect(const Rect& r, Rect want, const std::string& what) {
  EXPECT_NEAR(r.min.x, want.min.x, 1e-4) << what;
  EXPECT_NEAR(r.min.y, want.min.y, 1e-4) << what;
  EXPECT_NEAR(r.max.x, want.max.x, 1e-4) << what;
  EXPECT_NEAR(r.max.y, want.max.y, 1e-4) << what;
}

// ---- Sprite bounds -------------------------------------------------------------------------

struct BoundsCase {
  const char* what;
  SpriteAsset sprite;
  Vec3 position;
  // In degrees, counter-clockwise for positive values.
  float rotation;
  Vec3 scale;
  bool flipX;
  // World units with y up, as the smallest and largest corner, also when the sprite is mirrored.
  Rect want;
};

TEST_F(DrawTest, SpriteBoundsFollowSizePivotScaleRotationAndFlip) {
  const float d = 0.70710678f;  // half diagonal extent of a unit square turned by 45 degrees
  // The non-uniform case, worked through: 100 by 200 px at 100 px per unit is 1 by 2 units, the
  // scale (2, 0.5) makes it 2 by 1, and the centred pivot puts the edges at -1 and 1 across and
  // -0.5 and 0.5 up.
  const BoundsCase cases[] = {
      {"centred, design px to world units", makeSprite(100, 200), {}, 0, {1, 1, 1}, false, {{-0.5f, -1}, {0.5f, 1}}},
      {"moved", makeSprite(100, 200), {2, 3, 0}, 0, {1, 1, 1}, false, {{1.5f, 2}, {2.5f, 4}}},
      {"pixels per unit", makeSprite(100, 100, {0.5f, 0.5f}, 50), {}, 0, {1, 1, 1}, false, {{-1, -1}, {1, 1}}},
      {"non-uniform scale", makeSprite(100, 200), {}, 0, {2, 0.5f, 1}, false, {{-1, -0.5f}, {1, 0.5f}}},
      {"quarter turn swaps the extents", makeSprite(100, 200), {}, 90, {1, 1, 1}, false, {{-1, -0.5f}, {1, 0.5f}}},
      {"eighth turn widens the box", makeSprite(100, 100), {}, 45, {1, 1, 1}, false, {{-d, -d}, {d, d}}},
      {"bottom-left pivot", makeSprite(100, 200, {0, 0}), {}, 0, {1, 1, 1}, false, {{0, 0}, {1, 2}}},
      // The quad turns about the pivot: (x, y) goes to (-y, x).
      {"pivot then quarter turn", makeSprite(100, 200, {0, 0}), {}, 90, {1, 1, 1}, false, {{-2, 0}, {0, 1}}},
      {"flip mirrors about the pivot", makeSprite(100, 200, {0, 0}), {}, 0, {1, 1, 1}, true, {{-1, 0}, {0, 2}}},
      {"negative scale mirrors too", makeSprite(100, 200, {0, 0}), {}, 0, {-1, 1, 1}, false, {{-1, 0}, {0, 2}}},
      {"zero scale collapses", makeSprite(100, 100), {1, 1, 0}, 0, {0, 0, 1}, false, {{1, 1}, {1, 1}}},
  };
  for (const BoundsCase& c : cases) {
    GameObject* o = engine.createObject(c.what);
    o->setLocalPosition(c.position);
    o->setLocalRotation(c.rotation);
    o->setLocalScale(c.scale);
    auto* sr = o->addComponent<SpriteRenderer>();
    // Points into the table itself, which is why the loop takes the case by reference: a copy
    // would be gone after its iteration while the renderer stays in the scene.
    sr->sprite = &c.sprite;
    sr->flipX = c.flipX;
    expectRect(sr->bounds(), c.want, c.what);
  }
}

// The parent's scale takes (0.5, 0) to (1, 0), its quarter turn takes that to (0, 1), and its
// position moves it to (1, 1). The unit box doubles to 2 by 2, so it spans 0 to 2 on both axes.
TEST_F(DrawTest, SpriteBoundsUseTheScaleAndRotationOfTheParents) {
  GameObject* parent = engine.createObject("Parent");
  parent->setLocalPosition({1, 0, 0});
  parent->setLocalScale({2, 2, 1});
  parent->setLocalRotation(90);
  SpriteRenderer* child = sprite("Child", "Default", 0, parent);
  child->gameObject().setLocalPosition({0.5f, 0, 0});  // one unit above the parent after scale and turn
  expectRect(child->bounds(), {{0, 0}, {2, 2}}, "child of a scaled, turned parent");
}

// Without art the bounds shrink to a point at the object, not at the origin.
TEST_F(DrawTest, SpriteWithoutArtHasEmptyBoundsAtItsPosition) {
  GameObject* o = engine.createObject("Bare");
  o->setLocalPosition({3, -2, 0});
  expectRect(o->addComponent<SpriteRenderer>()->bounds(), {{3, -2}, {3, -2}}, "no sprite");
}

TEST_F(DrawTest, DrawnQuadMatchesTheBounds) {
  // One unit wide and two high, with the pivot in the middle of the bottom edge, so that position
  // and centre differ and a mix-up of the two would show.
  SpriteAsset tall = makeSprite(100, 200, {0.5f, 0});
  SpriteRenderer* sr = sprite("Tall", "Default", 0);
  sr->sprite = &tall;
  sr->gameObject().setLocalPosition({1, 1, 0});
  sr->gameObject().setLocalScale({-2, 1, 1});
  buildDrawList(engine, list);
  const DrawCommand* c = commandOf(&sr->gameObject());
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->pass, DrawPass::World);
  EXPECT_EQ(c->sprite, &tall);
  EXPECT_NEAR(c->center.x, 1, 1e-5);
  EXPECT_NEAR(c->center.y, 2, 1e-5);  // the pivot at the bottom puts the centre one unit up
  EXPECT_NEAR(c->size.x, 2, 1e-5);
  EXPECT_NEAR(c->size.y, 2, 1e-5);
  EXPECT_TRUE(c->flipX);  // the negative scale shows as a flip, the size stays positive
  EXPECT_FALSE(c->flipY);
  // The quad is 2 by 2, so its edges lie one unit from the centre. This ties the bounds to what is
  // really drawn.
  expectRect(sr->bounds(), {{c->center.x - 1, c->center.y - 1}, {c->center.x + 1, c->center.y + 1}}, "quad");
}

// ---- Sorting ---------------------------------------------------------------------------------

TEST_F(DrawTest, WorldSortsByLayerThenOrderThenSceneOrder) {
  // Default layers, back to front: Background, Default, CharacterBack_Layer, Character_Layer,
  // Table&Item_Layer, DraggableItem_Layer.
  SpriteRenderer* a = sprite("A", "Default", 0);
  // A child of A, yet it comes first: the layer decides before the hierarchy does, and the order
  // 50 counts only within Background.
  sprite("A1", "Background", 50, &a->gameObject());
  sprite("B", "Default", -1);
  SpriteRenderer* b = sprite("B2", "Default", 0);
  // A, B2 and this child share layer and order, so scene order decides: earlier roots first, and a
  // parent before its child.
  sprite("B2child", "Default", 0, &b->gameObject());
  // The lowest order of all on the frontmost layer still draws last, since orders are compared
  // only between equal layers.
  sprite("Carried", "DraggableItem_Layer", -100);
  sprite("Table", "Table&Item_Layer", 0);
  sprite("Customer", "Character_Layer", 3);
  sprite("Behind", "Character_Layer", 2);
  EXPECT_EQ(drawnNames(),
            (std::vector<std::string>{"A1", "B", "A", "B2", "B2child", "Behind", "Customer", "Table", "Carried"}));
}

TEST_F(DrawTest, PersistentObjectsDrawAfterTheActiveSceneOnEqualKeys) {
  GameObject* kept = &sprite("Kept", "Default", 0)->gameObject();
  // Kept was created first and would win the tie by creation order. Making it persistent moves it
  // behind the objects of the active scene.
  engine.dontDestroyOnLoad(kept);
  sprite("Local", "Default", 0);
  EXPECT_EQ(drawnNames(), (std::vector<std::string>{"Local", "Kept"}));
}

TEST_F(DrawTest, PassesGoWorldThenScreenCanvasesBySortingOrderThenOverlaysByDepth) {
  // Created before BackCanvas on purpose: with a passing result the sorting order, not the
  // creation order, must have placed the canvases.
  GameObject* front = canvas("FrontCanvas", Canvas::RenderMode::ScreenSpace, 5);
  image("FrontPage", front);
  GameObject* back = canvas("BackCanvas", Canvas::RenderMode::ScreenSpace, -3);
  image("BackPage", back);
  image("BackPageLater", back);
  // Frontmost layer and a huge order, and still below every canvas, because the pass is compared
  // before any sorting key.
  sprite("Top sprite", "DraggableItem_Layer", 1000);
  // Submitted first but expected last. The two overlay draws differ in colour because both appear
  // only as "overlay" in the names.
  engine.overlay().draw(Color{0, 0, 0, 1}, 1, -1000);  // lower depth: in front
  engine.overlay().draw(Color{1, 1, 1, 1}, 1, 0);
  const std::vector<std::string> names = drawnNames();
  EXPECT_EQ(names,
            (std::vector<std::string>{"Top sprite", "BackPage", "BackPageLater", "FrontPage", "overlay", "overlay"}));
  const auto& cmds = list.commands();
  // Four objects come first, so the overlays are at indexes 4 and 5.
  EXPECT_EQ(cmds[4].color.r, 1);  // the depth-0 draw goes under the depth -1000 one
  EXPECT_EQ(cmds[5].color.r, 0);
}

// A canvas in front of the overlays (the house ads) draws over the fader's cover, whatever the
// sorting orders of the other canvases, and keeps canvas pixel placement.
TEST_F(DrawTest, ACanvasInFrontOfOverlaysDrawsAfterThem) {
  GameObject* ads = canvas("AdCanvas", Canvas::RenderMode::ScreenSpace, -50);
  // The order -50 alone would put this canvas below PageCanvas; the flag moves its elements to a
  // later pass, where that order no longer counts against the others.
  ads->getComponent<Canvas>()->inFrontOfOverlays = true;
  // The canvas is 1024 px high, so its centre is 512 px below the top edge and 467 px up from
  // there leaves 45. At a height of 90 the banner touches the top edge exactly.
  image("Banner", ads, {1536, 90})->gameObject().setLocalPosition({0, 467, 0});
  image("Page", canvas("PageCanvas", Canvas::RenderMode::ScreenSpace, 100));
  engine.overlay().draw(Color{0, 0, 0, 1}, 1, -1000);
  EXPECT_EQ(drawnNames(), (std::vector<std::string>{"Page", "overlay", "Banner"}));
  const DrawCommand* banner = commandOf(engine.find("Banner"));
  ASSERT_TRUE(banner);
  EXPECT_EQ(banner->pass, DrawPass::Front);
  EXPECT_NEAR(banner->center.y, 45, 1e-3);  // 45 px below the top edge of the canvas
}

TEST_F(DrawTest, WorldCanvasElementsSortAmongSpritesByTheCanvasLayerAndOrder) {
  sprite("Customer", "Character_Layer", 0);
  // An image has no sorting keys of its own and takes those of its canvas. Order 1 on
  // Character_Layer puts it after Customer with order 0, and before Item, whose layer is further
  // in front.
  GameObject* bubble = canvas("Bubble", Canvas::RenderMode::WorldSpace, 1);
  bubble->getComponent<Canvas>()->sortingLayer = "Character_Layer";
  image("Order", bubble, {1, 1});
  sprite("Item", "Table&Item_Layer", 0);
  sprite("Floor", "Background", 0);
  EXPECT_EQ(drawnNames(), (std::vector<std::string>{"Floor", "Customer", "Order", "Item"}));
}

// ---- What is drawn, and where ----------------------------------------------------------------

TEST_F(DrawTest, ListHoldsWhatIsVisibleAndNothingInactive) {
  sprite("Shown", "Default", 0);
  sprite("Hidden", "Default", 0)->gameObject().setActive(false);
  GameObject* off = engine.createObject("Off");
  off->setActive(false);
  // Active itself, but below an inactive parent.
  sprite("UnderInactive", "Default", 0, off);
  sprite("Disabled", "Default", 0)->setEnabled(false);
  // Fully transparent: alpha 0 leaves nothing to paint.
  sprite("Transparent", "Default", 0)->setColor({1, 1, 1, 0});
  sprite("NoArt", "Default", 0)->sprite = nullptr;
  // Has no canvas above it, so there is no space to place it in.
  image("NoCanvas", nullptr);
  GameObject* ui = canvas("Canvas", Canvas::RenderMode::ScreenSpace);
  image("Panel", ui);
  image("Empty bar", ui)->fillMethod = FillMethod::Horizontal;
  // A fill of 0 shows no part of the bar, so no command is made for it.
  ui->findChild("Empty bar")->getComponent<Image>()->fillAmount = 0;
  // Zero scale gives a quad without area.
  image("Folded page", ui)->gameObject().setLocalScale({0, 0, 1});
  engine.createObject("Label", ui)->addComponent<Text>()->text = "12";
  // The text stays empty, so there are no glyphs to draw.
  engine.createObject("Blank label", ui)->addComponent<Text>();
  GameObject* offCanvas = canvas("Off canvas", Canvas::RenderMode::ScreenSpace);
  offCanvas->getComponent<Canvas>()->setEnabled(false);
  image("Under off canvas", offCanvas);
  GameObject* nestedOff = engine.createObject("Nested off canvas", ui);  // hides even inside a live canvas
  nestedOff->addComponent<Canvas>()->setEnabled(false);
  image("Under nested off canvas", nestedOff);
  EXPECT_EQ(drawnNames(), (std::vector<std::string>{"Shown", "Panel", "Label"}));
  // Label is the third command. Its characters are read through the list, which hands them out by
  // command.
  EXPECT_EQ(list.text(list.commands()[2]), "12");
}

TEST_F(DrawTest, ScreenCanvasPlacesChildrenInPixelsFromItsCentreWithYUp) {
  GameObject* ui = canvas("Canvas", Canvas::RenderMode::ScreenSpace);
  ui->setLocalPosition({50, 50, 0});  // the canvas object's own transform does not move the canvas
  ui->setLocalScale({3, 3, 1});
  GameObject* page = engine.createObject("Page", ui);
  // The page's scale applies to its children's offsets and sizes: 924 px up becomes 462, which is
  // 50 px below the top edge (512 - 462), and 200 by 40 becomes 100 by 20.
  page->setLocalScale({0.5f, 0.5f, 1});
  Image* bar = image("Bar", page, {200, 40});
  bar->gameObject().setLocalPosition({0, 924, 0});  // 462 px up after the page's scale
  // As large as the canvas, so its centre is the canvas centre, (768, 512).
  Image* centred = image("Centred", ui, {1536, 1024});
  buildDrawList(engine, list);
  const DrawCommand* c = commandOf(&centred->gameObject());
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->pass, DrawPass::Screen);
  EXPECT_NEAR(c->center.x, 768, 1e-3);
  EXPECT_NEAR(c->center.y, 512, 1e-3);
  const DrawCommand* b = commandOf(&bar->gameObject());
  ASSERT_NE(b, nullptr);
  EXPECT_NEAR(b->center.x, 768, 1e-3);
  EXPECT_NEAR(b->center.y, 50, 1e-3);  // canvas pixels, y down from the top edge
  EXPECT_NEAR(b->size.x, 100, 1e-3);
  EXPECT_NEAR(b->size.y, 20, 1e-3);
}

TEST_F(DrawTest, WorldCanvasElementsUseWorldUnitsAndTheCameraView) {
  GameObject* bubble = canvas("Bubble", Canvas::RenderMode::WorldSpace);
  bubble->setLocalPosition({2, 3, 0});
  // With this scale 120 by 80 becomes 1.2 by 0.8 units and the font size 40 becomes 0.4.
  bubble->setLocalScale({0.01f, 0.01f, 1});  // children sized in design pixels
  Image* order = image("Order", bubble, {120, 80});
  Text* price = engine.createObject("Price", bubble)->addComponent<Text>();
  price->text = "25";
  price->fontSize = 40;
  buildDrawList(engine, list);
  const DrawCommand* c = commandOf(&order->gameObject());
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->pass, DrawPass::World);
  EXPECT_NEAR(c->center.x, 2, 1e-5);
  EXPECT_NEAR(c->center.y, 3, 1e-5);
  EXPECT_NEAR(c->size.x, 1.2f, 1e-5);
  EXPECT_NEAR(c->size.y, 0.8f, 1e-5);
  const DrawCommand* t = commandOf(&price->gameObject());
  ASSERT_NE(t, nullptr);
  EXPECT_NEAR(t->fontSize, 0.4f, 1e-5);
  EXPECT_TRUE(list.hasCamera);
  // The view is 15.36 by 10.24 units around the origin, the 3:2 shape of the 1536 by 1024 output.
  expectRect(list.view, {{-7.68f, -5.12f}, {7.68f, 5.12f}}, "camera view");
}

// Glyphs are rendered at their drawn size: a font size from data is capped, with one error line.
TEST_F(DrawTest, AHugeFontSizeIsDrawnAtTheCapWithOneError) {
  // Must come before the builds, since the check below reads the error from the lines kept in
  // memory.
  engine.log().keepInMemory(true);
  GameObject* ui = canvas("Canvas", Canvas::RenderMode::ScreenSpace);
  Text* label = engine.createObject("Huge", ui)->addComponent<Text>();
  label->text = "Coins";
  label->fontSize = 8000;
  // The outline is capped at the same limit as the size, and without an error line of its own.
  label->outlineWidth = 1e30f;
  // Two frames show that the error is reported once and not again on every build.
  for (int frame = 0; frame < 2; ++frame) buildDrawList(engine, list);
  const DrawCommand* t = commandOf(&label->gameObject());
  ASSERT_NE(t, nullptr);
  EXPECT_FLOAT_EQ(t->fontSize, Text::kMaxFontSize);
  EXPECT_FLOAT_EQ(t->outlineWidth, Text::kMaxFontSize);
  ASSERT_EQ(engine.log().lines().size(), 1u);
  EXPECT_EQ(engine.log().lines()[0], "ERROR: Text on 'Huge': size 8000.000000 is above the limit of 2048; drawn at 2048");
}

TEST_F(DrawTest, OverlayCoversTheWholeOutputOnlyInTheFrameItWasDrawn) {
  // Unlike the 1536 by 1024 used elsewhere, so an overlay that took the canvas size instead of the
  // output size would fail the checks.
  engine.screen().resize(2000, 1000);
  SpriteAsset cover = makeSprite(64, 64);
  // The 64 by 64 art is stretched over the whole output. The separate alpha multiplies that of the
  // colour: 1 times 0.25 is the 0.25 checked below.
  engine.overlay().draw(&cover, Color{0.2f, 0.2f, 0.2f, 1}, 0.25f, -1000);
  buildDrawList(engine, list);
  ASSERT_EQ(list.commands().size(), 1u);
  const DrawCommand& c = list.commands()[0];
  EXPECT_EQ(c.pass, DrawPass::Overlay);
  EXPECT_EQ(c.sprite, &cover);
  EXPECT_NEAR(c.center.x, 1000, 1e-3);
  EXPECT_NEAR(c.center.y, 500, 1e-3);
  EXPECT_NEAR(c.size.x, 2000, 1e-3);
  EXPECT_NEAR(c.size.y, 1000, 1e-3);
  EXPECT_NEAR(c.color.a, 0.25f, 1e-6);
  // Ending the frame drops its overlay draws, so a cover has to be drawn again in every frame that
  // shows it.
  engine.step(1.0f / 60);
  buildDrawList(engine, list);
  EXPECT_TRUE(list.commands().empty());
}

TEST_F(DrawTest, ImageFillAndAspectReachTheCommand) {
  GameObject* ui = canvas("Canvas", Canvas::RenderMode::ScreenSpace);
  Image* bar = image("Bar", ui, {400, 40});
  bar->fillMethod = FillMethod::Horizontal;
  bar->fillAmount = 1.5f;  // clamped
  bar->fillOrigin = 1;
  SpriteAsset wide = makeSprite(200, 100);
  Image* icon = image("Icon", ui, {120, 120});
  icon->sprite = &wide;
  // The art is 2:1 and the box square, so the width is the limit: 200 px shrink to 120, a factor
  // of 0.6, and the height of 100 becomes 60.
  icon->preserveAspect = true;
  buildDrawList(engine, list);
  const DrawCommand* b = commandOf(&bar->gameObject());
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->fill, FillMethod::Horizontal);
  EXPECT_EQ(b->fillAmount, 1);
  EXPECT_EQ(b->fillOrigin, 1);
  const DrawCommand* i = commandOf(&icon->gameObject());
  ASSERT_NE(i, nullptr);
  EXPECT_NEAR(i->size.x, 120, 1e-4);
  EXPECT_NEAR(i->size.y, 60, 1e-4);
}

// Calls the function directly, so no engine or scene is needed. With a fill of 0.25, origin 1
// keeps u from 0.75 to 1, the right quarter.
TEST(FillUv, KeepsThePartOfTheTextureOnTheOriginSide) {
  struct Case {
    FillMethod method;
    int origin;
    Rect want;
  } cases[] = {
      {FillMethod::Horizontal, 0, {{0, 0}, {0.25f, 1}}},  // from the left
      {FillMethod::Horizontal, 1, {{0.75f, 0}, {1, 1}}},  // from the right
      {FillMethod::Vertical, 0, {{0, 0.75f}, {1, 1}}},    // from the bottom (v grows down)
      {FillMethod::Vertical, 1, {{0, 0}, {1, 0.25f}}},    // from the top
      {FillMethod::Radial360, 0, {{0, 0}, {1, 1}}},       // the back end cuts the pie
      {FillMethod::None, 0, {{0, 0}, {1, 1}}},
  };
  for (const Case& c : cases)
    expectRect(fillUv(c.method, 0.25f, c.origin), c.want,
               "method " + std::to_string(int(c.method)) + " origin " + std::to_string(c.origin));
}

TEST_F(DrawTest, ButtonLooksShiftAndTintTheButtonSubtree) {
  GameObject* ui = canvas("Canvas", Canvas::RenderMode::ScreenSpace);
  // Lies at the canvas centre, so the touch at (768, 512) below lands on it.
  Image* face = image("Play", ui);
  face->setColor({1, 0.5f, 0.25f, 1});
  Button* button = face->gameObject().addComponent<Button>();
  Text* label = engine.createObject("Label", &face->gameObject())->addComponent<Text>();
  label->text = "Play";
  label->setColor({1, 1, 1, 1});

  buildDrawList(engine, list);
  // Copied, because the builds that follow refill the list and a pointer into it would no longer
  // show this frame.
  const DrawCommand normal = *commandOf(&face->gameObject());
  EXPECT_EQ(normal.color, face->color());

  // Pressed: darker and 4 px lower, label included.
  ASSERT_TRUE(engine.ui().touchDown({768, 512}));
  buildDrawList(engine, list);
  const DrawCommand pressed = *commandOf(&face->gameObject());
  EXPECT_NEAR(pressed.center.y - normal.center.y, 4, 1e-4);
  EXPECT_LT(pressed.color.r, normal.color.r);
  // The label has no offset from the face, so both start at the same centre and the face's value
  // serves as the baseline.
  EXPECT_NEAR(commandOf(&label->gameObject())->center.y - normal.center.y, 4, 1e-4);
  // Ends the press, so that the look checked next comes from the disabled state alone.
  engine.ui().touchUp({0, 0});

  // Disabled: grey (equal channels up to the UI's grey), not moved.
  button->interactable = false;
  buildDrawList(engine, list);
  const DrawCommand disabled = *commandOf(&face->gameObject());
  EXPECT_NEAR(disabled.center.y, normal.center.y, 1e-4);
  // The label is pure white, so its drawn colour is the grey tint itself.
  const Color white = commandOf(&label->gameObject())->color;
  EXPECT_NEAR(white.r, 0xB9 / 255.0f, 1e-3);
  EXPECT_NEAR(white.g, 0xA9 / 255.0f, 1e-3);
  EXPECT_NEAR(white.b, 0x9A / 255.0f, 1e-3);
  // The spread between red and blue measures colourfulness; the face starts at 1 - 0.25 = 0.75 and
  // must end below that.
  EXPECT_LT(disabled.color.r - disabled.color.b, normal.color.r - normal.color.b);  // less colourful
}

// ---- Steady state ----------------------------------------------------------------------------

TEST_F(DrawTest, RebuildingTheSameSceneAllocatesNothing) {
  // Mixed layers and orders leave real sorting work to do, so a sort that took scratch memory
  // would be noticed.
  for (int i = 0; i < 20; ++i) sprite("Item", i % 2 ? "Table&Item_Layer" : "Character_Layer", i % 3);
  GameObject* ui = canvas("Canvas", Canvas::RenderMode::ScreenSpace);
  for (int i = 0; i < 10; ++i) image("Tile", ui)->fillMethod = FillMethod::Radial360;
  // Longer than the small-string buffer of the common standard libraries, so a temporary copy of
  // it would show up as an allocation.
  engine.createObject("Counter", ui)->addComponent<Text>()->text = "Coins collected in this level: 12345";
  image("Button", ui)->gameObject().addComponent<Button>();
  GameObject* bubble = canvas("Bubble", Canvas::RenderMode::WorldSpace);
  image("Order", bubble, {1, 1});
  // One whole frame, hit test included. The overlay draws have to be dropped at the end, or they
  // would pile up and the command count would grow with every round.
  auto frame = [&] {
    engine.overlay().draw(Color{0, 0, 0, 1}, 0.5f, -1000);
    buildDrawList(engine, list);
    engine.ui().hit({768, 512});
    engine.overlay().endFrame();
  };
  // The first frames may allocate while the buffers grow to the size of the scene; only what comes
  // after them is measured.
  frame();
  frame();
  const size_t bytes = list.storageBytes();
  const size_t commands = list.commands().size();
  gAllocations = 0;
  // Counting is on around the loop alone, since the test macros may allocate for themselves.
  gCountAllocations = true;
  for (int i = 0; i < 5; ++i) frame();
  gCountAllocations = false;
  EXPECT_EQ(gAllocations, 0);
  EXPECT_EQ(list.storageBytes(), bytes);
  EXPECT_EQ(list.commands().size(), commands);
}

// A window skips painting a frame that looks like the last one, so the comparison must see
// every change of the picture and nothing else (which object drew a command does not show).
TEST_F(DrawTest, ListsLookAlikeExactlyWhenTheyDrawTheSamePicture) {
  SpriteRenderer* s = sprite("S", "Default", 0);
  Text* label = engine.createObject("Label", canvas("UI", Canvas::RenderMode::ScreenSpace))->addComponent<Text>();
  label->text = "12";
  // Kept apart from the fixture's list, which is rebuilt for every case while this one stays the
  // reference.
  DrawList before;
  buildDrawList(engine, before);
  struct Case {
    const char* what;
    // The undo has to restore the exact starting state. A leftover change would make all later
    // lists differ, and the cases that expect a difference would then pass for the wrong reason.
    std::function<void()> change, undo;
    bool looksAlike;
  };
  const Case cases[] = {
      {"nothing changed", [] {}, [] {}, true},
      {"a sprite moved", [&] { s->gameObject().setLocalPosition({1, 0, 0}); },
       [&] { s->gameObject().setLocalPosition({0, 0, 0}); }, false},
      {"a tint", [&] { s->setColor(Color{1, 1, 1, 0.5f}); }, [&] { s->setColor(Color{1, 1, 1, 1}); }, false},
      {"a text of the same length", [&] { label->text = "13"; }, [&] { label->text = "12"; }, false},
      {"the camera's colour", [&] { Camera::main(engine)->backgroundColor.r = 0.5f; },
       [&] { Camera::main(engine)->backgroundColor.r = 0; }, false},
      {"the output size", [&] { engine.screen().resize(800, 600); }, [&] { engine.screen().resize(1536, 1024); }, false},
  };
  for (const Case& c : cases) {
    c.change();
    buildDrawList(engine, list);
    EXPECT_EQ(list.looksLike(before), c.looksAlike) << c.what;
    c.undo();
  }
  DrawList copy;
  // A copied list must count as the same picture, so that a kept frame can be compared with the
  // next one.
  copy.assign(before);
  EXPECT_TRUE(copy.looksLike(before));
}

// A window repaints only what the comparison of two frames names: every command whose pixels
// change must be named, on the side (shown, next) where its pixels were or will be, and a
// command that only got another sequence number (something was added before it) must not be.
TEST_F(DrawTest, TheDiffOfTwoFramesNamesExactlyTheCommandsWhosePixelsChange) {
  SpriteRenderer* a = sprite("A", "Default", 0);
  // Never changed by any case, so it must never be named. In the swap it goes from index 1 to 0
  // when A moves behind it, and still only A is reported.
  SpriteRenderer* b = sprite("B", "Default", 0);
  Text* label = engine.createObject("Label", canvas("UI", Canvas::RenderMode::ScreenSpace))->addComponent<Text>();
  label->text = "12";
  // Turns indexes into names. They fit only the list they came from: gone() points into the
  // earlier list, came() into the later one. Sorting frees the expected names from the drawing
  // order.
  auto names = [this](const DrawList& l, const std::vector<uint32_t>& at) {
    std::vector<std::string> out;
    for (uint32_t i : at) {
      auto* o = static_cast<GameObject*>(engine.handles().find(l.commands()[i].source));
      out.push_back(o ? o->name() : "?");
    }
    std::sort(out.begin(), out.end());
    return out;
  };
  using Names = std::vector<std::string>;
  struct Case {
    const char* what;
    std::function<void()> change, undo;
    // Gone lists what must be repainted where it was shown, came what must be painted where it is
    // now. A moved or altered object is in both.
    Names gone, came;
  };
  // Declared outside the table because the change creates the object and the undo, a separate
  // function, has to reach it.
  SpriteRenderer* extra = nullptr;
  const Case cases[] = {
      {"nothing changed", [] {}, [] {}, {}, {}},
      {"a sprite moved", [&] { a->gameObject().setLocalPosition({1, 0, 0}); },
       [&] { a->gameObject().setLocalPosition({0, 0, 0}); }, {"A"}, {"A"}},
      {"a text changed", [&] { label->text = "13"; }, [&] { label->text = "12"; }, {"Label"}, {"Label"}},
      {"a sprite went", [&] { a->gameObject().setActive(false); }, [&] { a->gameObject().setActive(true); }, {"A"}, {}},
      {"a sprite came before the others",
       [&] { extra = sprite("New", "Default", -1); },
       [&] { extra->gameObject().setActive(false); }, {}, {"New"}},
      {"two sprites swapped places in the order", [&] { a->sortingOrder = 1; }, [&] { a->sortingOrder = 0; }, {"A"}, {"A"}},
  };
  for (const Case& c : cases) {
    // Taken anew for each case, so the comparison spans just this one change.
    DrawList before;
    buildDrawList(engine, before);
    c.change();
    buildDrawList(engine, list);
    DrawListDiff diff;
    // True means that the change can be told as single commands; the camera check at the end shows
    // the other answer.
    ASSERT_TRUE(diff.compare(before, list)) << c.what;
    EXPECT_EQ(names(before, diff.gone()), c.gone) << c.what;
    EXPECT_EQ(names(list, diff.came()), c.came) << c.what;
    c.undo();
  }
  (void)b;
  DrawList before;
  buildDrawList(engine, before);
  Camera::main(engine)->backgroundColor.r = 0.5f;
  buildDrawList(engine, list);
  DrawListDiff diff;
  // False says that no list of commands can describe the change, so the whole output has to be
  // painted again.
  EXPECT_FALSE(diff.compare(before, list)) << "the camera's colour is under every pixel";
}

// The damage of a frame: rectangles near each other become one, far ones stay apart up to the
// limit, and damage over most of the output is the whole output.
TEST(DamageRegion, MergesNeighboursKeepsFewRectanglesAndBecomesWholePastMostOfTheOutput) {
  DamageRegion d;
  d.reset({0, 0, 1000, 1000});
  d.add({10, 10, 20, 20});
  // A gap of 5 px to the first rectangle, so the two become their common box, 10 to 40 across.
  d.add({25, 10, 40, 20});  // within the merging slack
  ASSERT_EQ(d.rects().size(), 1u);
  EXPECT_EQ(d.rects()[0], (PixelRect{10, 10, 40, 20}));
  d.add({500, 500, 510, 510});
  EXPECT_EQ(d.rects().size(), 2u) << "far apart: two passes are cheaper than one over the span";
  d.add({-50, -50, 5, 5});
  EXPECT_TRUE(d.rects().back().x0 >= 0) << "clipped to the output";
  // Twenty small marks, each 40 px from the next, are more than the region may hold, so it has to
  // merge some to stay within the limit.
  for (int i = 0; i < 20; ++i) d.add({i * 45, 900, i * 45 + 5, 905});
  EXPECT_LE(d.rects().size(), DamageRegion::kMaxRects);
  EXPECT_FALSE(d.whole());
  int64_t covered = 0;
  for (const PixelRect& r : d.rects()) covered += r.area();
  // A fifth of the output's 1000000 px. Joining everything into one span would cover far more, so
  // the merging must pick close neighbours.
  EXPECT_LT(covered, 200000) << "the merged pairs waste little";
  // 640000 px is 64 percent of the output, enough for the region to give up on parts and cover
  // everything with one rectangle.
  d.add({0, 0, 800, 800});
  EXPECT_TRUE(d.whole());
  ASSERT_EQ(d.rects().size(), 1u);
  EXPECT_EQ(d.rects()[0], (PixelRect{0, 0, 1000, 1000}));
}

// Headless frames build no list; the picture asked for after a frame must still be that frame's,
// with the overlay drawn in it, and the old scene when the frame ended in a scene load.
class OverlayEveryFrame final : public Component {
 public:
  SNACK_COMPONENT(OverlayEveryFrame)
  void update() override {
    engine().overlay().draw(Color{0, 0, 0, 1}, 0.5f, 0);
    // Compares for equality, so the load is asked for in one frame only and not again in those
    // after it.
    if (!loadAtFrame.empty() && engine().time().frameCount() == 3) engine().scenes().loadScene(loadAtFrame);
  }
  // Holds the path of the scene to load, not a frame number; while it is empty nothing is loaded.
  std::string loadAtFrame;
};

TEST_F(DrawTest, DeferredFrameRebuildsTheLastFrameWithItsOverlaysAndBeforeASceneLoad) {
  const std::filesystem::path scene = std::filesystem::path(testing::TempDir()) / "deferred_empty.json";
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // engine reads it.
  std::ofstream(scene) << R"({"objects": []})";
  sprite("Kept", "Default", 0);
  auto* probe = engine.createObject("Probe")->addComponent<OverlayEveryFrame>();
  DeferredFrame deferred;
  engine.setRenderer(&deferred);
  engine.step(1.0f / 60);
  EXPECT_EQ(drawnNames(), (std::vector<std::string>{"Kept"})) << "the overlay is gone once the frame is over";
  // The overlay has already left the engine here, as the check above shows, yet the deferred frame
  // still has it as the second command after Kept.
  const DrawList& last = deferred.lastFrame(engine);
  ASSERT_EQ(last.commands().size(), 2u);
  EXPECT_EQ(last.commands()[1].pass, DrawPass::Overlay);

  probe->loadAtFrame = scene.string();
  engine.step(1.0f / 60);
  engine.step(1.0f / 60);  // frame 3 asks for the load, which replaces the scene at its end
  // Proves that the load really happened; otherwise the check of the old scene below would show
  // nothing.
  ASSERT_EQ(engine.find("Kept"), nullptr);
  const DrawList& beforeLoad = deferred.lastFrame(engine);
  ASSERT_EQ(beforeLoad.commands().size(), 2u) << "the frame shown is the one drawn before the load";
  EXPECT_EQ(beforeLoad.commands()[0].pass, DrawPass::World);
  // The engine belongs to the fixture and outlives the local renderer, so it must let go of the
  // pointer before this function returns.
  engine.setRenderer(nullptr);
}

}  // namespace
