#pragma once
// The program run: from parsed options to an exit status.
//
// Order of a run:
//   1. open the --log file; find the store file (--save, else the per-user data folder)
//   2. read and parse the --replay file (a fault stops here, before the store is touched)
//   3. make the engine (seed, store, assets beside the binary), register the game's components,
//      make the back end
//   4. write the --set keys, hand --params (or the --level badge's parameters) to the game
//   5. unless --seconds is 0: load the first scene, start the --autoplay bot, run frames until
//      something quits, the --seconds have passed, or a replay or scene load fails
//   6. write the --screenshot, print the store (--print-store); close the log and standard output
// run() does it all; a host that owns the loop (the browser, one frame per animation frame) calls
// start(), frame() until it returns false, and finish(). The engine and back end live on the heap
// between those calls.
// Exit status: 0 done, 1 a failure of the run itself (a window that cannot open without
// --headless; an output not written whole: a screenshot, the log or standard output, each with an
// error line; no data folder; progress that could not be saved), 2 bad input (an unreadable or
// malformed file, a scene that fails to load, a replay that fails).
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>

#include "app/command_line.h"

namespace snack {

class Backend;
class OutputFile;
class ComponentRegistry;
class Engine;
class Replay;

// The parts of a run that later code plugs in; each may be left empty.
struct RunHooks {
  // Where the assets are; empty: "assets" beside the binary, else in the working directory.
  std::string assetDir;
  // Makes the back end; empty: the headless one. headless is the --headless flag. Null when
  // it cannot open: a headless run goes on without it, a windowed one stops with exit 1.
  std::function<std::unique_ptr<Backend>(Engine& engine, bool headless)> makeBackend;
  // Registers the game's components; empty: registerGameComponents.
  std::function<void(ComponentRegistry& registry)> registerComponents;
  // Receives --params before the first scene loads, as a level button hands them over; empty:
  // applyLevelParameters.
  std::function<void(Engine& engine, const LevelParams& params)> applyParams;
  // Starts the bot after the first scene has loaded.
  std::function<void(Engine& engine)> startAutoplay;
  // Called once the store is open and the --set keys are written, before the first scene loads.
  std::function<void(Engine& engine)> storeOpened;
};

class Runner {
 public:
  static constexpr int kExitOk = 0;
  static constexpr int kExitFailure = 1;
  static constexpr int kExitBadInput = 2;
  // The error line of a windowed run whose window cannot open.
  static constexpr const char* kNoWindowAdvice =
      "no window can open here, so the game would run unseen. To play, start it from a desktop session, "
      "under a virtual display (xvfb-run -a snackstand), or without a window (snackstand --headless)";

  // Log lines and --print-store go to out; faults found before the engine starts go to err.
  Runner(Options options, std::ostream& out, std::ostream& err);
  ~Runner();

  RunHooks hooks;

  // Runs the program once: start(), frame() until the run is over, finish(); the exit status.
  int run();

  // Steps 1 to 5 up to the first frame. False when the run is already over (bad input, --seconds
  // 0, a first scene that fails to load): call finish() for the status.
  bool start();
  // One frame: events, the replay, the engine's step, the picture. False once the run is over:
  // something quit, the --seconds have passed, a replay or a scene load failed.
  bool frame();
  // Step 6 and the exit status; the engine and the back end are gone after it. Call it once.
  int finish();

  // The engine of a started run; null before start() and after finish().
  Engine* engine() { return engine_.get(); }
  // Every store key as KEY=VALUE lines, sorted, as --print-store writes them.
  void printStore(Engine& engine);

 private:
  // Opens the outputs, finds the store and reads the replay; false (status_ set) on a fault.
  bool prepare(std::string& storePath);
  bool openLog();
  // An error line for an output that failed; the run ends with 1.
  void outputFailed(const std::string& what);
  // Closes the log and flushes standard output; false when any output failed.
  bool closeOutputs();
  // Flushes standard output, keeping the system error of its first failure.
  void flushStandardOutput();
  bool findStorePath(std::string& path);
  // Makes the engine and the back end; false (with status_ set) when the project cannot load or
  // no window opens.
  bool makeEngine(const std::string& storePath);
  // The hook's back end, headless or not (a run that loads nothing needs no window); null when
  // a window cannot open.
  std::unique_ptr<Backend> makeBackend(Engine& engine, bool headless);
  // --set, and --params or --level; false when the --level badge cannot be read (logged).
  bool beforeFirstScene(Engine& engine);
  // Loads the first scene and starts the bot; false (status_ set) when the scene fails to load.
  bool play(Engine& engine);
  // --scene, else the --level badge's gameplay scene, else the splash (build position 0), as a
  // player's launch opens the game.
  std::string firstScene(Engine& engine) const;
  void writeScreenshot(Engine& engine, Backend& backend, const std::string& path);
  void logLine(const std::string& line);

  Options options_;
  std::ostream& out_;
  std::ostream& err_;
  std::unique_ptr<OutputFile> logFile_;
  bool logFailed_ = false;
  bool outputsFailed_ = false;
  int stdoutError_ = -1;  // errno of standard output's first failure (0: none given); -1 while it works
  std::unique_ptr<Replay> replay_;
  bool screenshotFailed_ = false;
  int status_ = kExitOk;
  bool finished_ = false;
  double limit_ = 0;  // the --seconds limit, infinite without it
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<Backend> backend_;  // declared after the engine: goes first, taking its renderer off
  std::string levelScene_;  // the gameplay scene of the --level badge
};

// Parses the command line (argv[0] is the program) and runs it on the SDL back end (a window, or
// an off-screen surface with --headless); the exit status. Bad arguments
// print a one-line reason and the usage on stderr and give 2.
int runCommandLine(int argc, char** argv);

}  // namespace snack
