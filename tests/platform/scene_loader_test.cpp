// Scene files, prefabs, references, assets metadata and project settings.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/scene/assets.h"
#include "platform/scene/data_file.h"
#include "platform/core/component_registry.h"
#include "platform/engine/engine.h"
#include "platform/scene/field_dump.h"
#include "platform/core/game_object.h"
#include "platform/scene/project_settings.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_loader.h"
#include "platform/draw/camera.h"
#include "platform/draw/screen.h"
#include "tests/support/project.h"

using namespace snack;

namespace {

// Checks how JSON text becomes live objects, and how sprites, sounds, colours and project settings
// are read. The loader tests register their own components, feed scene text or in-memory prefabs
// to a loader bound to an engine, and look at the built objects or at the error text. Building and
// activating are separate: a built tree is detached and silent until it is adopted into a scene,
// and that is when awake and enable calls land in the shared list, which the fixture empties
// before each test. Tables of bad input state where each message must point and what it must say.
std::vector<std::string> calls;  // life-cycle calls of every probe, in order

// A plain struct with its own fields(), used to test lists of structs, including references and
// key checks inside them.
struct Binding {
  Ref<GameObject> target;
  std::string method;
  int arg = 0;
  void fields(FieldVisitor& v) {
    v.field("target", target);
    v.field("method", method);
    v.field("arg", arg);
  }
};

// A second component type, so that references can name a component rather than an object. It
// records no life-cycle calls.
class Marker final : public Component {
 public:
  SNACK_COMPONENT(Marker)
  void fields(FieldVisitor& v) override { v.field("id", id); }
  int id = 0;
};

// Has a field of each kind the tests load. A key in the JSON is matched against the names given in
// fields(), so a member left out there could not be loaded or dumped.
class Probe final : public Component {
 public:
  SNACK_COMPONENT(Probe)
  void fields(FieldVisitor& v) override {
    v.field("count", count);
    v.field("speed", speed);
    v.field("flag", flag);
    v.field("label", label);
    v.field("offset", offset);
    v.field("point", point);
    v.field("color", color);
    v.field("sprite", sprite);
    v.field("target", target);
    v.field("marker", marker);
    v.field("slots", slots);
    v.field("numbers", numbers);
    v.field("bindings", bindings);
  }
  void awake() override {
    // Writes the target's name into the record, which shows whether references were already set
    // when awake ran.
    calls.push_back("awake " + gameObject().name() + " target=" + (target ? target->name() : "null"));
  }
  void onEnable() override { calls.push_back("enable " + gameObject().name()); }

  int count = 0;
  float speed = 1;
  bool flag = false;
  std::string label;
  Vec2 offset;
  Vec3 point;
  Color color;
  // Not owned: a plain pointer to an asset kept by the engine's Assets.
  const SpriteAsset* sprite = nullptr;
  Ref<GameObject> target;
  Ref<Marker> marker;
  std::vector<Ref<GameObject>> slots;
  std::vector<int> numbers;
  std::vector<Binding> bindings;
};

// A component that cannot work without its page.
class Pager final : public Component {
 public:
  SNACK_COMPONENT(Pager)
  void fields(FieldVisitor& v) override {
    // Unlike a plain field, a required one makes the load fail when it is missing or null; spare
    // may be either.
    v.requiredField("page", page);
    v.field("spare", spare);
  }
  Ref<GameObject> page;
  Ref<GameObject> spare;
};

class SceneLoaderTest : public ::testing::Test {
 protected:
  // config() is static because it is called before any member exists.
  SceneLoaderTest() : engine(config()), loader(engine) {
    // The loader finds component types by their registered names, so this must come before the
    // first text that uses them.
    engine.registry().add<Probe>();
    engine.registry().add<Marker>();
    engine.registry().add<Pager>();
    // The list is global and would otherwise carry calls over from the test before.
    calls.clear();
  }
  static EngineConfig config() {
    EngineConfig c;
    c.assetDir = SNACK_SOURCE_DIR "/assets";
    return c;
  }
  void prefab(const std::string& file, const std::string& text) {
    // Files the text under the same path the loader works out for a prefab name, so no file on
    // disk is needed.
    loader.addSource(engine.assets().prefabPath(file), text);
  }
  // Builds the scene text into the active scene; fails the test with the loader's message.
  bool load(const std::string& text) {
    SceneError e;
    const bool ok = loader.loadText(engine.activeScene(), text, "t.json", &e);
    // Reports the message without stopping the test; callers wrap load() in ASSERT_TRUE to stop.
    if (!ok) ADD_FAILURE() << e.text();
    return ok;
  }
  // Builds without adopting, so the active scene is untouched and no awake runs; the tree is
  // dropped on return. Gives the error text, or "(loaded)" when the text was accepted.
  std::string loadError(const std::string& text) {
    SceneError e;
    SceneLoader::Roots roots;
    if (loader.buildText(text, "t.json", roots, &e)) return "(loaded)";
    // A failed build must not hand back a partial tree.
    EXPECT_TRUE(roots.empty());
    return e.text();
  }

  // Must stay declared before the loader, which is constructed from it and destroyed first.
  Engine engine;
  SceneLoader loader;
};

TEST_F(SceneLoaderTest, BuildsObjectsTransformsAndEveryFieldKind) {
  ASSERT_TRUE(load(R"({"objects": [
    {"name": "A", "tag": "Player", "position": [1, 2], "rotation": 30, "scale": [2, 3],
     "components": [{"type": "Probe", "count": 7, "speed": 2.5, "flag": true, "label": "hi",
                     "offset": [1, -1], "point": [1, 2, 3], "color": "#FF000080",
                     "sprite": "coins/coin_glow.svg", "numbers": [1, 2, 3]}],
     "children": [{"name": "B", "active": false, "position": [0, 1, 5], "scale": 0.5}]}
  ]})"));
  GameObject* a = engine.find("A");
  ASSERT_TRUE(a);
  EXPECT_EQ(a->tag(), "Player");
  // Two numbers set x and y and leave z at 0; B below gives all three.
  EXPECT_EQ(a->localPosition(), (Vec3{1, 2, 0}));
  EXPECT_FLOAT_EQ(a->localRotation(), 30);
  EXPECT_EQ(a->localScale(), (Vec3{2, 3, 1}));
  auto* p = a->getComponent<Probe>();
  ASSERT_TRUE(p);
  EXPECT_EQ(p->count, 7);
  EXPECT_FLOAT_EQ(p->speed, 2.5f);
  EXPECT_TRUE(p->flag);
  EXPECT_EQ(p->label, "hi");
  EXPECT_EQ(p->offset, (Vec2{1, -1}));
  EXPECT_EQ(p->point, (Vec3{1, 2, 3}));
  EXPECT_FLOAT_EQ(p->color.r, 1);
  // The last two hex digits are alpha: 0x80 is 128 of 255.
  EXPECT_NEAR(p->color.a, 128 / 255.0f, 1e-6);
  ASSERT_TRUE(p->sprite);
  // Comes from the real art file in the assets folder, so changing that drawing's size changes
  // this number.
  EXPECT_FLOAT_EQ(p->sprite->width, 60);
  EXPECT_EQ(p->numbers, (std::vector<int>{1, 2, 3}));
  GameObject* b = a->findChild("B");
  ASSERT_TRUE(b);
  EXPECT_FALSE(b->activeSelf());
  // A single number scales x and y alike and leaves z at 1.
  EXPECT_EQ(b->localScale(), (Vec3{0.5f, 0.5f, 1}));
  EXPECT_EQ(b->localPosition(), (Vec3{0, 1, 5}));
}

// References are resolved after the whole tree is built, so they may point forward, and awake
// (which runs only after resolution) sees them set.
TEST_F(SceneLoaderTest, ForwardReferencesAreResolvedBeforeAwake) {
  ASSERT_TRUE(load(R"({"objects": [
    {"name": "First", "components": [{"type": "Probe", "target": "@Last/Child",
                                      "marker": "@Last/Child", "slots": ["@Last", "@./Own", null]}],
     "children": [{"name": "Own"}]},
    {"name": "Last", "children": [{"name": "Child", "components": [{"type": "Marker", "id": 4}]}]}
  ]})"));
  auto* p = engine.find("First")->getComponent<Probe>();
  EXPECT_EQ(p->target.get(), engine.find("Last/Child"));
  // The same path string as target, but the field is a Marker reference, so the loader picks the
  // component of that type from the object.
  ASSERT_TRUE(p->marker);
  EXPECT_EQ(p->marker->id, 4);
  ASSERT_EQ(p->slots.size(), 3u);
  EXPECT_EQ(p->slots[0].get(), engine.find("Last"));
  EXPECT_EQ(p->slots[1].get(), engine.find("First/Own"));
  // A null in a list keeps its place as an empty reference, which is why the size is 3 and not 2.
  EXPECT_FALSE(p->slots[2]);
  EXPECT_EQ(calls, (std::vector<std::string>{"awake First target=Child", "enable First"}));
}

// M carries a Probe and a Marker, and the part after the colon says which component is meant.
// "@../M" climbs from Nested to Holder and goes down again to its sibling.
TEST_F(SceneLoaderTest, ComponentReferenceMayNameItsType) {
  ASSERT_TRUE(load(R"({"objects": [
    {"name": "Holder", "components": [{"type": "Probe", "marker": "@Holder/M:Marker",
                                       "bindings": [{"target": "@Other", "method": "Go", "arg": 2}]}],
     "children": [{"name": "M", "components": [{"type": "Probe"}, {"type": "Marker", "id": 9}]},
                  {"name": "Nested", "components": [{"type": "Probe", "target": "@../M"}]}]},
    {"name": "Other"}
  ]})"));
  GameObject* holder = engine.find("Holder");
  auto* p = holder->getComponent<Probe>();
  EXPECT_EQ(p->marker->id, 9);
  ASSERT_EQ(p->bindings.size(), 1u);
  EXPECT_EQ(p->bindings[0].target.get(), engine.find("Other"));
  EXPECT_EQ(p->bindings[0].method, "Go");
  EXPECT_EQ(p->bindings[0].arg, 2);
  auto* nested = holder->findChild("Nested")->getComponent<Probe>();
  EXPECT_EQ(nested->target.get(), holder->findChild("M"));
}

TEST_F(SceneLoaderTest, BuiltTreeIsDetachedAndInactiveUntilAdopted) {
  SceneLoader::Roots roots;
  SceneError e;
  ASSERT_TRUE(loader.buildText(R"({"objects": [{"name": "A", "components": [{"type": "Probe"}]}]})", "t.json",
                               roots, &e))
      << e.text();
  ASSERT_EQ(roots.size(), 1u);
  EXPECT_FALSE(roots[0]->activeInHierarchy());
  EXPECT_TRUE(calls.empty());
  // Takes ownership of the roots; only now does the object become active and get its calls, awake
  // before enable.
  SceneLoader::adoptAndActivate(engine.activeScene(), std::move(roots));
  EXPECT_EQ(calls, (std::vector<std::string>{"awake A target=null", "enable A"}));
}

TEST_F(SceneLoaderTest, PrefabOverridesAndNesting) {
  // The second slot names a child that does not exist, on purpose: an instance loads only if it
  // replaces the whole list. Each of the three seats below does so in another way: with an empty
  // list, a new list, or null.
  prefab("seat.json", R"({"name": "Seat", "tag": "Seat",
    "components": [{"type": "Probe", "count": 1, "label": "seat", "target": "@./Cushion",
                    "slots": ["@./Cushion", "@./NoSuchChild"]}],
    "children": [{"name": "Cushion", "components": [{"type": "Marker", "id": 1}]}]})");
  prefab("row.json", R"({"name": "Row", "children": [
    {"prefab": "seat.json", "name": "Seat0", "components": {"Probe": {"slots": []}}},
    {"prefab": "seat.json", "name": "Seat1", "position": [2, 0],
     "components": {"Probe": {"count": 2, "slots": ["@./Cushion"]}}}]})");
  // Overrides reach through two levels of prefab: the scene changes the cushion of a seat that
  // row.json takes from seat.json. Keys in "children" and "components" pick existing parts by name
  // or type, while "addChildren" and "addComponents" append new ones.
  ASSERT_TRUE(load(R"({"objects": [
    {"prefab": "row.json", "name": "Seats", "position": [0, 1.5],
     "children": {"Seat1": {"children": {"Cushion": {"active": false, "components": {"Marker": {"id": 7}}}}},
                  "Seat0": {"tag": "First"}},
     "addChildren": [{"prefab": "seat.json", "name": "Seat2", "components": {"Probe": {"slots": null}}}],
     "addComponents": [{"type": "Marker", "id": 3}]}
  ]})"));
  GameObject* seats = engine.find("Seats");
  ASSERT_TRUE(seats);
  EXPECT_EQ(seats->localPosition(), (Vec3{0, 1.5f, 0}));
  EXPECT_EQ(seats->getComponent<Marker>()->id, 3);
  // Two seats from row.json and the one added by the scene.
  ASSERT_EQ(seats->childCount(), 3u);
  GameObject* seat0 = seats->findChild("Seat0");
  GameObject* seat1 = seats->findChild("Seat1");
  // The scene replaces the tag the prefab gave; Seat1 keeps it.
  EXPECT_EQ(seat0->tag(), "First");
  EXPECT_EQ(seat1->tag(), "Seat");
  EXPECT_EQ(seat1->localPosition(), (Vec3{2, 0, 0}));
  auto* p0 = seat0->getComponent<Probe>();
  auto* p1 = seat1->getComponent<Probe>();
  EXPECT_EQ(p0->count, 1);
  EXPECT_EQ(p1->count, 2);
  EXPECT_EQ(p1->label, "seat");  // fields not overridden keep the prefab's values
  // Each instance's relative references point into that instance.
  EXPECT_EQ(p0->target.get(), seat0->findChild("Cushion"));
  EXPECT_EQ(p1->target.get(), seat1->findChild("Cushion"));
  // An overridden list replaces the prefab's (whose "@./NoSuchChild" is then never resolved).
  EXPECT_TRUE(p0->slots.empty());
  ASSERT_EQ(p1->slots.size(), 1u);
  EXPECT_EQ(p1->slots[0].get(), seat1->findChild("Cushion"));
  GameObject* cushion1 = seat1->findChild("Cushion");
  EXPECT_FALSE(cushion1->activeSelf());
  EXPECT_EQ(cushion1->getComponent<Marker>()->id, 7);
  // The other instance still has the prefab's value, so an override changes one instance and not
  // the shared prefab.
  EXPECT_EQ(seat0->findChild("Cushion")->getComponent<Marker>()->id, 1);
  EXPECT_TRUE(seats->findChild("Seat2"));
}

TEST_F(SceneLoaderTest, BuildPrefabAlone) {
  prefab("cup.json", R"({"name": "Cup", "children": [{"name": "ColaLayer", "active": false}]})");
  SceneError e;
  // The caller owns the result, which belongs to no scene.
  std::unique_ptr<GameObject> cup = loader.buildPrefab("cup.json", &e);
  ASSERT_TRUE(cup) << e.text();
  EXPECT_EQ(cup->name(), "Cup");
  EXPECT_TRUE(cup->findChild("ColaLayer"));
  // A prefab that cannot be found gives a null pointer and fills in the error.
  EXPECT_FALSE(loader.buildPrefab("none.json", &e));
  EXPECT_NE(e.text().find("none.json"), std::string::npos) << e.text();
}

// Covers reading from disk, which the other tests replace with text in memory. Loading the missing
// file must name both the path and the reason.
TEST_F(SceneLoaderTest, LoadsAFixtureFileFromDisk) {
  SceneError e;
  ASSERT_TRUE(loader.loadFile(engine.activeScene(), SNACK_SOURCE_DIR "/tests/fixtures/loader_small.json", &e))
      << e.text();
  GameObject* root = engine.find("Fixture");
  ASSERT_TRUE(root);
  EXPECT_EQ(root->getComponent<Probe>()->target.get(), engine.find("Fixture/Child"));
  EXPECT_FALSE(loader.loadFile(engine.activeScene(), SNACK_SOURCE_DIR "/tests/fixtures/missing.json", &e));
  EXPECT_NE(e.text().find("missing.json"), std::string::npos);
  EXPECT_NE(e.text().find("cannot open"), std::string::npos);
}

// Each bad input gives one message that names the file, the JSON location and the fault.
TEST_F(SceneLoaderTest, ErrorsNameFileLocationAndFault) {
  prefab("bad_field.json", R"({"name": "P", "children": [{"name": "C", "components": [{"type": "Probe", "count": "x"}]}]})");
  // The two prefabs include each other. The scene enters through loop_a, so the repeat is met
  // inside loop_b, and that is the file the message has to name.
  prefab("loop_a.json", R"({"prefab": "loop_b.json"})");
  prefab("loop_b.json", R"({"name": "B", "children": [{"prefab": "loop_a.json"}]})");
  // Has one child and one component, so that overrides can aim at a child or component it lacks.
  prefab("plain.json", R"({"name": "Plain", "children": [{"name": "Kid"}], "components": [{"type": "Marker"}]})");
  // "@." refers to the object itself, so this prefab loads as it stands and only the null override
  // in the table breaks it.
  prefab("pager.json", R"({"name": "Pager", "components": [{"type": "Pager", "page": "@."}]})");
  // A mistake inside a prefab is reported against the prefab's own path, followed by the place
  // that included it.
  const std::string prefabFile = engine.assets().prefabPath("bad_field.json");
  struct Case {
    const char* why;
    const char* json;
    std::string file, location, fault;
  };
  const Case cases[] = {
      {"malformed JSON", "{\"objects\": [\n  {\"name\": \"A\",}\n]}", "t.json", "line 2, column 16", "malformed JSON"},
      {"top level", R"({"objects": {}})", "t.json", "objects", "expected an array of objects"},
      {"missing objects", R"({"object": []})", "t.json", "object", "unknown key 'object'"},
      {"object not an object", R"({"objects": [3]})", "t.json", "objects[0]", "got number 3"},
      {"missing name", R"({"objects": [{"tag": "x"}]})", "t.json", "objects[0]", "missing \"name\""},
      {"typo in object key", R"({"objects": [{"name": "A", "compnents": []}]})", "t.json", "objects[0].compnents",
       "unknown key 'compnents'"},
      {"slash in name", R"({"objects": [{"name": "A/B"}]})", "t.json", "objects[0].name", "may not contain '/'"},
      {"bad position", R"({"objects": [{"name": "A", "position": [1]}]})", "t.json", "objects[0].position",
       "expected [x, y] or [x, y, z]"},
      {"unknown component", R"({"objects": [{"name": "A"}, {"name": "B", "components": [{"type": "Nope"}]}]})",
       "t.json", "objects[1].components[0].type", "unknown component type 'Nope'"},
      {"unknown field", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "cuont": 1}]}]})", "t.json",
       "objects[0].components[0].cuont", "unknown field 'cuont' of Probe"},
      {"int as string", R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Marker"}, {"type": "Probe", "count": "3"}]}]}]})",
       "t.json", "objects[0].children[0].components[1].count", "expected an integer, got string \"3\""},
      {"fractional int", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "count": 2.5}]}]})",
       "t.json", "objects[0].components[0].count", "expected an integer"},
      {"int beyond 32 bits in exponent form", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "count": 1e18}]}]})",
       "t.json", "objects[0].components[0].count", "integer out of range: 1e+18"},
      {"required reference missing", R"({"objects": [{"name": "A", "components": [{"type": "Pager", "spare": "@A"}]}]})",
       "t.json", "objects[0].components[0].page", "the required reference 'page' of Pager is missing"},
      {"required reference null", R"({"objects": [{"name": "A", "components": [{"type": "Pager", "page": null}]}]})",
       "t.json", "objects[0].components[0].page", "the required reference 'page' of Pager may not be null"},
      {"required reference null in an override", R"({"objects": [{"name": "A"}, {"prefab": "pager.json", "components": {"Pager": {"page": null}}}]})",
       "t.json", "objects[1].components.Pager.page", "the required reference 'page' of Pager may not be null"},
      {"bool as number", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "flag": 1}]}]})", "t.json",
       "objects[0].components[0].flag", "expected true or false"},
      {"bad colour", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "color": "#12"}]}]})", "t.json",
       "objects[0].components[0].color", "expected a colour"},
      {"colour out of range", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "color": [255, 0, 0]}]}]})",
       "t.json", "objects[0].components[0].color[0]", "0 to 1"},
      {"missing art", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "sprite": "no/such.svg"}]}]})",
       "t.json", "objects[0].components[0].sprite", "no/such.svg' not found"},
      {"list element", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "numbers": [1, "two"]}]}]})",
       "t.json", "objects[0].components[0].numbers[1]", "expected an integer"},
      {"struct field typo", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "bindings": [{"methd": "x"}]}]}]})",
       "t.json", "objects[0].components[0].bindings[0].methd", "unknown field 'methd'"},
      {"reference without @", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "target": "A"}]}]})",
       "t.json", "objects[0].components[0].target", "expected a reference"},
      {"unknown root", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "target": "@Missing"}]}]})",
       "t.json", "objects[0].components[0].target", "no root object named 'Missing'"},
      {"unknown child", R"({"objects": [{"name": "A", "children": [{"name": "B"}], "components": [{"type": "Probe", "slots": ["@A/B/C"]}]}]})",
       "t.json", "objects[0].components[0].slots[0]", "'A/B' has no child 'C'"},
      {"above the root", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "target": "@../X"}]}]})",
       "t.json", "objects[0].components[0].target", "'..' goes above the root object 'A'"},
      {"no component of the type", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "marker": "@A"}]}]})",
       "t.json", "objects[0].components[0].marker", "has no component of the field's type"},
      {"named type missing", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "marker": "@A:Marker"}]}]})",
       "t.json", "objects[0].components[0].marker", "has no Marker component"},
      {"named type of another kind", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "marker": "@A:Probe"}]}]})",
       "t.json", "objects[0].components[0].marker", "Probe on 'A' is not of the field's type"},
      {"object ref naming a type", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "target": "@A:Probe"}]}]})",
       "t.json", "objects[0].components[0].target", "names no component type"},
      {"missing prefab", R"({"objects": [{"name": "A"}, {"prefab": "gone.json"}]})", "t.json", "objects[1].prefab",
       "cannot open prefab file"},
      {"fault inside a prefab", R"({"objects": [{"name": "A"}, {"prefab": "bad_field.json"}]})", prefabFile,
       "children[0].components[0].count", "included from t.json objects[1]"},
      {"include cycle", R"({"objects": [{"prefab": "loop_a.json"}]})", engine.assets().prefabPath("loop_b.json"),
       "children[0].prefab", "prefab include cycle"},
      {"override of a missing child", R"({"objects": [{"prefab": "plain.json", "children": {"Kidd": {}}}]})", "t.json",
       "objects[0].children.Kidd", "has no child 'Kidd' (its children: Kid)"},
      {"override of a missing component", R"({"objects": [{"prefab": "plain.json", "components": {"Probe": {}}}]})",
       "t.json", "objects[0].components.Probe", "has no Probe component to override"},
      {"components as array on a prefab", R"({"objects": [{"prefab": "plain.json", "components": []}]})", "t.json",
       "objects[0].components", "add new components with \"addComponents\""},
      {"unknown field in an override", R"({"objects": [{"prefab": "plain.json", "components": {"Marker": {"idd": 1}}}]})",
       "t.json", "objects[0].components.Marker.idd", "unknown field 'idd' of Marker"},
  };
  for (const Case& c : cases) {
    const std::string text = loadError(c.json);
    // rfind with position 0 can match only at the start, so this is a starts-with test.
    EXPECT_EQ(text.rfind(c.file + ": ", 0), 0u) << c.why << ": " << text;
    // The colons on both sides make the whole location match: "objects[0]" does not pass for
    // "objects[0].name".
    EXPECT_NE(text.find(": " + c.location + ": "), std::string::npos) << c.why << ": " << text;
    EXPECT_NE(text.find(c.fault), std::string::npos) << c.why << ": " << text;
  }
  // None of the failed builds may leave an object in the scene or wake a component.
  EXPECT_EQ(engine.activeScene().rootCount(), 0u);
  EXPECT_TRUE(calls.empty());
}

// A required reference is checked once the whole load is built: a prefab may leave it to the
// scene that includes it.
TEST_F(SceneLoaderTest, ARequiredReferenceMayComeFromAnOverride) {
  // The prefab has no page, which alone would be refused; the override supplies one that lives in
  // the scene.
  prefab("bare_pager.json", R"({"name": "Pager", "components": [{"type": "Pager"}]})");
  ASSERT_TRUE(load(R"({"objects": [{"name": "Page"},
    {"prefab": "bare_pager.json", "components": {"Pager": {"page": "@Page"}}}]})"));
  EXPECT_EQ(engine.find("Pager")->getComponent<Pager>()->page.get(), engine.find("Page"));
}

// Puts inner between depth copies of open and as many of close, to make deeply nested text. Depth
// 0 gives just inner.
std::string nested(const std::string& open, const std::string& inner, const std::string& close, int depth) {
  std::string out;
  for (int i = 0; i < depth; ++i) out += open;
  out += inner;
  for (int i = 0; i < depth; ++i) out += close;
  return out;
}

// Data that used to crash the program (a Box2D assertion, a stack overflow, an exception without
// a place) or exhaust its memory is a load error in the loader's usual form.
TEST_F(SceneLoaderTest, DataBeyondTheLimitsIsALoadError) {
  // A chain of prefabs, each two objects deep and legal on its own, 80 objects deep in all.
  for (int i = 0; i < 40; ++i)
    prefab("deep" + std::to_string(i) + ".json",
           "{\"name\": \"D\", \"children\": [{\"name\": \"E\", \"children\": [{\"prefab\": \"deep" +
               std::to_string(i + 1) + ".json\"}]}]}");
  // Ends the chain: deep0 to deep39 each add two levels, so this leaf is far below the limit of
  // 64, while no single file nests deeply.
  prefab("deep40.json", "{\"name\": \"Leaf\"}");
  // 151 objects: W and 150 children.
  prefab("wide.json", "{\"name\": \"W\", \"children\": [" + nested("", "", "", 0) + [] {
    std::string kids;
    for (int i = 0; i < 150; ++i) kids += std::string(i ? "," : "") + "{\"name\": \"K\"}";
    return kids;
  }() + "]}");
  // Includes that prefab 150 times: 150 * 151 + 1 = 22651 objects, above the limit of 20000, from
  // two small files.
  prefab("wider.json", [] {
    std::string kids;
    for (int i = 0; i < 150; ++i) kids += std::string(i ? "," : "") + "{\"prefab\": \"wide.json\"}";
    return "{\"name\": \"X\", \"children\": [" + kids + "]}";
  }());
  struct Case {
    const char* why;
    std::string json;
    std::string location, fault;
  };
  // The common start of the Probe cases, left open; each case adds its field and the closing
  // brackets.
  const std::string probe = R"({"objects": [{"name": "A", "components": [{"type": "Probe", )";
  // 1e39 and -4e38 are valid doubles but beyond float, whose largest value is about 3.4e38,
  // whereas 1e400 does not fit a double and is refused while parsing, with a line and column. In
  // the comment case the outer object is level 1 and the brackets start at column 23, so the
  // hundredth, at column 122, opens level 101.
  const Case cases[] = {
      {"a scale beyond float range", R"({"objects": [{"name": "A", "scale": 1e39}]})", "objects[0].scale",
       "number out of range: 1e+39"},
      {"a position beyond float range", R"({"objects": [{"name": "A", "position": [0, -4e38]}]})",
       "objects[0].position[1]", "number out of range"},
      {"a size beyond float range", R"({"objects": [{"name": "A", "components": [{"type": "BoxCollider", "size": [1e300, 1]}]}]})",
       "objects[0].components[0].size[0]", "number out of range"},
      {"a float field beyond float range", probe + R"("speed": -1e39}]}]})", "objects[0].components[0].speed",
       "number out of range"},
      {"a number beyond a double", "{\"objects\": [\n  {\"name\": \"A\", \"rotation\": 1e400}]}", "line 2, column 29",
       "number 1e400 is out of range"},
      {"children nested 50,000 deep",
       "{\"objects\": [" + nested("{\"name\": \"N\", \"children\": [", "", "]}", 50000) + "]}", "line 1, column ",
       "nesting deeper than 100 levels"},
      {"arrays nested 100,000 deep in a comment",
       "{\"objects\": [], \"//\": " + nested("[", "", "]", 100000) + "}", "line 1, column 122",
       "nesting deeper than 100 levels"},
      {"objects nested too deep through prefabs", R"({"objects": [{"prefab": "deep0.json"}]})", "(root)",
       "objects nested deeper than 64 levels"},
      {"prefabs that multiply into too many objects", R"({"objects": [{"prefab": "wider.json"}]})", "children[",
       "more than 20000 objects in one load"},
      {"a prefab path climbing to a device", R"({"objects": [{"prefab": "../../../../../../../../dev/zero"}]})",
       "objects[0].prefab", "a prefab path stays below prefabs/"},
  };
  for (const Case& c : cases) {
    const std::string text = loadError(c.json);
    // Only the start of the location is compared, since some cases give just a beginning such as
    // "children[". The text is cut to 300 characters to keep a failure readable.
    EXPECT_NE(text.find(": " + c.location), std::string::npos) << c.why << ": " << text.substr(0, 300);
    EXPECT_NE(text.find(c.fault), std::string::npos) << c.why << ": " << text.substr(0, 300);
  }
  // Brackets inside strings and comments are no nesting; a deep but legal file loads.
  EXPECT_EQ(loadError("{\"objects\": [{\"name\": \"" + std::string(500, '[') + "\"}]} // " + std::string(500, '{')),
            "(loaded)");
}

// A scene or prefab file is read only when it is a regular file of a few MB at most: a device or
// a pipe would never end (or never start), and a huge file would be held in memory whole.
TEST_F(SceneLoaderTest, OnlyRegularFilesOfBoundedSizeAreRead) {
  // The process id keeps test runs that happen at the same time out of each other's folder.
  const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / ("loader_files_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  const std::string fifo = (dir / "pipe.json").string();
  // Opening a pipe for reading normally blocks until a writer appears, so a loader that opened it
  // first would hang here rather than fail.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string loop = (dir / "loop.json").string();
  // The link points at itself, so following it can never reach a file and the system reports
  // ELOOP.
  std::filesystem::create_symlink(loop, loop);
  const std::string big = (dir / "big.json").string();
  {
    // The inner block closes the stream, so all bytes are on disk before the loader looks at the
    // size.
    std::ofstream out(big);
    // The text around the filler is 23 + 2 = 25 bytes, so the file has 4194304 + 25 = 4194329
    // bytes, the number the table expects. It is valid JSON, so size is the only reason to refuse
    // it.
    out << "{\"objects\": [], \"//\": \"" << std::string(DataFile::kMaxSceneBytes, 'x') << "\"}";
  }
  struct Case {
    const char* why;
    std::string path, fault;
  };
  const Case cases[] = {
      {"a device", "/dev/zero", "not a regular file"},
#ifndef __EMSCRIPTEN__  // node's file system, under the wasm build of this test, makes no pipes
      {"a pipe nobody writes", fifo, "not a regular file"},
#endif
      {"a folder", dir.string(), "not a regular file"},
      {"a symbolic link to itself", loop, std::strerror(ELOOP)},  // the C library's own words
      {"a file over the limit", big, "4194329 bytes, larger than the limit of 4 MiB"},
  };
  // Loads straight from disk with loadFile, as text in memory would skip the file checks.
  for (const Case& c : cases) {
    SceneError e;
    EXPECT_FALSE(loader.loadFile(engine.activeScene(), c.path, &e)) << c.why;
    EXPECT_NE(e.text().find(c.path + ": (file): cannot open scene file: " + c.fault), std::string::npos)
        << c.why << ": " << e.text();
  }
  std::filesystem::remove_all(dir);
}

// Every prefix of a valid file, and every value swapped for a value of another JSON type, is
// refused or loaded, never a crash (run under the sanitizer build too).
TEST_F(SceneLoaderTest, MangledInputNeverCrashes) {
  prefab("p.json", R"({"name": "P", "children": [{"name": "K"}], "components": [{"type": "Marker"}]})");
  const std::string good = R"({"objects": [{"name": "A", "position": [1, 2], "components": [{"type": "Probe",
    "count": 1, "target": "@B", "marker": "@B:Marker", "slots": ["@A"], "bindings": [{"target": "@A"}]}]},
    {"prefab": "p.json", "name": "B", "children": {"K": {"active": false}}, "components": {"Marker": {"id": 2}}}]})";
  // If the base text did not load, the mangled ones could all fail for one unrelated reason and
  // show nothing.
  ASSERT_EQ(loadError(good), "(loaded)");
  // Starts with the empty string and stops one character short of the whole text. The results are
  // ignored: returning at all is what counts.
  for (size_t n = 0; n < good.size(); ++n) (void)loadError(good.substr(0, n));
  // Values of each JSON type, and two strings shaped like references: one with nothing after the
  // @, one that climbs above the root.
  const char* swaps[] = {"null", "7", "\"@\"", "[]", "{}", "true", "-1.5", "\"@A/../..\""};
  for (size_t i = 0; i < good.size(); ++i) {
    // A value, list element or key can begin only after one of these characters.
    if (good[i] != ':' && good[i] != '[' && good[i] != ',') continue;
    const size_t from = good.find_first_not_of(' ', i + 1);
    // Cuts at the next separator without regard to nesting, so some swaps leave broken JSON: for
    // "[1, 2]" the part "[1" is replaced, giving "null, 2]". Such text is wanted here too.
    const size_t to = good.find_first_of(",]}", from + 1);
    if (to == std::string::npos) continue;
    for (const char* swap : swaps) (void)loadError(good.substr(0, from) + swap + good.substr(to));
  }
  EXPECT_EQ(engine.activeScene().rootCount(), 0u);
}

TEST_F(SceneLoaderTest, FieldDumpShowsTreeFieldsAndReferences) {
  ASSERT_TRUE(load(R"({"objects": [
    {"name": "A", "components": [{"type": "Probe", "count": 3, "target": "@A/B", "numbers": [1, 2],
                                  "bindings": [{"target": "@A", "method": "Go"}]}],
     "children": [{"name": "B", "active": false}]}]})"));
  const std::string dump = dumpObject(*engine.find("A"));
  EXPECT_NE(dump.find("A tag=Untagged pos=(0, 0, 0)"), std::string::npos) << dump;
  EXPECT_NE(dump.find("  [Probe]\n"), std::string::npos) << dump;
  EXPECT_NE(dump.find("    count: 3\n"), std::string::npos) << dump;
  // References are printed in the form scene files use, as a path from the root.
  EXPECT_NE(dump.find("    target: @A/B\n"), std::string::npos) << dump;
  EXPECT_NE(dump.find("    marker: null\n"), std::string::npos) << dump;
  EXPECT_NE(dump.find("    numbers: [1, 2]\n"), std::string::npos) << dump;
  // The arg was not in the JSON; the dump shows the field's default as well.
  EXPECT_NE(dump.find("    bindings: [{target: @A, method: \"Go\", arg: 0}]\n"), std::string::npos) << dump;
  EXPECT_NE(dump.find("  B (inactive) tag=Untagged"), std::string::npos) << dump;
  // With a single root, the dump of the scene is the dump of that object.
  EXPECT_EQ(dumpScene(engine.activeScene()), dump);
}

// ---- Assets ----

TEST(SvgSize, ReadsTheStartTag) {
  struct Case {
    const char* svg;
    bool ok;
    float w, h;
  };
  // Absolute units become CSS pixels at 96 to the inch, so 72pt and 1in both give 96. A percentage
  // counts as no size and falls back to the viewBox; where only a width is given, the viewBox
  // ratio supplies the height: 100 * 100 / 200 = 50. The last case has no closing bracket.
  const Case cases[] = {
      {R"(<svg xmlns="http://www.w3.org/2000/svg" width="60px" height="30px" viewBox="0 0 6 3">)", true, 60, 30},
      {R"(<?xml version="1.0"?><!-- art --><svg width='120' height='90'>)", true, 120, 90},
      {R"(<svg viewBox="0 0 180 230">)", true, 180, 230},
      {R"(<svg viewBox="0,0,200,100" width="100">)", true, 100, 50},
      {R"(<svg width="100%" height="100%" viewBox="0 0 40 20">)", true, 40, 20},
      {R"(<svg width="72pt" height="1in">)", true, 96, 96},
      {R"(<svg width="100%">)", false, 0, 0},
      {R"(<svgx width="10" height="10">)", false, 0, 0},
      {R"(<svg width="10" height="10")", false, 0, 0},
  };
  for (const Case& c : cases) {
    float w = 0, h = 0;
    std::string error;
    EXPECT_EQ(parseSvgSize(c.svg, w, h, &error), c.ok) << c.svg << " " << error;
    // Sizes are compared only for accepted input; after a refusal their values are not checked.
    if (c.ok) {
      EXPECT_FLOAT_EQ(w, c.w) << c.svg;
      EXPECT_FLOAT_EQ(h, c.h) << c.svg;
    }
  }
}

TEST(AssetsTest, SpritesAndClipsAreCachedAndErrorsNameTheFile) {
  const std::filesystem::path root = std::filesystem::temp_directory_path() / "snack_assets_test";
  // Clears what an earlier run may have left, such as one stopped before its cleanup.
  std::filesystem::remove_all(root);
  std::filesystem::create_directories(root / "art");
  std::filesystem::create_directories(root / "sounds");
  // The temporary stream closes at the end of the statement, so the file is complete before Assets
  // reads it.
  std::ofstream(root / "art/box.svg") << R"(<svg xmlns="http://www.w3.org/2000/svg" width="150" height="50"></svg>)";
  std::ofstream(root / "art/nosize.svg") << R"(<svg xmlns="http://www.w3.org/2000/svg"></svg>)";
  std::ofstream(root / "art/huge.svg") << R"(<svg xmlns="http://www.w3.org/2000/svg" width="100000000" height="10"></svg>)";
  // Four bytes are no playable sound, yet clip() accepts the file below, so a broken one is not
  // noticed at that point.
  std::ofstream(root / "sounds/click.wav") << "RIFF";
  Assets assets(root.string(), ProjectSettings().design().pixelsPerUnit);
  std::string error;
  const SpriteAsset* box = assets.sprite("box.svg", &error);
  ASSERT_TRUE(box) << error;
  // The same pointer, not just an equal sprite: the second call returns the cached one.
  EXPECT_EQ(assets.sprite("box.svg", &error), box);
  // 150 px at the default 100 pixels per unit; the height of 50 px gives 0.5.
  EXPECT_FLOAT_EQ(box->worldSize().x, 1.5f);
  EXPECT_FLOAT_EQ(box->worldSize().y, 0.5f);
  EXPECT_EQ(assets.artPath(*box), root.string() + "/art/box.svg");
  EXPECT_FALSE(assets.sprite("nosize.svg", &error));
  EXPECT_NE(error.find("nosize.svg"), std::string::npos) << error;
  EXPECT_NE(error.find("no usable size"), std::string::npos) << error;
  EXPECT_FALSE(assets.sprite("gone.svg", &error));
  EXPECT_NE(error.find(root.string() + "/art/gone.svg' not found"), std::string::npos) << error;
  // The back end would rasterize it at that size.
  EXPECT_FALSE(assets.sprite("huge.svg", &error));
  EXPECT_NE(error.find("huge.svg' declares 100000000.000000 x 10.000000 px, larger than the limit of 6144 px"),
            std::string::npos)
      << error;
  const AudioClip* click = assets.clip("click.wav", &error);
  ASSERT_TRUE(click) << error;
  EXPECT_EQ(assets.clip("click.wav", &error), click);
  EXPECT_EQ(assets.soundPath(*click), root.string() + "/sounds/click.wav");
  EXPECT_FALSE(assets.clip("gone.wav", &error));
  EXPECT_NE(error.find("gone.wav"), std::string::npos) << error;
  // This file does not exist either, but the message is about the extension, so the name is judged
  // before the disk is asked.
  EXPECT_FALSE(assets.clip("click.mp3", &error));
  EXPECT_NE(error.find("not a .wav or .ogg"), std::string::npos) << error;
  std::filesystem::remove_all(root);
}

TEST(ColorParse, HexForms) {
  Color c;
  EXPECT_TRUE(Color::parse("#FF8A3D", c));
  EXPECT_FLOAT_EQ(c.r, 1);
  // Each pair of digits is one channel from 0 to 255: 0x8A is 138, about 0.54. Six digits leave
  // alpha at 1.
  EXPECT_NEAR(c.g, 0x8A / 255.0f, 1e-6);
  EXPECT_FLOAT_EQ(c.a, 1);
  EXPECT_TRUE(Color::parse("#4a2c1700", c));
  EXPECT_FLOAT_EQ(c.a, 0);
  // No hash, five digits, letters that are not hex, seven digits, nothing, and a hash alone: only
  // six or eight hex digits after the hash pass.
  for (const char* bad : {"FF8A3D", "#FF8A3", "#GG0000", "#FF8A3D0", "", "#"}) EXPECT_FALSE(Color::parse(bad, c)) << bad;
}

// ---- Project settings ----

TEST(ProjectSettingsTest, TheDesignCanvasComesFromTheFile) {
  const ProjectSettings file = test::gameProject();
  EXPECT_EQ(file.design().width, 1536);
  EXPECT_EQ(file.design().height, 1024);
  EXPECT_EQ(file.design().pixelsPerUnit, 100);
  // Half the canvas height in world units: 1024 / 2 / 100.
  EXPECT_FLOAT_EQ(file.design().orthographicSize, 5.12f);
  EXPECT_EQ(file.stringSetting("productName", ""), "Snack Stand");

  // The engine hands the design to the screen, the cameras and the art.
  EngineConfig c = test::withGameProject();
  // Replaces the game's design with one whose every number differs, so a value still taken from a
  // default or from the game would show. It must run before the engine is built from this config.
  c.project->loadText(R"({"sortingLayers": ["Default"], "buildScenes": [], "sceneNumbers": [],
      "settings": {"designWidth": 800, "designHeight": 400, "pixelsPerUnit": 50, "orthographicSize": 4}})",
                      "project.json", nullptr);
  c.assetDir = SNACK_SOURCE_DIR "/tests/fixtures";
  Engine engine(c);
  EXPECT_EQ(engine.screen().width(), 800);
  EXPECT_EQ(engine.screen().canvasSize().y, 400);
  GameObject* cam = engine.createObject("Main Camera");
  auto* camera = cam->addComponent<Camera>();
  // Set by the engine's design without any call on the camera: 400 / 2 / 50 = 4. The aspect is 800
  // / 400.
  EXPECT_FLOAT_EQ(camera->orthographicSize, 4);
  EXPECT_FLOAT_EQ(camera->aspect, 2);
  const SpriteAsset* art = engine.assets().sprite("red_square.svg");
  ASSERT_TRUE(art);
  // The art takes its scale from the project as well, so sprites and camera agree on the size of a
  // unit.
  EXPECT_FLOAT_EQ(art->pixelsPerUnit, 50);
}

TEST(ProjectSettingsTest, CatalogueAndLayers) {
  const ProjectSettings p = test::gameProject();
  // Splash at build position 0, main menu at 1; scene number 0 is the main menu.
  EXPECT_EQ(p.buildIndexOf("1.MainScene"), 1);
  // Checked before the next line dereferences the result, which is empty for an unknown number.
  ASSERT_TRUE(p.sceneNameForNumber(0));
  EXPECT_EQ(*p.sceneNameForNumber(0), "1.MainScene");
  EXPECT_EQ(*p.sceneNameForNumber(5), "4.1.BurgerGamePlayScene");
  // Scene numbers run from 0 to 5, so one past the end and a negative number both give nothing
  // instead of reading outside the list.
  EXPECT_FALSE(p.sceneNameForNumber(6));
  EXPECT_FALSE(p.sceneNameForNumber(-1));
  EXPECT_GE(p.buildIndexOf("LoadingScene"), 0);
  EXPECT_EQ(p.sceneNumberOf("3.1.DonutGamePlayScene"), 3);
  // A carried item draws above everything; customers between the background and the tables.
  const int back = p.sortingLayerIndex("CharacterBack_Layer"), seated = p.sortingLayerIndex("Character_Layer");
  const int table = p.sortingLayerIndex("Table&Item_Layer"), carried = p.sortingLayerIndex("DraggableItem_Layer");
  EXPECT_LT(p.sortingLayerIndex("Default"), back);
  EXPECT_LT(back, seated);
  EXPECT_LT(seated, table);
  EXPECT_LT(table, carried);
  // The last index, so a layer appended after it in the project file would break this.
  EXPECT_EQ(carried, int(p.sortingLayers().size()) - 1);
}

TEST(ProjectSettingsTest, UnknownLayerIsDefaultWithOneError) {
  Log log;
  log.keepInMemory(true);
  ProjectSettings p;
  p.setLog(&log);
  // An unknown name yields a usable index, so a drawing with a wrong layer still appears.
  EXPECT_EQ(p.sortingLayerIndex("Nope"), p.sortingLayerIndex("Default"));
  EXPECT_EQ(p.sortingLayerIndex("Nope"), p.sortingLayerIndex("Default"));
  // Asked twice, logged once: a lookup repeated every frame would otherwise flood the log.
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].rfind("ERROR: unknown sorting layer 'Nope'", 0), 0u) << log.lines()[0];
}

TEST(ProjectSettingsTest, BadFilesAreRefusedWithTheirLocation) {
  struct Case {
    const char* json;
    const char* fault;
  };
  // The cases follow the reading of a file from syntax to settings. The fourth gives the index of
  // the second "Default", the repeated one, and the last shows that a design size of zero is
  // refused as well as a missing one.
  const Case cases[] = {
      {"{", "malformed JSON"},
      {R"({"sortingLayers": ["A"], "buildScenes": [], "sceneNumbers": []})", "sortingLayers: must contain \"Default\""},
      {R"({"sortingLayers": ["Default"], "buildScenes": ["X"], "sceneNumbers": ["Y"]})", "sceneNumbers[0]: 'Y' is not in buildScenes"},
      {R"({"sortingLayers": ["Default", "Default"], "buildScenes": [], "sceneNumbers": []})", "sortingLayers[1]: 'Default' is listed twice"},
      {R"({"sortingLayers": ["Default"], "buildScenes": [], "sceneNumbers": [], "extra": 1})", "extra: unknown key"},
      {R"({"sortingLayers": ["Default"], "buildScenes": [], "sceneNumbers": []})", "settings.designWidth: missing"},
      {R"({"sortingLayers": ["Default"], "buildScenes": [], "sceneNumbers": [], "settings": {"designWidth": 1536,
          "designHeight": 0, "pixelsPerUnit": 100, "orthographicSize": 5.12}})", "settings.designHeight: expected a number above zero"},
  };
  for (const Case& c : cases) {
    ProjectSettings p;
    std::string error;
    EXPECT_FALSE(p.loadText(c.json, "project.json", &error)) << c.json;
    EXPECT_EQ(error.rfind("project.json: ", 0), 0u) << error;
    EXPECT_NE(error.find(c.fault), std::string::npos) << error;
    // A refused file must not be half applied. The case with scene "X" tests this best: its list
    // of scenes is valid and only sceneNumbers is wrong, so storing the names too early would show
    // here.
    EXPECT_EQ(p.buildScenes(), ProjectSettings().buildScenes());  // unchanged
  }
}

TEST(ProjectSettingsTest, ABareEngineKnowsNoSceneOfTheGame) {
  EngineConfig c;
  // A folder that does not exist: building an engine without a project or assets must succeed and,
  // as checked below, log nothing.
  c.assetDir = "/nonexistent/snack";
  Engine engine(c);
  EXPECT_EQ(engine.project().buildIndexOf("1.MainScene"), -1);
  // "Default" is there even without a project file, which gives the fallback for unknown layers
  // something to return.
  EXPECT_EQ(engine.project().sortingLayers(), std::vector<std::string>{"Default"});
  EXPECT_TRUE(engine.log().lines().empty());
}

}  // namespace
