// UI touch handling: which element a touch lands on, presses and clicks, click bindings.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/component_registry.h"
#include "platform/draw/draw.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_events.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"
#include "platform/engine/engine.h"
#include "platform/input/input.h"

using namespace snack;

namespace {

// Touch points grow downwards from the top left while element positions grow upwards from the
// canvas centre, so an element moved by +100 in y is found at 412 here.
constexpr Vec2 kCentre{768, 512};  // the canvas centre on a 1536 x 1024 output

// Records the operations a button binding runs on it.
class OperationProbe final : public Component {
 public:
  SNACK_COMPONENT(OperationProbe)
  void fields(FieldVisitor& v) override {
    v.field("label", label);
    // Bindings refer to operations by these strings. There is one for each kind of argument: none,
    // int, float, string and object.
    v.action("Ping", this, &OperationProbe::Ping);
    v.action("SetCount", this, &OperationProbe::SetCount);
    v.action("SetRatio", this, &OperationProbe::SetRatio);
    v.action("Say", this, &OperationProbe::Say);
    v.action("Pick", this, &OperationProbe::Pick);
  }
  void Ping() { calls.push_back("Ping"); }
  void SetCount(int n) { calls.push_back("SetCount " + std::to_string(n)); }
  // std::to_string writes six decimals, 0.500000 for 0.5, so expectations have to build their text
  // with the same call.
  void SetRatio(float f) { calls.push_back("SetRatio " + std::to_string(f)); }
  void Say(const std::string& s) { calls.push_back("Say " + s); }
  // Null is a legal argument here and is recorded as a word, which lets a test tell an empty
  // object argument from a call that never happened.
  void Pick(GameObject* o) { calls.push_back("Pick " + (o ? o->name() : std::string("null"))); }

  std::string label;
  std::vector<std::string> calls;
};

// Members are public because the case tables hold lambdas that get the fixture by reference and
// reach into it.
struct UiTest : ::testing::Test {
  Engine engine{EngineConfig{}};
  GameObject* canvas = nullptr;

  // World-space canvases are hit through a camera, so one tagged MainCamera exists before any test
  // runs. The default screen canvas has sorting order 0, which the ordering tests build on.
  void SetUp() override {
    GameObject* cam = engine.createObject("Main Camera");
    cam->setTag("MainCamera");
    cam->addComponent<Camera>();
    canvas = screenCanvas("Canvas", 0);
    // Without this the log lines could not be read back by errors().
    engine.log().keepInMemory(true);
  }
  GameObject* screenCanvas(const char* name, int order) {
    GameObject* o = engine.createObject(name);
    o->addComponent<Canvas>()->sortingOrder = order;
    return o;
  }
  // The new element sits at its parent's origin, so without further moves it covers the canvas
  // centre. Siblings made later are drawn on top, which makes the order of calls part of a test's
  // set-up.
  Image* image(const char* name, GameObject* parent, Vec2 size = {200, 200}) {
    auto* img = engine.createObject(name, parent)->addComponent<Image>();
    img->size = size;
    return img;
  }
  // A button with an image, counting its clicks.
  Button* button(const char* name, GameObject* parent, int* clicks, Vec2 size = {200, 200}) {
    Button* b = image(name, parent, size)->gameObject().addComponent<Button>();
    // The listener keeps the bare pointer, so the counter has to outlive every click the button
    // can still receive.
    b->addListener([clicks] { ++*clicks; });
    return b;
  }
  // Asks what lies under a point without starting a press, so tests can call it between touches.
  std::string hitName(Vec2 at) {
    GameObject* o = engine.ui().hit(at);
    return o ? o->name() : "none";
  }
  std::vector<std::string> errors() {
    std::vector<std::string> out;
    // Keeps error lines alone, so warnings or other messages from the engine do not disturb tests
    // that count errors.
    for (const std::string& l : engine.log().lines())
      if (l.starts_with("ERROR: ")) out.push_back(l);
    return out;
  }
};

// ---- Hit rules -------------------------------------------------------------------------------

struct HitCase {
  const char* what;
  std::function<void(UiTest&, GameObject& element)> make;  // shapes the element "Target" at the centre
  // Expected both from the hit query and from the return value of touchDown, which must agree.
  bool hits;
};

TEST_F(UiTest, AnElementTakesATouchOnlyWhereItIsShownAndMeantToCatch) {
  const HitCase cases[] = {
      {"button on its image", [](UiTest&, GameObject& e) { e.addComponent<Button>(); }, true},
      {"button without image, on its own size",
       [](UiTest&, GameObject& e) {
         // With its image off, the button falls back to its own 50 by 50 box, which still covers
         // the centre.
         e.getComponent<Image>()->setEnabled(false);
         e.addComponent<Button>()->size = {50, 50};
       },
       true},
      {"button without image or size",
       [](UiTest&, GameObject& e) {
         // Neither an image nor a size of its own leaves the button with no area to touch.
         e.getComponent<Image>()->setEnabled(false);
         e.addComponent<Button>();
       },
       false},
      {"non-interactable button still blocks",
       [](UiTest&, GameObject& e) { e.addComponent<Button>()->interactable = false; }, true},
      {"button whose image faded out",
       [](UiTest&, GameObject& e) {
         e.addComponent<Button>();
         // Alpha 0 makes the element invisible, and what cannot be seen must not catch touches,
         // even with a button on it.
         e.getComponent<Image>()->setColor({1, 1, 1, 0});
       },
       false},
      {"dimming image at alpha 0.5",
       [](UiTest&, GameObject& e) {
         e.getComponent<Image>()->setColor({0, 0, 0, 0.5f});
       },
       true},
      {"dimming image at alpha 0",
       [](UiTest&, GameObject& e) {
         e.getComponent<Image>()->setColor({0, 0, 0, 0});
       },
       false},
      {"image that is no raycast target",
       [](UiTest&, GameObject& e) { e.getComponent<Image>()->raycastTarget = false; }, false},
      {"image switched off", [](UiTest&, GameObject& e) { e.getComponent<Image>()->setEnabled(false); }, false},
      {"inactive object", [](UiTest&, GameObject& e) { e.setActive(false); }, false},
      {"page scaled to 0",
       [](UiTest&, GameObject& e) {
         // Visibility is inherited: the element itself is unchanged, but its page has shrunk to
         // nothing.
         e.parent()->setLocalScale({0, 0, 1});
       },
       false},
      {"canvas switched off", [](UiTest& t, GameObject&) { t.canvas->getComponent<Canvas>()->setEnabled(false); },
       false},
      {"element beside the touch",
       [](UiTest&, GameObject& e) {
         // The box is 200 wide, so it now spans 50 to 250 to the right of the touch and misses it.
         e.setLocalPosition({150, 0, 0});
       },
       false},
      {"edge of the box",
       [](UiTest&, GameObject& e) {
         // The box spans 0 to 200 from the centre, so the touch lies exactly on its left edge, and
         // edges count as inside.
         e.setLocalPosition({100, 0, 0});
       },
       true},
      // A quarter-turned tall box is wide: a point 150 px right lies inside it.
      {"turned box",
       [](UiTest&, GameObject& e) {
         // Turned by 90 degrees the box is 400 wide and spans -50 to 350 around the touch. Without
         // the turn it would span 100 to 200 and miss.
         e.getComponent<Image>()->size = {100, 400};
         e.setLocalPosition({150, 0, 0});
         e.setLocalRotation(90);
       },
       true},
      {"turned box, point off its corner",
       [](UiTest&, GameObject& e) {
         e.getComponent<Image>()->size = {100, 100};
         e.setLocalPosition({60, 60, 0});
         // The upright rectangle around the turned box reaches about 70.7 each way and would
         // contain the touch 60 px off. Measured along the box's own axes the touch is about 84.9
         // from its centre, beyond the half size of 50, so a bounding-box test would fail here.
         e.setLocalRotation(45);
       },
       false},
      {"text only",
       [](UiTest&, GameObject& e) {
         e.getComponent<Image>()->setEnabled(false);
         // Text draws something but does not catch touches by itself.
         e.addComponent<Text>()->text = "Hi";
       },
       false},
  };
  for (const HitCase& c : cases) {
    // Each case on a page of its own, the element at the canvas centre.
    GameObject* page = engine.createObject("Page", canvas);
    GameObject& target = image("Target", page)->gameObject();
    c.make(*this, target);
    EXPECT_EQ(hitName(kCentre) == "Target", c.hits) << c.what;
    EXPECT_EQ(engine.ui().touchDown(kCentre), c.hits) << c.what;
    // Ends the press, so that no case begins with a button still held from the one before.
    engine.ui().touchUp(kCentre);
    // Undo what the case may have switched off outside the page, then put the page away.
    canvas->getComponent<Canvas>()->setEnabled(true);
    // Every case names its element "Target", so an old page left active could answer for a later
    // case and hide a failure.
    page->setActive(false);
  }
}

TEST_F(UiTest, TopmostElementWinsInReverseDrawingOrder) {
  image("Early", canvas);
  image("Late", canvas);
  // Both images share a canvas and a place, so sibling order alone decides.
  EXPECT_EQ(hitName(kCentre), "Late");  // later sibling is drawn on top

  GameObject* front = screenCanvas("Front", 2);
  GameObject* back = screenCanvas("Back", 1);  // created later, but sorted under Front
  image("Popup", front);
  image("Backdrop", back);
  // Popup was created before Backdrop, yet its canvas has order 2 against 1: canvas order outranks
  // creation order.
  EXPECT_EQ(hitName(kCentre), "Popup");

  front->getComponent<Canvas>()->sortingOrder = -1;  // now under both others
  EXPECT_EQ(hitName(kCentre), "Backdrop");

  GameObject* ads = screenCanvas("Ads", -10);  // in front of the overlays: above every canvas
  // This flag outranks sortingOrder altogether, which is why the canvas is given the lowest order
  // of all and still wins.
  ads->getComponent<Canvas>()->inFrontOfOverlays = true;
  image("AdCard", ads);
  EXPECT_EQ(hitName(kCentre), "AdCard");
}

TEST_F(UiTest, ScreenCanvasesCoverWorldCanvasesAndWorldCanvasesHitThroughTheCamera) {
  GameObject* map = engine.createObject("Map");
  // Positions and sizes under this canvas are world units, not canvas pixels, so the 1 by 1 image
  // below covers 100 by 100 px.
  map->addComponent<Canvas>()->renderMode = Canvas::RenderMode::WorldSpace;
  GameObject* level = engine.createObject("Level 1", map);
  level->setLocalPosition({2, 1, 0});
  level->addComponent<Image>()->size = {1, 1};
  level->addComponent<Button>();
  const Vec2 atLevel{768 + 200, 512 - 100};  // world (2, 1) at 100 px per unit
  EXPECT_EQ(hitName(atLevel), "Level 1");
  // The image reaches 50 px to each side of its centre, so 60 px is just outside.
  EXPECT_EQ(hitName({atLevel.x + 60, atLevel.y}), "none");

  // A half-transparent image over the whole screen canvas takes the touch even though the world
  // element can still be seen through it.
  image("Dim", canvas, {1536, 1024})->setColor({0, 0, 0, 0.5f});
  EXPECT_EQ(hitName(atLevel), "Dim");
}

TEST_F(UiTest, LetterboxedOutputMapsTouchesToTheCanvas) {
  // The 1536 x 1024 picture keeps its size at this height, and (3072 - 1536) / 2 = 768 px are left
  // over on each side.
  engine.screen().resize(3072, 1024);                                                  // bars of 768 px left and right
  image("Corner", canvas, {100, 100})->gameObject().setLocalPosition({-718, 462, 0});  // canvas top left
  // The image centre lies 768 - 718 = 50 px from the canvas's left edge and 512 - 462 = 50 px from
  // its top, so it fills the first 100 px both ways. The touch must have the bar's 768 px taken
  // off before it is compared.
  EXPECT_EQ(hitName({768 + 10, 10}), "Corner");
  EXPECT_EQ(hitName({10, 10}), "none");  // on the bar
}

TEST_F(UiTest, ScreenCentreOfAnElementIsWhereATapHitsIt) {
  engine.screen().resize(3072, 2048);  // twice the design size
  GameObject* page = engine.createObject("Page", canvas);
  page->setLocalPosition({100, 0, 0});
  page->setLocalScale({2, 2, 1});
  Image* ok = image("OK", page, {50, 50});
  ok->gameObject().setLocalPosition({0, -100, 0});  // 200 px below the page centre after its scale
  Vec2 at;
  ASSERT_TRUE(engine.ui().screenCenter(ok->gameObject(), at));
  // The page offset gives 768 + 100 = 868 on the canvas, and doubling for the output gives 1736.
  // In y, 512 + 200 = 712 becomes 1424.
  EXPECT_NEAR(at.x, (768 + 100) * 2, 1e-3);
  EXPECT_NEAR(at.y, (512 + 200) * 2, 1e-3);
  EXPECT_EQ(hitName(at), "OK");

  GameObject* map = engine.createObject("Map");
  map->addComponent<Canvas>()->renderMode = Canvas::RenderMode::WorldSpace;
  GameObject* level = engine.createObject("Level 2", map);
  level->setLocalPosition({-3, 2, 0});
  level->addComponent<Image>()->size = {1, 1};
  ASSERT_TRUE(engine.ui().screenCenter(*level, at));
  // For the world canvas only the round trip is checked: the reported centre, used as a touch, has
  // to find the same element.
  EXPECT_EQ(hitName(at), "Level 2");

  // An object under no canvas has no place in the UI, so the call reports failure and a caller
  // must check the result before using the point.
  EXPECT_FALSE(engine.ui().screenCenter(*engine.createObject("Loose"), at));
}

// ---- Presses and clicks ----------------------------------------------------------------------

TEST_F(UiTest, ReleaseOverTheSameButtonClicksAndAnythingElseCancels) {
  int playClicks = 0, shopClicks = 0;
  Button* play = button("Play", canvas, &playClicks);
  Button* shop = button("Shop", canvas, &shopClicks);
  // Each button is 200 wide, so at a distance of 400 their boxes do not overlap and a point
  // belongs to at most one.
  shop->gameObject().setLocalPosition({400, 0, 0});
  const Vec2 onPlay = kCentre, onShop{kCentre.x + 400, kCentre.y}, onNothing{100, 900};

  struct Case {
    const char* what;
    std::vector<std::pair<char, Vec2>> touch;  // d: down, m: move, u: up
    int play, shop;
  } cases[] = {
      {"tap", {{'d', onPlay}, {'u', onPlay}}, 1, 0},
      {"release elsewhere", {{'d', onPlay}, {'u', onNothing}}, 0, 0},
      {"release on another button", {{'d', onPlay}, {'u', onShop}}, 0, 0},
      {"slide off and back", {{'d', onPlay}, {'m', onNothing}, {'m', onPlay}, {'u', onPlay}}, 1, 0},
      {"press beside, release on it", {{'d', onNothing}, {'u', onPlay}}, 0, 0},
      {"press on the other", {{'d', onShop}, {'m', onShop}, {'u', onShop}}, 0, 1},
  };
  for (const Case& c : cases) {
    // The buttons are shared by all rows, so the counters start again for each one.
    playClicks = shopClicks = 0;
    for (auto [kind, at] : c.touch) {
      if (kind == 'd') engine.ui().touchDown(at);
      if (kind == 'm') engine.ui().touchMove(at);
      if (kind == 'u') engine.ui().touchUp(at);
    }
    EXPECT_EQ(playClicks, c.play) << c.what;
    EXPECT_EQ(shopClicks, c.shop) << c.what;
    EXPECT_FALSE(play->pressed()) << c.what;
    // Whatever the touch did, its release must clear the held button; otherwise the next row would
    // begin in the middle of a press.
    EXPECT_EQ(engine.ui().pressedButton(), nullptr) << c.what;
  }
}

TEST_F(UiTest, PressedShowsOnlyWhileTheTouchIsOverTheButton) {
  int clicks = 0;
  Button* play = button("Play", canvas, &clicks);
  ASSERT_TRUE(engine.ui().touchDown(kCentre));
  EXPECT_TRUE(play->pressed());
  EXPECT_EQ(play->look(), ButtonLook::Pressed);
  // Leaving takes away the pressed look but does not end the press, so returning in the same touch
  // brings it back.
  engine.ui().touchMove({100, 900});
  EXPECT_FALSE(play->pressed());
  engine.ui().touchMove(kCentre);
  EXPECT_TRUE(play->pressed());
}

TEST_F(UiTest, PressOnAButtonsIconGoesToTheButton) {
  int clicks = 0;
  Button* play = button("Play", canvas, &clicks);
  image("Icon", &play->gameObject(), {80, 80});  // drawn over the button, catches the touch
  // The hit query names the topmost image, the icon. The press then goes to the button above it in
  // the hierarchy, so decoration on a button does not swallow its clicks.
  EXPECT_EQ(hitName(kCentre), "Icon");
  engine.ui().touchDown(kCentre);
  EXPECT_TRUE(play->pressed());
  engine.ui().touchUp(kCentre);
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, ButtonThatStopsBeingAvailableDuringThePressDoesNotClick) {
  struct Case {
    const char* what;
    std::function<void(Button&)> change;
  } cases[] = {
      {"made not interactable", [](Button& b) { b.interactable = false; }},
      {"deactivated", [](Button& b) { b.gameObject().setActive(false); }},
      {"component switched off", [](Button& b) { b.setEnabled(false); }},
  };
  for (const Case& c : cases) {
    int clicks = 0;
    Button* b = button(c.what, canvas, &clicks);
    ASSERT_TRUE(engine.ui().touchDown(kCentre)) << c.what;
    // Changed after the press has begun, so availability has to be examined again on release and
    // not just when the finger goes down.
    c.change(*b);
    engine.ui().touchUp(kCentre);
    EXPECT_EQ(clicks, 0) << c.what;
    EXPECT_FALSE(b->pressed()) << c.what;
    // The listener still points at this pass's counter, which is about to go out of scope, so the
    // button must not be clickable any more.
    b->gameObject().setActive(false);
  }
}

TEST_F(UiTest, NonInteractableButtonBlocksButNeverPressesNorClicks) {
  int clicks = 0;
  Button* locked = button("Locked", canvas, &clicks);
  locked->interactable = false;
  // Returning true means the UI took the touch, although nothing is pressed; elements behind the
  // button do not receive it.
  EXPECT_TRUE(engine.ui().touchDown(kCentre));
  EXPECT_FALSE(locked->pressed());
  engine.ui().touchUp(kCentre);
  EXPECT_EQ(clicks, 0);
}

// A tap on a locked button is refused, so the game can answer it (a shake); a press that slides
// off, is taken by a scrolling view, or finds the button opened meanwhile is not.
TEST_F(UiTest, APressOnALockedButtonLetGoOverItIsRefused) {
  const Vec2 elsewhere{100, 900};
  // One step between down and up separates the rows. The last shows that unlocking in mid-press
  // gives neither a refusal nor a click, since the press began on a locked button.
  struct Case {
    const char* what;
    std::function<void(UiEvents&, Button&)> betweenDownAndUp;
    Vec2 up;
    int refusals;
  } cases[] = {
      {"tap", [](UiEvents&, Button&) {}, kCentre, 1},
      {"let go elsewhere", [](UiEvents&, Button&) {}, elsewhere, 0},
      {"taken by a scroll", [](UiEvents& ui, Button&) { ui.cancelPress(); }, kCentre, 0},
      {"opened during the press", [](UiEvents&, Button& b) { b.interactable = true; }, kCentre, 0},
  };
  for (const Case& c : cases) {
    int clicks = 0, refusals = 0;
    Button* locked = button(c.what, canvas, &clicks);
    locked->interactable = false;
    locked->addRefusedListener([&refusals] { ++refusals; });
    ASSERT_TRUE(engine.ui().touchDown(kCentre)) << c.what;
    c.betweenDownAndUp(engine.ui(), *locked);
    engine.ui().touchUp(c.up);
    EXPECT_EQ(refusals, c.refusals) << c.what;
    EXPECT_EQ(clicks, 0) << c.what;
    // As with the click counter above, the refusal counter dies with this pass, so the button is
    // put out of reach first.
    locked->gameObject().setActive(false);
  }
  int clicks = 0, refusals = 0;
  Button* open = button("Open", canvas, &clicks);
  open->addRefusedListener([&refusals] { ++refusals; });
  engine.ui().touchDown(kCentre);
  engine.ui().touchUp(kCentre);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(refusals, 0) << "an open button clicks, it is never refused";
}

TEST_F(UiTest, TouchesReachTheUiThroughTheEngineFrame) {
  int clicks = 0;
  button("Play", canvas, &clicks);
  // Pushing only queues the touch; the step that follows hands it to the UI. Down and up go into
  // separate frames, and the ownership flag is read between them, while the finger is still down.
  engine.input().pushTouchDown(kCentre);
  engine.step(1.0f / 60);
  EXPECT_TRUE(engine.input().touchOwnedByUi());
  engine.input().pushTouchUp(kCentre);
  engine.step(1.0f / 60);
  EXPECT_EQ(clicks, 1);
}

// ---- Click bindings --------------------------------------------------------------------------

struct BindingTest : UiTest {
  GameObject* functions = nullptr;
  OperationProbe* probe = nullptr;
  Button* play = nullptr;
  int listenerCalls = 0;

  void SetUp() override {
    // The base set-up has to run first, because it creates the canvas that the button is placed
    // on.
    UiTest::SetUp();
    functions = engine.createObject("UI_Functions");
    probe = functions->addComponent<OperationProbe>();
    // Gives the button a counting listener next to its bindings. The counter is a fixture member,
    // so it stays valid for every tap.
    play = button("Play", canvas, &listenerCalls);
  }
  // Appends a binding to the play button, aimed at the probe's object. Fill in the returned
  // reference before calling bind again, because growing the list may move its entries.
  ButtonBinding& bind(const char* operation, const char* component = "OperationProbe") {
    ButtonBinding& b = play->onClick.emplace_back();
    b.target = functions;
    b.component = component;
    b.operation = operation;
    return b;
  }
  void tap() {
    engine.ui().touchDown(kCentre);
    engine.ui().touchUp(kCentre);
  }
};

TEST_F(BindingTest, EachBindingPassesTheArgumentOfItsOperationsKind) {
  bind("Ping");
  bind("SetCount").intArgument = 3;
  bind("SetRatio").floatArgument = 0.5f;
  // Two arguments are set on purpose: the kind of the operation decides which one is passed, not
  // which ones hold a value.
  ButtonBinding& say = bind("Say");
  say.stringArgument = "3.1.DonutGamePlayScene";
  say.intArgument = 7;  // ignored: Say takes a string
  bind("Pick").objectArgument = &play->gameObject();
  // Without an object argument the operation still runs and receives null.
  bind("Pick");
  tap();
  EXPECT_EQ(probe->calls, (std::vector<std::string>{"Ping", "SetCount 3", "SetRatio " + std::to_string(0.5f),
                                                    "Say 3.1.DonutGamePlayScene", "Pick Play", "Pick null"}));
  // The bindings add to the plain listeners and do not replace them: six bindings ran, and the
  // listener ran once.
  EXPECT_EQ(listenerCalls, 1);
  EXPECT_TRUE(errors().empty());
}

TEST_F(BindingTest, BindingsRunBeforeListenersAndEveryClickRunsThemAll) {
  std::vector<std::string> order;
  // Takes away the fixture's counting listener, leaving the one that records the order.
  play->removeAllListeners();
  // Notes how many binding calls had been made when it ran. With one Ping per click, "listener:1"
  // and then "listener:2" prove that the binding came first both times.
  play->addListener([&] { order.push_back("listener:" + std::to_string(probe->calls.size())); });
  bind("Ping");
  tap();
  tap();
  EXPECT_EQ(order, (std::vector<std::string>{"listener:1", "listener:2"}));
}

TEST_F(BindingTest, ListenerAddedDuringAClickRunsFromTheNextClick) {
  int late = 0;
  // Each click adds one more listener. The first tap adds one that does not run yet; the second
  // runs that one and adds another, so the count is 1 and not 2. The listener list therefore grows
  // while a click is being handled.
  play->addListener([&] { play->addListener([&] { ++late; }); });
  tap();
  EXPECT_EQ(late, 0);
  tap();
  EXPECT_EQ(late, 1);
}

TEST_F(BindingTest, BadBindingLogsOneErrorNamingTheButtonAndTheOthersStillRun) {
  struct Case {
    const char* what;
    std::function<void(BindingTest&)> make;
    const char* fault;
  } cases[] = {
      {"unknown operation", [](BindingTest& t) { t.bind("StartButon"); }, "has no operation 'StartButon'"},
      {"unknown component", [](BindingTest& t) { t.bind("Ping", "UI_Function"); }, "has no component UI_Function"},
      {"no target", [](BindingTest& t) { t.bind("Ping").target = nullptr; }, "no target object"},
      {"destroyed target",
       [](BindingTest& t) {
         GameObject* gone = t.engine.createObject("Gone");
         gone->addComponent<OperationProbe>();
         t.bind("Ping").target = gone;
         t.engine.destroy(gone);
         // The destroy takes effect in the course of a frame, so a step is needed before the
         // binding can find its target gone. It then reports the same fault as a target that was
         // never set.
         t.engine.step(1.0f / 60);
       },
       "no target object"},
  };
  for (const Case& c : cases) {
    play->onClick.clear();
    probe->calls.clear();
    // Drops messages from earlier cases and from set-up, so the count below covers this case
    // alone.
    engine.log().clearMemory();
    c.make(*this);
    // The sound binding comes after the faulty one, so it runs only if the fault does not end the
    // click.
    bind("Ping");
    tap();
    tap();
    const std::vector<std::string> logged = errors();
    // Two taps but one error: a faulty binding is reported on its first click and stays silent
    // afterwards, so repeated tapping does not flood the log. The good binding runs on both.
    ASSERT_EQ(logged.size(), 1u) << c.what;
    EXPECT_NE(logged[0].find("Button 'Canvas/Play'"), std::string::npos) << logged[0];
    EXPECT_NE(logged[0].find(c.fault), std::string::npos) << logged[0];
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"Ping", "Ping"})) << c.what;
  }
}

// ---- Fields --------------------------------------------------------------------------------

// Writes given values into the fields it visits, the way a scene loader does.
class FieldWriter final : public FieldVisitor {
 public:
  using FieldVisitor::field;
  // Matches by name and leaves other ints as they are, so a component under test keeps its
  // defaults except for the values given here. The other overloads work the same way.
  void field(const char* n, int& v) override {
    if (is(n, "intArgument")) v = 4;
  }
  void field(const char*, float&) override {}
  void field(const char* n, bool& v) override {
    if (is(n, "interactable")) v = false;
  }
  // Enums arrive as words through the string overload, just like real strings, and the component
  // has to turn the word into its enum value.
  void field(const char* n, std::string& v) override {
    if (is(n, "operation")) v = "SetCount";
    if (is(n, "component")) v = "OperationProbe";
    if (is(n, "fillMethod")) v = "Vertical";
    if (is(n, "alignment")) v = "Right";
    if (is(n, "renderMode")) v = "WorldSpace";
  }
  void field(const char*, Vec2&) override {}
  void field(const char*, Vec3&) override {}
  void field(const char*, Color&) override {}
  void field(const char*, const SpriteAsset*&) override {}
  void field(const char*, const AudioClip*&) override {}
  void field(const char* n, Ref<GameObject>& v) override {
    if (is(n, "target")) v = target;
  }
  void componentRef(const char*, RefBase&, bool (*)(const Component*)) override {}
  // Makes any list one element long and visits that element with this same writer, so the fields
  // of a binding are filled by the overloads above.
  void list(const char*, ListAccess& l) override {
    l.resize(1);
    l.visitElement(0, *this, "onClick");
  }
  GameObject* target = nullptr;

 private:
  // Compares the characters; comparing the two pointers would depend on whether equal literals
  // share storage.
  static bool is(const char* a, const char* b) { return std::string(a) == b; }
};

TEST_F(BindingTest, FieldsDeclareBindingsAndWordEnumsForSceneData) {
  FieldWriter writer;
  writer.target = functions;
  Button* loaded = image("Loaded", canvas)->gameObject().addComponent<Button>();
  // Filling goes through fields() alone, so this also checks that the binding list is declared
  // there with its target, component, operation and argument.
  loaded->fields(writer);
  ASSERT_EQ(loaded->onClick.size(), 1u);
  EXPECT_FALSE(loaded->interactable);
  // The writer has set this to false, and a locked button would not click.
  loaded->interactable = true;
  loaded->click();
  // Shows that the loaded binding works as a whole: operation SetCount with intArgument 4 on the
  // probe found through the written target.
  EXPECT_EQ(probe->calls, (std::vector<std::string>{"SetCount 4"}));

  // These components belong to no object or engine; reading their fields must work without either.
  Image img;
  img.fields(writer);
  EXPECT_EQ(img.fillMethod, FillMethod::Vertical);
  Text text;
  text.fields(writer);
  EXPECT_EQ(text.alignment, TextAlign::Right);
  Canvas c;
  c.fields(writer);
  EXPECT_EQ(c.renderMode, Canvas::RenderMode::WorldSpace);
}

TEST(UiRegistry, EngineKnowsTheDrawingComponentsByName) {
  Engine engine{EngineConfig{}};
  for (const char* name : {"SpriteRenderer", "Canvas", "Image", "Text", "Button"}) {
    auto c = engine.registry().create(name);
    // Stops at the first unknown name, since the next line follows the pointer.
    ASSERT_NE(c, nullptr) << name;
    // The registered name and the component's own type name have to agree, so that a component can
    // be created again from the name it reports.
    EXPECT_STREQ(c->typeName(), name);
  }
}

}  // namespace
