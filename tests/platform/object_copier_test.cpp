// Deep copy with reference remapping (ObjectCopier, Engine::instantiate).
#include <gtest/gtest.h>

#include "platform/ui/canvas.h"
#include "platform/core/component_registry.h"
#include "platform/engine/engine.h"
#include "platform/core/game_object.h"
#include "platform/scene/object_copier.h"
#include "platform/scene/scene.h"
#include "platform/ui/ui_image.h"

using namespace snack;

namespace {

// Copies small object trees and compares the result with the original: field values, child
// structure and, above all, where the handles point. The fixture builds a template whose Holder
// refers both into its own subtree and to an object outside it; tests copy it directly with
// ObjectCopier or through Engine::instantiate. Holder logs awake and destroy in this list, which
// shows when a copy comes alive and with which references. The list is global, so the fixture
// empties it before each test.
std::vector<std::string> calls;

class Marker final : public Component {
 public:
  SNACK_COMPONENT(Marker)
  void fields(FieldVisitor& v) override { v.field("id", id); }
  int id = 0;
};

// Handles inside a struct inside a list: the visitor has to reach them through this nested fields
// call for them to be remapped.
struct Link {
  Ref<GameObject> object;
  Ref<Marker> marker;
  std::vector<Ref<GameObject>> more;
  void fields(FieldVisitor& v) {
    v.field("object", object);
    v.field("marker", marker);
    v.field("more", more);
  }
};

class Holder final : public Component {
 public:
  SNACK_COMPONENT(Holder)
  void fields(FieldVisitor& v) override {
    v.field("count", count);
    v.field("speed", speed);
    v.field("label", label);
    v.field("color", color);
    v.field("target", target);
    v.field("marker", marker);
    v.field("slots", slots);
    v.field("links", links);
    v.field("grid", grid);
  }
  // The suffix is what proves the remapping: the template's Slot0 has the same name as the copy's,
  // so only isChildOf tells whether target already points into this object's own subtree.
  void awake() override {
    calls.push_back("awake " + gameObject().name() + " target=" + (target ? target->name() : "null") +
                    (target && target->isChildOf(gameObject()) ? " (own child)" : ""));
  }
  void onDestroy() override { calls.push_back("destroy " + gameObject().name()); }

  int count = 0;
  float speed = 0;
  std::string label;
  Color color;
  Ref<GameObject> target;
  Ref<Marker> marker;
  std::vector<Ref<GameObject>> slots;
  std::vector<Link> links;
  std::vector<std::vector<int>> grid;
  // Not handed to the visitor, so a copy keeps the initial 0 even though makeTemplate sets 9.
  int notAField = 0;
};

class Unregistered final : public Component {
 public:
  SNACK_COMPONENT(Unregistered)
};

class CopierTest : public ::testing::Test {
 protected:
  CopierTest() : engine(EngineConfig{}) {
    // Copying needs these types in the registry; without the entry the copy would lack the
    // component and an error would be logged.
    engine.registry().add<Holder>();
    engine.registry().add<Marker>();
    engine.log().keepInMemory(true);
    calls.clear();
  }

  // Template (Holder) with children Slot0 (Marker 1) and Slot1, and an Outside object (Marker 2).
  GameObject* makeTemplate(bool active) {
    outside = engine.createObject("Outside");
    outsideMarker = outside->addComponent<Marker>();
    outsideMarker->id = 2;
    GameObject* t = engine.createObject("Template");
    // The flag carries over to a copy, so passing false gives a copy that stays asleep until it is
    // activated.
    t->setActive(active);
    t->setTag("Item");
    t->setLocalPosition({1, 2, 3});
    t->setLocalRotation(45);
    t->setLocalScale({2, 2, 1});
    GameObject* slot0 = engine.createObject("Slot0", t);
    GameObject* slot1 = engine.createObject("Slot1", t);
    slot1->setActive(false);
    auto* m = slot0->addComponent<Marker>();
    m->id = 1;
    auto* h = t->addComponent<Holder>();
    h->count = 5;
    h->speed = 1.5f;
    h->label = "tmpl";
    h->color = {0.5f, 0.25f, 1, 1};
    h->target = slot0;
    h->marker = m;
    // One entry of each kind: a child, an object outside, an inactive child and null. A copy must
    // keep the four positions and change only the first and third.
    h->slots = {slot0, outside, slot1, nullptr};
    // The first link also lists the template root itself in more, which counts as inside the
    // subtree; the second pairs an outside object with an inside marker.
    h->links = {Link{slot1, outsideMarker, {t, outside}}, Link{outside, m, {}}};
    h->grid = {{1, 2}, {3}};
    h->notAField = 9;
    // Drops what the template's own Holder logged while it was built, so the tests see only what
    // follows.
    calls.clear();
    return t;
  }

  Engine engine;
  GameObject* outside = nullptr;
  Marker* outsideMarker = nullptr;
};

TEST_F(CopierTest, CopiesStructureAndFieldsDetached) {
  GameObject* t = makeTemplate(true);
  t->getComponent<Holder>()->setEnabled(false);
  // ObjectCopier alone returns a tree that the caller owns and that belongs to no scene, so
  // nothing in it wakes; instantiate is what brings a copy to life.
  std::unique_ptr<GameObject> copy = ObjectCopier::copy(*t);
  EXPECT_EQ(copy->name(), "Template");
  EXPECT_EQ(copy->tag(), "Item");
  EXPECT_EQ(copy->localPosition(), (Vec3{1, 2, 3}));
  EXPECT_FLOAT_EQ(copy->localRotation(), 45);
  EXPECT_EQ(copy->localScale(), (Vec3{2, 2, 1}));
  EXPECT_FALSE(copy->activeInHierarchy());  // detached
  EXPECT_EQ(copy->scene(), nullptr);
  ASSERT_EQ(copy->childCount(), 2u);
  EXPECT_TRUE(copy->child(0)->activeSelf());
  EXPECT_FALSE(copy->child(1)->activeSelf());
  auto* h = copy->getComponent<Holder>();
  ASSERT_TRUE(h);
  EXPECT_FALSE(h->enabled());
  EXPECT_EQ(h->count, 5);
  EXPECT_FLOAT_EQ(h->speed, 1.5f);
  EXPECT_EQ(h->label, "tmpl");
  EXPECT_EQ(h->color, (Color{0.5f, 0.25f, 1, 1}));
  EXPECT_EQ(h->grid, (std::vector<std::vector<int>>{{1, 2}, {3}}));
  EXPECT_EQ(h->notAField, 0);  // only declared fields are copied
  EXPECT_EQ(copy->child(0)->getComponent<Marker>()->id, 1);
  EXPECT_TRUE(calls.empty());
}

// Fields spelt as words in scene files reach the visitor as temporaries; a copy still gets them.
TEST_F(CopierTest, CopiesFieldsTheComponentHandsOverAsTemporaries) {
  GameObject* bubble = engine.createObject("Bubble");
  bubble->addComponent<Canvas>()->renderMode = Canvas::RenderMode::WorldSpace;
  auto* bar = bubble->addComponent<Image>();
  bar->fillMethod = FillMethod::Horizontal;
  std::unique_ptr<GameObject> copy = ObjectCopier::copy(*bubble);
  EXPECT_EQ(copy->getComponent<Canvas>()->renderMode, Canvas::RenderMode::WorldSpace);
  EXPECT_EQ(copy->getComponent<Image>()->fillMethod, FillMethod::Horizontal);
}

// Handles into the copied subtree go to the copy; handles out of it keep their target; lists and
// structs of handles are remapped element by element.
TEST_F(CopierTest, RemapsInsideAndKeepsOutside) {
  GameObject* t = makeTemplate(true);
  GameObject* c = engine.instantiate(*t);
  GameObject* slot0 = c->findChild("Slot0");
  GameObject* slot1 = c->findChild("Slot1");
  auto* h = c->getComponent<Holder>();
  EXPECT_EQ(h->target.get(), slot0);
  EXPECT_EQ(h->marker.get(), slot0->getComponent<Marker>());
  ASSERT_EQ(h->slots.size(), 4u);
  EXPECT_EQ(h->slots[0].get(), slot0);
  EXPECT_EQ(h->slots[1].get(), outside);
  EXPECT_EQ(h->slots[2].get(), slot1);
  EXPECT_FALSE(h->slots[3]);
  ASSERT_EQ(h->links.size(), 2u);
  EXPECT_EQ(h->links[0].object.get(), slot1);
  EXPECT_EQ(h->links[0].marker.get(), outsideMarker);
  // The handle to the root t has become c, while the outside one is kept.
  EXPECT_EQ(h->links[0].more, (std::vector<Ref<GameObject>>{c, outside}));
  EXPECT_EQ(h->links[1].object.get(), outside);
  EXPECT_EQ(h->links[1].marker.get(), slot0->getComponent<Marker>());
  // The original is untouched.
  EXPECT_EQ(t->getComponent<Holder>()->target.get(), t->findChild("Slot0"));
  // Awake of an active copy runs on instantiate, with the references already remapped.
  EXPECT_EQ(calls, (std::vector<std::string>{"awake Template target=Slot0 (own child)"}));
}

TEST_F(CopierTest, CopyOfAnInactiveTemplateAwakesAtFirstActivation) {
  GameObject* t = makeTemplate(false);
  GameObject* c = engine.instantiate(*t);
  EXPECT_FALSE(c->activeSelf());
  EXPECT_TRUE(calls.empty());
  c->setActive(true);
  EXPECT_EQ(calls, (std::vector<std::string>{"awake Template target=Slot0 (own child)"}));
  c->setActive(false);
  c->setActive(true);
  EXPECT_EQ(calls.size(), 1u);  // awake once
}

TEST_F(CopierTest, CopyOfACopyRemapsToTheNewestCopy) {
  GameObject* t = makeTemplate(false);
  GameObject* first = engine.instantiate(*t);
  // The source is now the first copy, whose handles already point into itself, so they must move
  // on to the second copy and neither stay with the first nor fall back to the template.
  GameObject* second = engine.instantiate(*first);
  auto* h = second->getComponent<Holder>();
  EXPECT_EQ(h->target.get(), second->findChild("Slot0"));
  EXPECT_EQ(h->slots[1].get(), outside);
  EXPECT_EQ(h->links[0].more[0].get(), second);
  EXPECT_NE(second, first);
}

TEST_F(CopierTest, CopyUnderAParentAndReferenceToAncestorStaysOutside) {
  GameObject* t = makeTemplate(true);
  // A reference from a child to the template's parent points outside the copied subtree.
  GameObject* parent = engine.createObject("Parent");
  t->setParent(parent);
  t->getComponent<Holder>()->target = parent;
  GameObject* seat = engine.createObject("Seat");
  GameObject* c = engine.instantiate(*t->findChild("Slot0"), seat);
  EXPECT_EQ(c->parent(), seat);
  EXPECT_TRUE(c->activeInHierarchy());
  GameObject* whole = engine.instantiate(*t, seat);
  // The copy hangs under seat, but target still names Parent: the new parent does not take the
  // place of the old one.
  EXPECT_EQ(whole->getComponent<Holder>()->target.get(), parent);
}

TEST_F(CopierTest, UnregisteredComponentIsLeftOutWithAnError) {
  GameObject* o = engine.createObject("Odd");
  o->addComponent<Unregistered>();
  o->addComponent<Marker>()->id = 3;
  GameObject* c = engine.instantiate(*o);
  // One component is left of two: the unknown type is skipped and the Marker added after it is
  // still copied.
  EXPECT_EQ(c->components().size(), 1u);
  EXPECT_EQ(c->getComponent<Marker>()->id, 3);
  // Calling back() on an empty list is undefined, so the test stops here if nothing was logged.
  ASSERT_FALSE(engine.log().lines().empty());
  EXPECT_NE(engine.log().lines().back().find("ERROR: instantiate: component type 'Unregistered'"), std::string::npos);
}

}  // namespace
