#pragma once
// Scene files and prefabs: JSON to object trees (the format is docs/scene-format.md).
//
// A load runs in three phases, so that no component sees a half-built scene:
//   1. build: every object, component and field is made from the JSON, detached (objects outside
//      a scene are never active, so no awake/onEnable runs); prefab entries are built from their
//      file and then overridden; "@path" references are only recorded;
//   2. resolve: every recorded reference is looked up in the finished tree (so references may
//      point forward, into prefab instances, or at objects kept across loads);
//   3. adopt and activate: the roots move into the target scene, then each active root is
//      activated, so awake/onEnable run after every reference is set.
// Any fault stops the load before phase 3 with a SceneError naming the file, the JSON location
// and what is wrong; the partly built objects are freed without a life-cycle call. The loader
// never crashes on bad data.
#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace snack {

class ObjectHost;
class GameObject;
class Scene;

struct SceneError {
  std::string file;          // the file at fault: the prefab's when the fault lies inside one
  std::string location;      // JSON location in that file, e.g. objects[3].components[1].timeOfBaking
  std::string what;          // what is wrong, and where possible how to mend it
  std::string includedFrom;  // for a fault inside a prefab: "scenes/A.json objects[2] > prefabs/b.json children[0]"
  // "file: location: what (included from ...)"
  std::string text() const;
};

class SceneLoader {
 public:
  using Roots = std::vector<std::unique_ptr<GameObject>>;

  // Limits of one load, prefab contents included: the real scenes nest about 10 objects deep and
  // build a few hundred objects. Beyond them a load fails with an error naming the limit.
  static constexpr int kMaxObjectDepth = 64;
  static constexpr size_t kMaxObjects = 20000;

  explicit SceneLoader(ObjectHost& host);

  // Phases 1 and 2 for a scene file: the root objects, detached and inactive, with every reference
  // resolved. False and *error on any fault (roots is then empty).
  bool buildFile(const std::string& path, Roots& roots, SceneError* error);
  // The same for scene text; fileName is what errors call it.
  bool buildText(std::string_view json, const std::string& fileName, Roots& roots, SceneError* error);
  // A prefab file (relative to <assetDir>/prefabs) as one detached object tree, or nullptr.
  std::unique_ptr<GameObject> buildPrefab(const std::string& prefabFile, SceneError* error);

  // Phase 3: the roots become root objects of scene, then every active one is activated.
  static void adoptAndActivate(Scene& scene, Roots roots);
  // All three phases.
  bool loadFile(Scene& scene, const std::string& path, SceneError* error);
  bool loadText(Scene& scene, std::string_view json, const std::string& fileName, SceneError* error);

  // An in-memory file, read instead of the disk for this exact path (tests: inline scenes and
  // prefabs, e.g. addSource(engine.assets().prefabPath("seat.json"), "{...}")).
  void addSource(std::string path, std::string text) { sources_[std::move(path)] = std::move(text); }
  // The text of a file, from the in-memory sources or the disk (a regular file of at most
  // DataFile::kMaxSceneBytes); false and *why when it cannot be read.
  bool readSource(const std::string& path, std::string& text, std::string* why = nullptr) const;

 private:
  class Builder;
  static void attachChild(GameObject& parent, std::unique_ptr<GameObject> child);

  ObjectHost& host_;
  std::map<std::string, std::string> sources_;
};

}  // namespace snack
