#pragma once
// Project data from <assetDir>/project.json: sorting layers, the scene catalogue, settings.
//
// Two scene lists, because the engine and the game count scenes differently (docs/scenes.md):
//   buildScenes   the engine's build list: position 0 is the splash, position 1 the main menu
//                 (the store and the splash rely on that); loadScene(int) counts here. Every scene that can
//                 be loaded by name is in it, the loading screen included.
//   sceneNumbers  the game's scene numbers 0..5 (LoadingScene.LoadScene, GoToNextSceneScript):
//                 number -> scene name, then the load goes by name.
// The design canvas (settings designWidth, designHeight, pixelsPerUnit, orthographicSize) is read
// here once and handed to the screen, the cameras and the assets; nothing else spells those numbers.
// A default-constructed project is the bare engine's (unit tests with fixture assets): one "Default"
// layer, no scenes, and the reference canvas of DesignSettings. The program requires the file.
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace snack {

class Log;

// The canvas everything is designed for: the UI's reference canvas in pixels, and the world seen by
// a camera at the design's orthographic size (half the view height, in world units).
struct DesignSettings {
  float width = 1536;
  float height = 1024;
  float pixelsPerUnit = 100;
  float orthographicSize = 5.12f;
  float aspect() const { return width / height; }
};

class ProjectSettings {
 public:
  // The bare engine's project (see above).
  ProjectSettings();

  // Replaces the settings with the file's. False and *error ("file: location: what") on a fault;
  // the settings are then left as they were.
  bool loadFile(const std::string& path, std::string* error);
  bool loadText(std::string_view json, const std::string& fileName, std::string* error);
  // Where unknown sorting layer names are reported; may be null.
  void setLog(Log* log) { log_ = log; }

  // Sorting layers in drawing order: index 0 is drawn first (farthest back).
  const std::vector<std::string>& sortingLayers() const { return sortingLayers_; }
  bool hasSortingLayer(std::string_view name) const;
  // The drawing position of a layer; an unknown name yields the index of "Default" and one error
  // line per name in the log.
  int sortingLayerIndex(std::string_view name) const;

  const DesignSettings& design() const { return design_; }

  const std::vector<std::string>& buildScenes() const { return buildScenes_; }
  // Build position of a scene, or -1.
  int buildIndexOf(std::string_view name) const;
  // The scene at a build position, or nullptr when out of range.
  const std::string* buildSceneName(int index) const;

  const std::vector<std::string>& sceneNumbers() const { return sceneNumbers_; }
  // The scene a game scene number names, or nullptr outside 0..count-1.
  const std::string* sceneNameForNumber(int number) const;
  // The game scene number of a scene, or -1.
  int sceneNumberOf(std::string_view name) const;

  // Free-form values of the "settings" object; the fallback when absent or of another type.
  int intSetting(std::string_view key, int fallback) const;
  float floatSetting(std::string_view key, float fallback) const;
  bool boolSetting(std::string_view key, bool fallback) const;
  std::string stringSetting(std::string_view key, const std::string& fallback) const;

 private:
  struct Value {
    enum class Kind { Number, Bool, String } kind = Kind::Number;
    double number = 0;
    bool flag = false;
    std::string text;
  };
  const Value* setting(std::string_view key) const;

  DesignSettings design_;
  std::vector<std::string> sortingLayers_;
  std::vector<std::string> buildScenes_;
  std::vector<std::string> sceneNumbers_;
  std::map<std::string, Value, std::less<>> settings_;
  Log* log_ = nullptr;
  mutable std::set<std::string, std::less<>> reportedLayers_;
};

}  // namespace snack
