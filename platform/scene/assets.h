#pragma once
// Sprite and clip assets: what scene data names, resolved to files under the asset root.
//
// The asset root is EngineConfig::assetDir. Everything the game reads lives below it:
//   <root>/project.json   sorting layers, scene catalogue, settings (project_settings.h)
//   <root>/scenes/        scene files          <root>/prefabs/  prefab files
//   <root>/art/           SVG art              <root>/sounds/   WAV/OGG clips
// The sounds are generated at build time into the BUILD tree, so the app runs on the staged copy
// build/assets (the build links the authored assets there beside the generated sounds). Tests pass
// the source assets dir when they need real art or scenes, or a fixture dir of their own.
//
// Sprites are read here only as far as their size: the SVG start tag's width/height (or its
// viewBox). Rasterizing at the drawn size is the SDL back end's job. Lookups are cached by path;
// the returned pointers stay valid for the life of the Assets object (the engine's life).
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/core/math.h"

namespace snack {

struct SpriteAsset {
  std::string path;  // relative to <root>/art, as scene data spells it
  float width = 0;   // design pixels, from the SVG's width/height attributes (or viewBox)
  float height = 0;
  Vec2 pivot{0.5f, 0.5f};  // fraction of the size; (0.5, 0.5) is the centre
  float pixelsPerUnit = 1;  // set by Assets from the project's design
  // Size in world units at scale 1.
  Vec2 worldSize() const { return {width / pixelsPerUnit, height / pixelsPerUnit}; }
};

struct AudioClip {
  std::string path;  // relative to <root>/sounds
};

// Reads the design size of an SVG document from its <svg> start tag. False and *error when the
// tag or a usable size is missing. Exposed for tests and tools.
bool parseSvgSize(const std::string& header, float& width, float& height, std::string* error);

class Assets {
 public:
  // Art under root is drawn at pixelsPerUnit design pixels per world unit (the project's). Art
  // that declares a side longer than maxArtPixels is refused: the back end rasterizes art at its
  // drawn size, and a drawing declaring 100000000 px would take the memory with it.
  Assets(std::string root, float pixelsPerUnit, float maxArtPixels = kDefaultMaxArtPixels)
      : root_(std::move(root)), pixelsPerUnit_(pixelsPerUnit), maxArtPixels_(maxArtPixels) {}
  // Four times the longer side of the 1536 x 1024 design canvas.
  static constexpr float kDefaultMaxArtPixels = 6144;
  Assets(const Assets&) = delete;
  Assets& operator=(const Assets&) = delete;

  const std::string& root() const { return root_; }

  // The sprite at <root>/art/<relPath>, or nullptr with *error naming the file when it is missing
  // or has no usable size. Repeated calls return the same pointer.
  const SpriteAsset* sprite(const std::string& relPath, std::string* error = nullptr);
  // The clip at <root>/sounds/<relPath> (.wav or .ogg), or nullptr with *error naming the file.
  const AudioClip* clip(const std::string& relPath, std::string* error = nullptr);

  // Full file paths, for the back ends.
  std::string artPath(const SpriteAsset& sprite) const { return root_ + "/art/" + sprite.path; }
  std::string soundPath(const AudioClip& clip) const { return root_ + "/sounds/" + clip.path; }
  std::string scenePath(const std::string& sceneName) const { return root_ + "/scenes/" + sceneName + ".json"; }
  std::string prefabPath(const std::string& prefabFile) const { return root_ + "/prefabs/" + prefabFile; }

  // A back end's further check of each sprite when it is first read (the SDL back end loads the
  // file and rasterizes it), so broken art fails the scene load that names it. False and *error
  // make sprite() fail with that reason. May be empty.
  std::function<bool(const SpriteAsset& sprite, std::string* error)> spriteCheck;
  // Every sprite and clip read so far, in path order (back ends preload them).
  void forEachSprite(const std::function<void(const SpriteAsset&)>& visit) const {
    for (const auto& entry : sprites_) visit(*entry.second);
  }
  void forEachClip(const std::function<void(const AudioClip&)>& visit) const {
    for (const auto& entry : clips_) visit(*entry.second);
  }

 private:
  std::string root_;
  float pixelsPerUnit_;
  float maxArtPixels_;
  std::map<std::string, std::unique_ptr<SpriteAsset>> sprites_;
  std::map<std::string, std::unique_ptr<AudioClip>> clips_;
};

}  // namespace snack
