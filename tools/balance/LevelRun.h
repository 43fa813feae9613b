#pragma once
// One level played by the bot in the real game binary, headless, on a fresh store: the way every
// balance figure is measured. The level is a map's badge (--level), so it gets the badge's order
// menu and everything else a tap would hand over; the kitchen is the upgrade flags set to 1
// beforehand, and power-up counts or other keys may be set too. The result is read from the game's
// own log lines (the star lines, the served customers, the binned items) and the bot's trace (the
// coin counter when the result shows, and when the level started and ended).
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace snack {

struct LevelPlay {
  std::string map;                  // the level map scene
  int level = 0;                    // the badge's levelNumber
  double pace = 1;                  // --autoplay-pace
  uint64_t seed = 1;
  std::vector<std::string> owned;   // upgrade flags set to 1
  std::vector<std::pair<std::string, int>> sets;  // other store keys
};

struct LevelOutcome {
  int score = 0;   // the level's coin counter at its end
  int stars = 0;   // 0 to 3, from the star rule's log line
  int served = 0;  // customers served in full
  int thrown = 0;  // items thrown into the dustbin
  double seconds = 0;  // from the bot's tap on the start button to the result it saw (bot trace)
  std::string error;  // why there is no result; "" when there is one
  bool ok() const { return error.empty(); }
};

class LevelRun {
 public:
  // Real seconds after which a run is stopped if the bot never quits: far beyond any level.
  static constexpr int kGuardSeconds = 3600;

  // Plays it with the game binary at gameBinary; a run without a result (the binary did not
  // start or exit 0, the level never ended) has error set.
  static LevelOutcome play(const std::string& gameBinary, const LevelPlay& play);
  // The outcome a run's standard output and error give; public for its tests.
  static LevelOutcome read(int exitStatus, const std::string& out, const std::string& err);
};

}  // namespace snack
