/*
 * Turns raw bytes into calls on the scene loader, the replay player, the command-line parser and
 * the store, and checks promised results where there are any to check. Input that a parser turns
 * down is a normal result and ends the run with 0; a broken promise goes through require, which
 * stops the process. The entries that need a running game build a new GameEngine per call, so no
 * engine state passes from one input to the next.
 */
#include "tests/fuzz/fuzz_inputs.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/command_line.h"
#include "app/replay.h"
#include "game/registration.h"
#include "platform/engine/engine.h"
#include "platform/scene/assets.h"
#include "platform/scene/scene_loader.h"
#include "platform/scene/scene_manager.h"
#include "platform/store/store.h"

namespace snack::fuzz {
namespace {

constexpr float kFrame = 1.0f / 60;

// An engine as the game sets it up, on the staged assets of the build, with no log sink: the
// fuzzer's output stays readable.
struct GameEngine {
  GameEngine() : engine(config()) {
    registerGameComponents(engine.registry());
    applyLevelParameters(engine, 4, 100, 60, 1);
  }
  static EngineConfig config() {
    EngineConfig c;
    c.assetDir = SNACK_BINARY_DIR "/assets";
    return c;
  }
  // Steps by a fixed 1/60 s instead of real time, so an input gets the same frame lengths on every
  // run: 30 frames are half a second of game time.
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.step(kFrame);
  }
  Engine engine;
};

// A view, not a copy: it is valid only as long as data, and NUL bytes inside count as content
// because the size is explicit.
std::string_view text(const uint8_t* data, size_t size) { return {reinterpret_cast<const char*>(data), size}; }

// A break of a rule the code promises: stop here, so the fuzzer keeps the input.
void require(bool rule) {
  if (!rule) __builtin_trap();
}

}  // namespace

int sceneInput(const uint8_t* data, size_t size) {
  GameEngine game;
  SceneError error;
  if (game.engine.scenes().loader().loadText(game.engine.activeScene(), text(data, size), "fuzz.json", &error))
    game.frames(30);
  return 0;
}

int prefabInput(const uint8_t* data, size_t size) {
  GameEngine game;
  SceneLoader& loader = game.engine.scenes().loader();
  // The bytes are registered under the path the assets give for the name, before the scene that
  // refers to it is loaded.
  loader.addSource(game.engine.assets().prefabPath("fuzz.json"), std::string(text(data, size)));
  SceneError error;
  const std::string scene = R"({"objects": [{"prefab": "fuzz.json"}, {"prefab": "fuzz.json", "name": "Second"}]})";
  if (loader.loadText(game.engine.activeScene(), scene, "fuzz_scene.json", &error)) game.frames(30);
  return 0;
}

int replayInput(const uint8_t* data, size_t size) {
  std::string error;
  std::optional<Replay> replay = Replay::parse(text(data, size), "fuzz.replay", &error);
  // Parsing comes before the engine is built, so a rejected replay costs no setup.
  if (!replay) return 0;
  GameEngine game;
  // Targets to find: a world object with a collider, one with a sprite only, a UI button, and a
  // child under a path; "@:Type" finds the camera and the colliders.
  const char* scene = R"({"objects": [
    {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [{"type": "Camera"}]},
    {"name": "A", "position": [1, 1], "components": [{"type": "BoxCollider", "size": [1, 1]}],
     "children": [{"name": "B", "position": [0.5, 0], "components": [{"type": "BoxCollider"}]}]},
    {"name": "C", "position": [-2, -1], "components": [{"type": "SpriteRenderer", "sprite": "ui/coin.svg"}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}],
     "children": [{"name": "Button", "position": [0, 200], "components": [{"type": "Image"}, {"type": "Button"}]}]}]})";
  SceneError sceneError;
  // This scene is fixed, so a failure to load it is a finding, not a rejected input.
  require(game.engine.scenes().loader().loadText(game.engine.activeScene(), scene, "replay_scene.json", &sceneError));
  double now = 0;
  for (int frame = 0; frame < 180 && !game.engine.app().quitRequested(); ++frame) {
    // The replay is given the time at which the coming frame ends: 1/60 for the first one.
    if (!replay->beforeFrame(game.engine, now + kFrame)) break;
    game.engine.step(kFrame);
    replay->afterFrame();
    now += kFrame;
  }
  return 0;
}

int commandLineInput(const uint8_t* data, size_t size) {
  // Starting with one empty argument keeps back() valid; "a", NUL, "b" gives two arguments, and a
  // trailing NUL adds an empty one.
  std::vector<std::string> args(1);
  for (char c : text(data, size)) {
    if (c == '\0') {
      // The NUL that would start a 65th argument ends the reading, and the remaining bytes are
      // ignored.
      if (args.size() == 64) break;
      args.emplace_back();
    } else {
      args.back() += c;
    }
  }
  const ParsedCommandLine parsed = parseCommandLine(args);
  if (parsed.outcome == ParsedCommandLine::Outcome::Error) {
    require(!parsed.error.empty() && parsed.error.find('\n') == std::string::npos);
  } else if (parsed.outcome == ParsedCommandLine::Outcome::Run && parsed.options.params) {
    require(parsed.options.params->seconds >= 1 && parsed.options.params->customers >= 0);
  }
  return 0;
}

int storeInput(const uint8_t* data, size_t size) {
  Log log;
  Store store(":memory:", log);
  // Each operation: one byte of kind and key length, the key, four bytes of value.
  size_t at = 0;
  // Past the end it yields 0, so a cut-off last operation still gets a full value.
  auto next = [&]() -> uint8_t { return at < size ? data[at++] : 0; };
  while (at < size) {
    const uint8_t head = next();
    // The upper six bits give a length of 0 to 63, cut to the bytes left. A head of 13 means a
    // 3-byte key and kind 1, an addition.
    const size_t keyLength = std::min<size_t>(head >> 2, size - at);
    const std::string key(reinterpret_cast<const char*>(data + at), keyLength);
    at += keyLength;
    int32_t value = 0;
    // The first byte is the highest; shifting as unsigned avoids overflow of a signed value.
    for (int i = 0; i < 4; ++i) value = int32_t(uint32_t(value) << 8 | next());
    switch (head & 3) {
      case 0:
        store.setInt(key, value);
        // The fallback differs from value in its lowest bit, so a lost key cannot pass as a stored
        // one.
        require(store.getInt(key, value ^ 1) == value && store.hasKey(key));
        break;
      case 1: {
        const int32_t before = store.getInt(key, 0);
        const int32_t sum = store.addInt(key, value);
        // The expected sum is worked out in 64 bits, where it cannot overflow: 2147483647 plus 1
        // must stay at 2147483647.
        require(int64_t(sum) == std::clamp<int64_t>(int64_t(before) + value, INT32_MIN, INT32_MAX));
        require(store.getInt(key, 0) == sum);
        break;
      }
      case 2:
        // A missing key must read as the fallback handed in.
        require(store.hasKey(key) || store.getInt(key, value) == value);
        break;
      default: {
        std::string previous;
        bool first = true;
        for (const auto& [k, v] : store.all()) {
          // The first key is exempt because it may be empty, which is not greater than the initial
          // empty previous.
          require(first || previous < k);  // sorted, each key once
          previous = k;
          first = false;
        }
      }
    }
  }
  require(store.failedSaves() == 0);
  return 0;
}

}  // namespace snack::fuzz
