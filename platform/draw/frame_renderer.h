#pragma once
// Draws a finished frame (frame step 9); the SDL back end implements it, headless runs may leave
// it unset or keep the frame for later (deferred_frame.h).
namespace snack {

class ObjectHost;

class FrameRenderer {
 public:
  virtual ~FrameRenderer() = default;
  virtual void render(ObjectHost& host) = 0;
};

}  // namespace snack
