/*
 * Runs the game from parsed options to an exit status. start opens the outputs, loads the replay,
 * builds the engine and back end, applies store values and level choices and loads the first
 * scene; frame then repeats until a quit, the time limit or a fault; finish writes the last
 * outputs and tears down. Steps report failure by returning false with status_ set, and finish
 * turns a good status into a failure when a save, screenshot or output went wrong. The hooks let a
 * caller replace parts such as the back end, so they must be set before start.
 */
#include "app/runner.h"


#include <cerrno>
#include <cstring>
#include <exception>
#include <filesystem>
#include <iostream>
#include <limits>

#include "app/printable_text.h"
#include "app/replay.h"
#include "autoplay/AutoplayBot.h"
#include "game/registration.h"
#include "menus/LevelSelectionButton.h"
#include "platform/engine/backend.h"
#include "platform/core/component_registry.h"
#include "platform/engine/engine.h"
#include "platform/null/null_backend.h"
#include "platform/scene/project_settings.h"
#include "platform/scene/scene_manager.h"
#include "platform/services/output_file.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/sdl_paths.h"
#include "platform/store/store.h"

namespace snack {

namespace {

// The staged assets beside the binary (build/assets), else the installed ones (make install),
// else ./assets.
std::string findAssetDir() {
  // An empty base skips both candidates and leaves "assets" relative to the working directory. The
  // error_code overload makes a folder that cannot be examined count as absent instead of
  // throwing.
  const std::string base = SdlPaths::baseFolder();
  std::error_code ec;
  for (const char* below : {"assets", SNACK_ASSETS_FROM_BINARY})
    if (!base.empty() && std::filesystem::is_directory(base + below, ec)) return base + below;
  return "assets";
}

// The SDL back end: a window, or with --headless an off-screen surface so that screenshots work.
// Null, after an error line, when it cannot open (see RunHooks::makeBackend).
std::unique_ptr<Backend> makeSdlBackend(Engine& engine, bool headless, int width, int height) {
  auto backend = std::make_unique<SdlBackend>(engine);
  SdlBackendOptions options;
  options.headless = headless;
  options.width = width;
  options.height = height;
  std::string error;
  if (backend->open(options, &error)) return backend;
  engine.log().error(error);
  return nullptr;
}

}  // namespace

Runner::Runner(Options options, std::ostream& out, std::ostream& err)
    : options_(std::move(options)), out_(out), err_(err) {}

Runner::~Runner() = default;

// finish runs even when start fails, since it produces the exit status and ends whatever was
// built.
int Runner::run() {
  if (start())
    while (frame()) {
    }
  return finish();
}

bool Runner::start() {
  std::string storePath;
  if (!prepare(storePath) || !makeEngine(storePath)) return false;
  if (!beforeFirstScene(*engine_)) {
    status_ = kExitBadInput;
    return false;
  }
  // Comes after beforeFirstScene, so the hook sees the store with the --set values in it.
  if (hooks.storeOpened) hooks.storeOpened(*engine_);
  limit_ = options_.seconds ? *options_.seconds : std::numeric_limits<double>::infinity();
  // Returns false without touching status_, so zero seconds is no fault: no scene is loaded, and
  // finish can still print the store.
  if (options_.seconds && *options_.seconds <= 0) return false;  // the store alone
  return play(*engine_);
}

// Does the checks that need no engine, so a bad path or a malformed replay ends the run before a
// window opens. The log comes first so that a replay fault can be written to it.
bool Runner::prepare(std::string& storePath) {
  const auto fault = [this](int status) {
    status_ = status;
    return false;
  };
  if (!openLog()) return fault(kExitFailure);
  if (!options_.screenshotPath.empty()) {
    // Asked now because the picture is not written until finish, when a refusal would cost the
    // whole run.
    if (const std::string why = OutputFile::refusal(options_.screenshotPath); !why.empty()) {
      outputFailed("cannot write screenshot " + options_.screenshotPath + ": " + why);
      return fault(kExitFailure);
    }
  }
  if (!findStorePath(storePath)) return fault(kExitFailure);
  if (!options_.replayPath.empty()) {
    std::string error;
    std::optional<Replay> replay = Replay::load(options_.replayPath, &error);
    if (!replay) {
      err_ << "snackstand: " << error << "\n";
      // Written straight to the file because the engine, whose log feeds logLine, does not exist
      // yet.
      if (logFile_) logFile_->write("ERROR: " + error + "\n");
      return fault(kExitBadInput);
    }
    replay_ = std::make_unique<Replay>(std::move(*replay));
  }
  return true;
}

int Runner::finish() {
  // A second call returns the same status and writes nothing again.
  if (finished_) return status_;
  finished_ = true;
  if (engine_ && backend_) {
    if (!options_.screenshotPath.empty()) writeScreenshot(*engine_, *backend_, options_.screenshotPath);
    if (options_.printStore) printStore(*engine_);
    if (replay_) replay_->setScreenshotWriter({});  // it holds the engine and back end that end here
    // Failed saves must be read while the engine still exists. Only a good status is replaced, so
    // an earlier kExitBadInput is kept.
    if (status_ == kExitOk && (screenshotFailed_ || engine_->store().failedSaves() > 0)) status_ = kExitFailure;
  }
  // The back end goes first because it was made for this engine. The log file outlives both, as
  // the engine's log sink writes to it.
  backend_.reset();
  engine_.reset();
  // Progress that could not be saved is a failed run, though the player played on; so is an
  // output that was not written whole.
  if (status_ == kExitOk && !closeOutputs()) status_ = kExitFailure;
  return status_;
}

bool Runner::openLog() {
  if (options_.logPath.empty()) return true;
  auto file = std::make_unique<OutputFile>();
  std::string why;
  if (!file->open(options_.logPath, OutputFile::Mode::Stream, &why)) {
    outputFailed("cannot write log file " + options_.logPath + ": " + why);
    return false;
  }
  // Stored only after a successful open, so a non-null logFile_ means that a log was opened.
  logFile_ = std::move(file);
  return true;
}

// Writes to the streams directly and not through logLine, so a failing log file cannot lead back
// here. The flag it sets is what closeOutputs returns.
void Runner::outputFailed(const std::string& what) {
  outputsFailed_ = true;
  out_ << "ERROR: " << what << '\n';
  flushStandardOutput();
  // Standard output is an output too: when it is the one that fails, the error goes to standard error.
  if (!out_) err_ << "ERROR: " << what << '\n' << std::flush;
}

bool Runner::closeOutputs() {
  std::string why;
  // close is tried even after a failed write; logFailed_ only keeps the same trouble from being
  // reported twice.
  if (logFile_ && !logFile_->close(&why) && !logFailed_) outputFailed("cannot write log file " + options_.logPath + ": " + why);
  logFile_.reset();
  flushStandardOutput();
  if (stdoutError_ >= 0) {
    outputsFailed_ = true;
    err_ << "ERROR: cannot write standard output: "
         << (stdoutError_ ? std::strerror(stdoutError_) : "a write failed") << '\n' << std::flush;
  }
  return !outputsFailed_;
}

void Runner::flushStandardOutput() {
  out_ << std::flush;
  // A negative stdoutError_ means no failure so far. The first errno is kept, since later writes
  // to the failed stream could replace it; zero means that no cause was given, hence the fallback
  // text in closeOutputs.
  if (!out_ && stdoutError_ < 0) stdoutError_ = errno;
}

bool Runner::findStorePath(std::string& path) {
  if (!options_.savePath.empty()) {
    path = options_.savePath;
    return true;
  }
  // Creates the folder when missing. Headless runs use it too, unless given --save.
  std::string error;
  const std::string folder = SdlPaths::prefFolder(&error);
  if (folder.empty()) {
    err_ << "snackstand: no per-user data folder for the store (" << error << "); pass --save FILE\n";
    return false;
  }
  // Joined without a separator, so the folder must already end with one.
  path = folder + "progress.db";
  return true;
}

void Runner::logLine(const std::string& line) {
  out_ << line << '\n';
  flushStandardOutput();
  // Leaves when there is no file, when an earlier write failed, or when this write succeeds. After
  // one failure no more writes to the file are tried.
  if (!logFile_ || logFailed_ || logFile_->write(line + '\n')) return;
  logFailed_ = true;  // said once; the lines go on to standard output
  outputFailed("cannot write log file " + options_.logPath + ": " + logFile_->failure());
}

bool Runner::makeEngine(const std::string& storePath) {
  EngineConfig config;
  config.seed = options_.seed;
  config.adsMode = options_.adsMode;
  config.storePath = storePath;
  config.assetDir = hooks.assetDir.empty() ? findAssetDir() : hooks.assetDir;
  // The game cannot run on the bare engine's project: no catalogue, no layers.
  std::string projectError;
  config.project.emplace();
  if (!config.project->loadFile(config.assetDir + "/project.json", &projectError)) {
    err_ << "snackstand: " << projectError << "\n";
    status_ = kExitBadInput;
    return false;
  }
  // The sink captures this, so the engine must not outlive the Runner.
  config.logSinks.push_back([this](const std::string& line) { logLine(line); });
  engine_ = std::make_unique<Engine>(config);
  if (hooks.registerComponents)
    hooks.registerComponents(engine_->registry());
  else
    registerGameComponents(engine_->registry());
  // With zero seconds nothing is drawn, so the back end is asked for headless and no window
  // appears.
  const bool loadsNothing = options_.seconds && *options_.seconds <= 0;
  backend_ = makeBackend(*engine_, options_.headless || loadsNothing);
  if (!backend_) {
    // A game nobody can see would run on unseen and say nothing.
    engine_->log().error(kNoWindowAdvice);
    status_ = kExitFailure;
    return false;
  }
  if (replay_)
    replay_->setScreenshotWriter([this](const std::string& path) { writeScreenshot(*engine_, *backend_, path); });
  return true;
}

// A null result means that a window was wanted and the hook could not open one. A headless run
// whose hook gives null falls back to NullBackend, and so does a run without a hook, after an info
// line if it wanted a window.
std::unique_ptr<Backend> Runner::makeBackend(Engine& engine, bool headless) {
  if (hooks.makeBackend) {
    std::unique_ptr<Backend> backend = hooks.makeBackend(engine, headless);
    if (backend || !headless) return backend;  // null: the window could not open
  } else if (!headless) {
    engine.log().info("no window back end: running headless");
  }
  return std::make_unique<NullBackend>();
}

bool Runner::beforeFirstScene(Engine& engine) {
  // The values go in before a level is chosen, so the choice is made against the changed store.
  // They are set in command-line order, so the last of two equal keys wins.
  for (const auto& [key, value] : options_.sets) engine.store().setInt(key, value);
  if (const std::optional<MapLevel>& level = options_.level) {
    std::string error;
    if (!LevelSelectionButton::chooseOnMap(engine, level->map, level->number, levelScene_, &error)) {
      engine.log().error("--level: " + error);
      return false;
    }
  }
  const std::optional<LevelParams>& p = options_.params;
  if (!p) return true;
  if (hooks.applyParams)
    hooks.applyParams(engine, *p);
  else
    applyLevelParameters(engine, p->customers, p->targetScore, p->seconds, p->levelNumber);
  return true;
}

bool Runner::play(Engine& engine) {
  std::string error;  // loadNow has logged it
  // The scene must be loaded before the bot starts. Without a startAutoplay hook the run goes on
  // with nobody playing.
  if (!engine.scenes().loadNow(firstScene(engine), &error)) {
    status_ = kExitBadInput;
    return false;
  }
  if (options_.autoplay) {
    if (hooks.startAutoplay)
      hooks.startAutoplay(engine);
    else
      engine.log().info("--autoplay: no bot in this build yet");
  }
  return true;
}

// A failure does not stop the game; the flag makes finish report it in the exit status.
void Runner::writeScreenshot(Engine& engine, Backend& backend, const std::string& path) {
  std::string error;
  if (backend.screenshot(engine, path, &error)) return;
  engine.log().error(error);
  screenshotFailed_ = true;
}

std::string Runner::firstScene(Engine& engine) const {
  // An explicit scene wins over the one that --level chose, and both win over the first entry of
  // the build list.
  if (!options_.scene.empty()) return options_.scene;
  if (!levelScene_.empty()) return levelScene_;
  if (const std::string* splash = engine.project().buildSceneName(0)) return *splash;
  return "0.SplashScene";  // an empty build list: the load names the missing scene in its error
}

bool Runner::frame() {
  // Once the run has ended or failed, further calls do nothing and return false.
  if (!engine_ || finished_ || status_ != kExitOk) return false;
  Engine& engine = *engine_;
  Backend& backend = *backend_;
  // The tolerance stops a clock that sums to just under the limit from earning one more frame.
  if (engine.app().quitRequested() || engine.time().realtimeSinceStartup() + kTimeTolerance >= limit_) return false;
  backend.pollEvents(engine);
  // Asked again because polling may itself bring the quit; the frame is then dropped before it is
  // stepped.
  if (engine.app().quitRequested()) return false;
  const float seconds = backend.frameSeconds();
  // The replay gets the time at the end of this frame: with the clock at 0.48 and a frame of 0.02,
  // an action at 0.5 runs now. Its input has to be queued before step to count in this frame.
  if (replay_ && !replay_->beforeFrame(engine, engine.time().realtimeSinceStartup() + seconds)) {
    engine.log().error(replay_->error());
    status_ = kExitBadInput;
    return false;
  }
  engine.step(seconds);
  // Drawn before afterFrame, so that replay screenshots show this frame.
  backend.present(engine);
  if (replay_) replay_->afterFrame();
  // A load that failed during the frame has logged its error; the scene stayed as it was.
  if (!engine.scenes().lastError().empty()) {
    status_ = kExitBadInput;
    return false;
  }
  return true;
}

void Runner::printStore(Engine& engine) {
  // Escaping the key keeps each entry on one line, even when a key holds a newline.
  for (const auto& [key, value] : engine.store().all()) out_ << printableText(key) << '=' << value << '\n';
  flushStandardOutput();
}

int runCommandLine(int argc, char** argv) {
  // With argc 0 there is no program name to skip, and the list is empty.
  const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  ParsedCommandLine parsed = parseCommandLine(args);
  if (parsed.outcome == ParsedCommandLine::Outcome::Help) {
    std::cout << usage();
    return Runner::kExitOk;
  }
  if (parsed.outcome == ParsedCommandLine::Outcome::Error) {
    std::cerr << "snackstand: " << parsed.error << "\n" << usage();
    return Runner::kExitBadInput;
  }
  try {
    // Copied out before the options are moved into the Runner; the hooks below capture these
    // copies.
    const double pace = parsed.options.autoplayPace;
    const int width = parsed.options.width, height = parsed.options.height;
    Runner runner(std::move(parsed.options), std::cout, std::cerr);
    runner.hooks.makeBackend = [width, height](Engine& engine, bool headless) {
      return makeSdlBackend(engine, headless, width, height);
    };
    runner.hooks.startAutoplay = [pace](Engine& engine) { AutoplayBot::start(engine)->setPace(pace); };
    return runner.run();
  } catch (const std::exception& e) {
    std::cerr << "snackstand: unexpected failure: " << e.what() << "\n";
    return Runner::kExitFailure;
  }
}

}  // namespace snack
