#pragma once
// Replay files: scripted input, one timed action a line (docs/replays.md).
//
//   0.5  tap @StartingPage/StartButton      # press and release on that object
//   1.0  down 800 500                        # canvas pixels, origin top left
//   1.2  move 900 520
//   1.4  up
//   2.0  drag @PattyPan1/Patty @Plate1 0.5   # press, move there over 0.5 s, release
//   3.0  back
//   4.0  screenshot shots/kitchen.png
//   9.0  quit
//
// The whole file is parsed before the run, so a malformed line stops it before anything happens.
// Targets are resolved when their action runs, against the scene of that frame.
//
// Playback, once per frame, before Engine::step: every action whose time (real seconds since the
// start) has been reached by the end of the coming frame runs, in file order. Touches go to
// Engine::input() through the shared scripted finger (platform/input/finger.h), the bot's too: a
// tap presses on one frame and releases on the next; a drag presses, moves a step every frame
// towards its end point, reaches it, and releases on the frame after that, so the trigger pass sees
// the dragged thing at its goal before the release. A new press while a tap or drag is still going
// first finishes it. Screenshots are taken after the frame is drawn.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/input/finger.h"
#include "platform/input/input_queue_sink.h"

namespace snack {

class Engine;

struct ReplayAction {
  enum class Kind { Tap, Down, Move, Up, Drag, Back, Screenshot, Quit };
  Kind kind = Kind::Quit;
  double time = 0;              // real seconds since the start
  int line = 0;                 // 1-based line in the file
  std::string target, target2;  // Tap, Drag: the object(s), without the '@'
  Vec2 point;                   // Down, Move: canvas pixels
  float seconds = 0;            // Drag: how long the move takes
  std::string file;             // Screenshot
};

class Replay {
 public:
  // Called after the frame a screenshot action ran in; the runner writes the file.
  using ScreenshotWriter = std::function<void(const std::string& path)>;

  // Parses replay text; fileName is what messages call it. On a fault: nullopt and *error as
  // "replay FILE:LINE: reason".
  static std::optional<Replay> parse(std::string_view text, const std::string& fileName, std::string* error);
  // Reads and parses a file; an unreadable file is a fault too ("replay FILE: cannot read ...").
  static std::optional<Replay> load(const std::string& path, std::string* error);

  const std::vector<ReplayAction>& actions() const { return actions_; }
  void setScreenshotWriter(ScreenshotWriter writer) { screenshotWriter_ = std::move(writer); }

  // Runs what is due by frameEnd (real seconds at the end of the coming frame). False when an
  // action cannot run (an unknown object, an object the camera cannot place); error() says why
  // as "replay FILE:LINE: reason", and playback stops.
  bool beforeFrame(Engine& engine, double frameEnd);
  // Takes the screenshots of the frame just drawn.
  void afterFrame();
  // Every action has run and no tap or drag is still going.
  bool finished() const { return next_ == actions_.size() && (!finger_ || finger_->idle()); }
  const std::string& error() const { return error_; }

 private:
  bool run(Engine& engine, const ReplayAction& action, double frameEnd);
  // The finger on this engine's input queue, made on the first frame.
  Finger& finger(Engine& engine);
  bool resolve(Engine& engine, const ReplayAction& action, const std::string& target, Vec2& screen);
  bool fail(const ReplayAction& action, const std::string& reason);

  std::string fileName_;
  std::vector<ReplayAction> actions_;
  size_t next_ = 0;
  std::unique_ptr<InputQueueSink> sink_;  // held apart, so that the finger's pointer to it stays valid
  std::unique_ptr<Finger> finger_;
  std::vector<std::string> pendingShots_;
  ScreenshotWriter screenshotWriter_;
  std::string error_;
};

}  // namespace snack
