#pragma once
// What the program's run loop needs from a platform back end.
//
// One frame of the run loop:
//   pollEvents(engine)        platform events -> engine.input() (touches in screen pixels, the
//                             back key), engine.screen().resize(), engine.broadcastApplicationPause(),
//                             engine.app().quit() when the window closes
//   seconds = frameSeconds()  the real time this frame stands for
//   engine.step(seconds)      draws through the FrameRenderer the back end gave the engine
//   present(engine)           shows the drawn frame
// A back end installs its FrameRenderer and AudioOutput on the engine when it is made, and takes
// them off again when it is destroyed, before the engine goes.
#include <string>

namespace snack {

class Engine;

class Backend {
 public:
  virtual ~Backend() = default;
  // Moves the platform's pending events into the engine.
  virtual void pollEvents(Engine& engine) = 0;
  // Real seconds of the frame about to run: a fixed 1/60 headless, measured with a window.
  virtual float frameSeconds() = 0;
  // Shows the frame the engine has just drawn.
  virtual void present(Engine& engine) = 0;
  // Writes the last frame drawn as a PNG file; false and *error (one line) when it cannot.
  virtual bool screenshot(Engine& engine, const std::string& path, std::string* error) = 0;
};

}  // namespace snack
