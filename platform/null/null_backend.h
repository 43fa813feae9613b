#pragma once
// The back end with no window and no sound: no events of its own, fixed 1/60 s frames, nothing
// shown. Input comes only from replays, the autoplay bot or tests. It draws nothing, so it has no
// frame to write: a screenshot needs a back end with a renderer.
#include "platform/engine/backend.h"

namespace snack {

class NullBackend final : public Backend {
 public:
  static constexpr float kFrameSeconds = 1.0f / 60;

  void pollEvents(Engine&) override {}
  float frameSeconds() override { return kFrameSeconds; }
  void present(Engine&) override {}
  // Always false: this back end renders nothing.
  bool screenshot(Engine&, const std::string& path, std::string* error) override {
    if (error) *error = "cannot write screenshot " + path + ": this build has no renderer for headless runs";
    return false;
  }
};

}  // namespace snack
