#pragma once
// The program's command line: the options it accepts and their parsing.
//
//   snackstand [--headless] [--scene NAME] [--params C,T,S,N | --level MAP:N] [--save FILE] [--set KEY=VALUE]...
//              [--seed N] [--replay FILE] [--autoplay] [--seconds S] [--log FILE] [--print-store]
//              [--screenshot FILE] [--autoplay-pace F] [--ads fill|fail|offline] [--size WxH]
//
// Parsing only checks the text; files are opened by the runner.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/services/house_ads_network.h"

namespace snack {

// The four level parameters a level button hands to the gameplay scene.
struct LevelParams {
  int customers = 0;    // customers who come in the level
  int targetScore = 0;  // coins needed for three stars
  int seconds = 0;      // playing time
  int levelNumber = 0;  // the level's number
  friend bool operator==(const LevelParams&, const LevelParams&) = default;
};

// A level of a level map: the badge whose level parameters --level hands over.
struct MapLevel {
  std::string map;  // the level map scene: a catalogue name or a scene file path
  int number = 0;   // the badge's levelNumber
  friend bool operator==(const MapLevel&, const MapLevel&) = default;
};

struct Options {
  bool headless = false;
  std::string scene;  // a catalogue name or a scene file path; empty: the default start scene
  std::optional<LevelParams> params;
  std::optional<MapLevel> level;  // --level: params, order menu and scene from a map's badge
  std::string savePath;                               // empty: progress.db in the per-user data folder
  std::vector<std::pair<std::string, int32_t>> sets;  // --set, in command-line order
  uint64_t seed = 1;
  std::string replayPath;
  bool autoplay = false;
  std::optional<double> seconds;  // real seconds to run; none: until something quits
  std::string logPath;
  bool printStore = false;
  std::string screenshotPath;
  double autoplayPace = 1;  // --autoplay-pace: the bot's delays scaled by this, 1 to 10
  HouseAdsMode adsMode = HouseAdsMode::Fill;  // --ads: how the house ad network answers
  int width = 0, height = 0;  // --size; 0: the back end's default
  friend bool operator==(const Options&, const Options&) = default;
};

struct ParsedCommandLine {
  enum class Outcome { Run, Help, Error } outcome = Outcome::Run;
  Options options;
  std::string error;  // one line, set when outcome is Error
};

// Parses the arguments that follow the program name. Never throws; a bad argument gives
// Outcome::Error with a one-line reason. "--help" or "-h" gives Outcome::Help.
ParsedCommandLine parseCommandLine(const std::vector<std::string>& args);

// The usage text, several lines, ending with a newline.
std::string usage();

}  // namespace snack
