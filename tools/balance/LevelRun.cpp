/*
 * Plays one level by running the game binary as a child process and turning its printed lines into
 * a LevelOutcome. play builds the command line, collects the child's two streams in a scratch
 * folder and passes their text and the exit status to read. read takes stars, served and thrown
 * from standard output, and score and seconds from standard error.
 */
#include "tools/balance/LevelRun.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "tools/process/child_process.h"

namespace snack {

namespace {

// The game's own log lines.
constexpr std::pair<const char*, int> kStarLines[] = {{"score archived 100%", 3},
                                                      {"score archived between 70% to 99%", 2},
                                                      {"score archived between 40% to 70%", 1},
                                                      {"Failed to archieve enough score to pass the level", 0}};
constexpr const char* kServedLine = "sending character to home as all order is served";
constexpr const char* kBinnedLine = "..The Item is Going inside the dustbin..";

std::string slurp(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Stream formatting drops trailing zeros: 1.5 becomes "1.5", where std::to_string would give
// "1.500000".
std::string number(double pace) {
  std::ostringstream s;
  s << pace;
  return s.str();
}

// A scratch folder of its own for the run's store and output, removed when it goes.
class Scratch {
 public:
  Scratch() {
    std::string pattern = (std::filesystem::temp_directory_path() / "snack_level_XXXXXX").string();
    // mkdtemp writes the name it made into pattern; on failure path_ stays empty, which play
    // checks and which keeps the destructor from removing anything.
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~Scratch() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace

LevelOutcome LevelRun::play(const std::string& gameBinary, const LevelPlay& play) {
  Scratch scratch;
  if (scratch.path().empty()) return {.error = "no scratch folder for the run"};
  // The time guard goes to the game as an argument; child.timeoutSeconds stays 0, so
  // runChildProcess itself waits without a limit.
  std::vector<std::string> args = {gameBinary, "--headless", "--autoplay", "--autoplay-pace", number(play.pace),
                                   "--level", play.map + ":" + std::to_string(play.level), "--save",
                                   (scratch.path() / "progress.db").string(), "--seed", std::to_string(play.seed),
                                   "--set", "Coins=0", "--seconds", std::to_string(kGuardSeconds)};
  for (const std::string& flag : play.owned) args.insert(args.end(), {"--set", flag + "=1"});
  for (const auto& [key, value] : play.sets) args.insert(args.end(), {"--set", key + "=" + std::to_string(value)});
  ChildProcess child;
  child.out = scratch.path() / "stdout";
  child.err = scratch.path() / "stderr";
  child.env = {"SNACK_AUTOPLAY_TRACE=1"};
  const int status = runChildProcess(args, child);
  // The outcome is built before scratch is destroyed, so both files still exist when they are
  // read.
  return read(status, slurp(scratch.path() / "stdout"), slurp(scratch.path() / "stderr"));
}

LevelOutcome LevelRun::read(int exitStatus, const std::string& out, const std::string& err) {
  LevelOutcome o;
  if (exitStatus != 0) {
    // Negative values are runChildProcess's own outcomes, not exit codes of the game.
    o.error = exitStatus < 0 ? "the game did not run to its end" : "exit status " + std::to_string(exitStatus);
    return o;
  }
  // Zero stars is a valid result, so this flag tells it from a log with no star line.
  bool starred = false;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    for (const auto& [text, stars] : kStarLines)
      if (line == text) {
        o.stars = stars;
        starred = true;
      }
    o.served += line == kServedLine;
    o.thrown += line == kBinnedLine;
  }
  static const std::regex result("^autoplay (\\S+) result coins (-?\\d+)$");
  static const std::regex start("^autoplay (\\S+) tap StartButton\\b.*");
  bool scored = false;
  double started = 0;
  std::istringstream trace(err);
  std::smatch m;
  for (std::string line; std::getline(trace, line);)
    if (std::regex_match(line, m, result)) {
      o.score = std::atoi(m[2].str().c_str());
      // A start tap at 12.5 and a result at 95.0 give 82.5 seconds.
      o.seconds = std::atof(m[1].str().c_str()) - started;
      scored = true;
    } else if (!scored && std::regex_match(line, m, start)) {
      // Taps after the first result are ignored; before it, the latest tap sets the start.
      started = std::atof(m[1].str().c_str());
    }
  if (!starred || !scored) o.error = "no result (the level did not end, or the bot did not see it)";
  return o;
}

}  // namespace snack
