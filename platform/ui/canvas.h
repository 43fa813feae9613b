#pragma once
// The root of a UI tree.
//
// ScreenSpace: the canvas is the 1536 x 1024 reference canvas, letterboxed with the window. Its
// children are placed in reference pixels from the canvas centre, y up: the canvas object's own
// transform is ignored, so a page at local (0, 0) is centred and one at (0, 462) sits 50 px below
// the top edge. Screen canvases draw above the world, ordered by sortingOrder (then scene order).
//
// WorldSpace: the children are placed through the normal world transform, in world units (a
// customer's order bubble, a level map's buttons). The canvas draws in the world pass on its
// sorting layer and order, like a sprite.
//
// Images and texts draw, and catch touches, only under a live canvas.
#include <string>

#include "platform/core/component.h"
#include "platform/draw/draw_list.h"

namespace snack {

class Canvas final : public Component, public DrawScope {
 public:
  enum class RenderMode { ScreenSpace, WorldSpace };

  SNACK_COMPONENT(Canvas)
  void fields(FieldVisitor& v) override;
  // Puts the subtree on this canvas's UI pass; a switched-off canvas hides its UI.
  void enterScope(ObjectHost& host, DrawContext& ctx, bool live) const override;

  RenderMode renderMode = RenderMode::ScreenSpace;
  int sortingOrder = 0;                  // screen canvases: among screen canvases; world: within the layer
  std::string sortingLayer = "Default";  // world canvases only
  // Screen canvases only: drawn in the Front pass, in front of the overlay pass too (the house
  // ads, which a phone's SDK would draw over the whole app, fader cover included).
  bool inFrontOfOverlays = false;

  // The canvas on obj or on its nearest ancestor that has one, live or not; null when none has.
  static const Canvas* nearest(const GameObject& obj);
};

}  // namespace snack
