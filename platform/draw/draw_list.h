#pragma once
// One frame's drawing, as data a back end renders, and the walk that builds it.
//
// The walk visits the active and then the persistent scene, depth first: an object before its
// children, children in order, inactive subtrees skipped. It carries each object's transform
// down the tree (no per-object parent-chain recomputation), the nearest live Canvas and the look
// of the nearest Button. buildDrawList() asks every live Drawable component on the way to append
// its commands; the UI touch handling (ui_events.h) walks the same way, so what is hit is what is
// drawn on top.
//
// Every command gets the running sequence number of the list, so sorting by
// (pass, layer, order, sequence) is a stable sort by key with scene order breaking ties. The key
// is a total order, so std::sort gives that result without the buffer std::stable_sort allocates.
//
// Passes, back to front, and their coordinates:
//   World    world units, y up; the back end maps DrawList::view onto the letterboxed viewport.
//            layer = sorting layer index, order = sorting order. Sprites, world-space canvas
//            elements (with their canvas's layer and order), particles.
//   Screen   canvas reference pixels (1536 x 1024), origin top left, y down, mapped to the output
//            through Screen::canvasToScreen. layer = the canvas's sortingOrder.
//   Overlay  output pixels, origin top left, the whole output including the bars.
//            layer = -depth, because a lower depth is drawn in front.
//   Front    as Screen, for screen canvases drawn in front of the overlays (Canvas::inFrontOfOverlays).
// Rotation is in degrees, counter-clockwise as seen, in every pass.
//
// Storage (commands and text bytes) is cleared, not freed, between frames: rebuilding a scene of
// the same shape allocates nothing.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/draw/overlay.h"

namespace snack {

class Component;
class ObjectHost;
class GameObject;
class DrawList;
struct SpriteAsset;

enum class DrawPass : uint8_t { World, Screen, Overlay, Front };
// The passes in canvas reference pixels.
inline bool inCanvasPixels(DrawPass pass) { return pass == DrawPass::Screen || pass == DrawPass::Front; }
enum class FillMethod : uint8_t { None, Horizontal, Vertical, Radial360 };
enum class TextAlign : uint8_t { Left, Center, Right };
enum class ButtonLook : uint8_t { Normal, Pressed, Disabled };

struct DrawCommand {
  enum class Kind : uint8_t { Quad, Text };
  Kind kind = Kind::Quad;
  DrawPass pass = DrawPass::World;
  int layer = 0;
  int order = 0;
  uint32_t sequence = 0;
  Handle source;  // the object that drew it; none for overlays

  // Placement, in the pass's coordinates: the centre of the box, its unflipped size.
  Vec2 center;
  Vec2 size;
  float rotation = 0;
  Color color;  // tint, alpha included

  // Quad.
  const SpriteAsset* sprite = nullptr;  // null: a plain rectangle of color
  bool flipX = false, flipY = false;
  FillMethod fill = FillMethod::None;  // the part of the sprite shown: fillUv(), or a pie
  float fillAmount = 1;                // 0..1
  // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial360: 0 bottom, 1 right, 2 top, 3 left.
  int fillOrigin = 0;
  bool fillClockwise = true;  // Radial360 only

  // Text: the bytes are DrawList::text(command), laid out in the box given by center and size.
  uint32_t textOffset = 0, textLength = 0;
  float fontSize = 0;  // in the pass's units
  TextAlign align = TextAlign::Center;
  bool bold = false;
  Color outlineColor;
  float outlineWidth = 0;  // in the pass's units; 0: no outline

  // Draws the same pixels: every field but the source that drew it.
  bool looksLike(const DrawCommand& other) const;
};

// The kept part of the unit texture square (u right, v down) for a Horizontal or Vertical fill;
// the whole square for None and Radial360.
Rect fillUv(FillMethod method, float amount, int origin);

// A transform composed down the hierarchy: where the local points of an object land.
struct Placement {
  Vec2 position;
  float rotation = 0;  // degrees counter-clockwise
  Vec2 scale{1, 1};

  // The placement of child (its local transform) inside this one.
  Placement then(const GameObject& child) const;
  Vec2 apply(Vec2 local) const;
  // The local point at p; false when a scale is 0, which leaves no area to hit.
  bool unapply(Vec2 p, Vec2& local) const;
};

// What a Drawable knows about the object it draws for. UI fields are set under a live Canvas.
struct DrawContext {
  ObjectHost* host = nullptr;
  const GameObject* object = nullptr;
  Placement world;  // the object's world transform

  const Component* canvas = nullptr;  // nearest live canvas on or above the object; null: no UI here
  DrawPass uiPass = DrawPass::World;
  int uiLayer = 0, uiOrder = 0;
  // In the canvas's space: screen canvases in reference pixels from the canvas centre, y up;
  // world canvases in world units (the world transform).
  Placement ui;
  ButtonLook look = ButtonLook::Normal;  // of the nearest button on or above the object
  Vec2 lookOffset;                       // ui-space shift of that look (pressed: down)

  // A point of the canvas space in the coordinates of the UI pass.
  Vec2 uiToPass(Vec2 uiPoint) const;
  // A command of the UI pass drawn by source: centred on the object's canvas placement (the
  // button look's shift included), drawn size box, at the placement's rotation.
  DrawCommand& addUi(DrawList& list, Handle source, Vec2 box) const;
  // c as the button look shows it.
  Color tinted(Color c) const;
};

// Anything that draws: sprites, UI elements, and later particles and skeletal parts. The builder
// calls appendTo once per frame for each live component that implements it.
class Drawable {
 public:
  virtual ~Drawable() = default;
  virtual void appendTo(DrawList& list, const DrawContext& context) = 0;
};

// A component that changes how its object's subtree draws: a canvas puts it on a UI pass, a button
// shifts and tints it by its look. The walk asks every scope of an object, live or not, after it
// has placed the object in its parent's context.
class DrawScope {
 public:
  virtual ~DrawScope() = default;
  // ctx is the object's context so far; live tells whether this component is active and enabled.
  virtual void enterScope(ObjectHost& host, DrawContext& ctx, bool live) const = 0;
};

// The pressed look's drop, in canvas pixels or world units, and its darkening; the disabled look
// greys the colour towards the UI's disabled grey.
inline constexpr float kPressDropPixels = 4;
inline constexpr float kPressDropWorld = 0.04f;

// Visitor of the drawing walk (see the note at the top).
class DrawWalk {
 public:
  virtual ~DrawWalk() = default;
  virtual void visit(const DrawContext& context) = 0;
};

// Walks the active and then the persistent scene's active objects in drawing order.
void walkDrawnObjects(ObjectHost& host, DrawWalk& walk);

// The drawing position of a sorting layer from the project settings.
int sortingLayerIndex(ObjectHost& host, std::string_view name);

class DrawList {
 public:
  // Empties the list for a new frame, keeping its storage.
  void clear();
  // A new command with these sort keys and the next sequence number. Fill it in before the next
  // add: the reference moves when the list grows.
  DrawCommand& add(DrawPass pass, int layer, int order, Handle source);
  // Makes cmd a text command showing text (copied into the list).
  void setText(DrawCommand& cmd, std::string_view text);
  std::string_view text(const DrawCommand& cmd) const;
  // Puts the commands in drawing order, back to front.
  void sort();

  const std::vector<DrawCommand>& commands() const { return commands_; }
  // Draws the same picture as other: the same commands in the same order, texts, view and sizes.
  bool looksLike(const DrawList& other) const;
  // Makes this list a copy of other, reusing its storage.
  void assign(const DrawList& other);
  // Reserved storage in bytes; stays put once a scene has been built at its largest.
  size_t storageBytes() const { return commands_.capacity() * sizeof(DrawCommand) + text_.capacity(); }

  // The main camera's view for the world pass; hasCamera false: no world pass is shown.
  bool hasCamera = false;
  Rect view;
  Color background{0, 0, 0, 1};
  Vec2 outputSize;  // output pixels, the overlay pass's extent

 private:
  std::vector<DrawCommand> commands_;
  std::string text_;
};

// Fills out with this frame's drawing: the scene walk, then the queued overlay draws; sorted.
void buildDrawList(ObjectHost& host, DrawList& out);
// The same with these overlay draws instead of the queued ones (a frame built after its end).
void buildDrawList(ObjectHost& host, DrawList& out, const std::vector<Overlay::Draw>& overlays);

}  // namespace snack
