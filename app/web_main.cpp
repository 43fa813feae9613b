// The browser build's entry. The page's query string is the command line (app/query_string.h);
// the store's folder is loaded from IndexedDB before the run starts (platform/sdl/web_storage.h);
// then the browser owns the loop: one frame per animation frame. The run, its engine and its back
// end live on the heap, since main returns at once and the browser calls back into them.
// When the run ends (a quit, a load that failed) the page hears the exit status through
// Module.onGameExit, and shows its own message.
#include <emscripten.h>

#include <exception>
#include <iostream>
#include <memory>

#include "app/command_line.h"
#include "app/query_string.h"
#include "app/runner.h"
#include "autoplay/AutoplayBot.h"
#include "platform/engine/engine.h"
#include "platform/input/input.h"
#include "platform/input/touch_point.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/sdl_paths.h"
#include "platform/sdl/web_storage.h"
#include "platform/store/store.h"

namespace snack {
namespace {

constexpr const char* kAssetDir = "/assets";  // where the packaged assets are mounted

std::unique_ptr<Runner> gRunner;
Options gOptions;

EM_JS(char*, snack_page_query, (), {
  const q = location.search || "";
  const size = lengthBytesUTF8(q) + 1;
  const p = _malloc(size);
  stringToUTF8(q, p, size);
  return p;
});

EM_JS(void, snack_page_exit, (int status), {
  if (Module.onGameExit) Module.onGameExit(status);
});

void exitWith(int status) {
  std::cout << std::flush;
  std::cerr << std::flush;
  snack_page_exit(status);
}

std::unique_ptr<Backend> makeWebBackend(Engine& engine, bool) {
  auto backend = std::make_unique<SdlBackend>(engine);
  SdlBackendOptions options;
  options.hostPaced = true;
  std::string error;
  if (backend->open(options, &error)) return backend;
  engine.log().error(error);
  return nullptr;
}

void endRun() {
  emscripten_cancel_main_loop();
  WebStorage::detach();
  int status = Runner::kExitFailure;
  try {
    status = gRunner->finish();
  } catch (const std::exception& e) {
    std::cerr << "snackstand: unexpected failure: " << e.what() << "\n";
  }
  WebStorage::sync();  // what the last frames wrote
  exitWith(status);
}

void frame() {
  bool more = false;
  try {
    more = gRunner->frame();
  } catch (const std::exception& e) {
    std::cerr << "snackstand: unexpected failure: " << e.what() << "\n";
  }
  if (!more) endRun();
}

void startRun(const std::string& storageError) {
  // --print-store prints once the store is open: a page never reaches the exit where it would.
  const bool printStore = gOptions.printStore;
  Options options = gOptions;
  options.printStore = false;
  gRunner = std::make_unique<Runner>(options, std::cout, std::cerr);
  RunHooks& hooks = gRunner->hooks;
  hooks.assetDir = kAssetDir;
  hooks.makeBackend = makeWebBackend;
  const double pace = gOptions.autoplayPace;
  hooks.startAutoplay = [pace](Engine& engine) { AutoplayBot::start(engine)->setPace(pace); };
  hooks.storeOpened = [printStore, storageError](Engine& engine) {
    if (!storageError.empty())
      engine.log().error("the browser's storage cannot be opened (" + storageError +
                         "): progress is kept for this visit only");
    WebStorage::attach(engine.store());
    WebStorage::sync();  // the --set keys
    if (printStore) gRunner->printStore(engine);
  };
  bool started = false;
  try {
    started = gRunner->start();
  } catch (const std::exception& e) {
    std::cerr << "snackstand: unexpected failure: " << e.what() << "\n";
  }
  if (!started) return endRun();
  emscripten_set_main_loop(frame, 0, false);  // 0: the browser's animation frames
}

}  // namespace
}  // namespace snack

// The page's back gesture (and its Escape key, through SDL) reaches the game as the back key.
extern "C" EMSCRIPTEN_KEEPALIVE void snack_web_back() {
  if (snack::gRunner && snack::gRunner->engine()) snack::gRunner->engine()->input().pushBack();
}

// Where a finger touches the object a replay target names ("OkButton", "Canvas/StartingPage/*",
// ":Type"): the canvas pixel, as two floats, or null when no active object answers. The browser
// tests aim their taps with it, as replays do natively.
extern "C" EMSCRIPTEN_KEEPALIVE const float* snack_web_touch_point(const char* target) {
  static float point[2];
  if (!snack::gRunner || !snack::gRunner->engine() || !target) return nullptr;
  snack::Engine& engine = *snack::gRunner->engine();
  const snack::GameObject* object = snack::findTouchTarget(engine, target);
  const std::optional<snack::Vec2> at = object ? snack::touchPointOf(engine, *object) : std::nullopt;
  if (!at) return nullptr;
  point[0] = at->x;
  point[1] = at->y;
  return point;
}

int main() {
  using namespace snack;
  char* query = snack_page_query();
  const QueryArguments fromQuery = argumentsFromQuery(query);
  free(query);
  if (!fromQuery.error.empty()) {
    std::cerr << "snackstand: " << fromQuery.error << "\n";
    exitWith(Runner::kExitBadInput);
    return 0;
  }
  ParsedCommandLine parsed = parseCommandLine(fromQuery.args);
  if (parsed.outcome != ParsedCommandLine::Outcome::Run) {
    if (parsed.outcome == ParsedCommandLine::Outcome::Error) std::cerr << "snackstand: " << parsed.error << "\n";
    std::cerr << usage();
    exitWith(parsed.outcome == ParsedCommandLine::Outcome::Help ? Runner::kExitOk : Runner::kExitBadInput);
    return 0;
  }
  gOptions = std::move(parsed.options);
  // The per-user folder, as on the desktop, kept on IndexedDB.
  std::string error;
  const std::string folder = SdlPaths::prefFolder(&error);
  if (folder.empty()) {
    std::cerr << "snackstand: no per-user data folder for the store (" << error << ")\n";
    exitWith(Runner::kExitFailure);
    return 0;
  }
  gOptions.savePath = folder + "progress.db";
  WebStorage::mount(folder, [](const std::string& storageError) { startRun(storageError); });
  return 0;
}
