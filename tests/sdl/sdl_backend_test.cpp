// The SDL back end's services without a display: input events, the app's life cycle, sound,
// broken art, texts and low memory.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/input/input.h"
#include "platform/scene/scene_manager.h"
#include "platform/sdl/sdl_audio_output.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/sdl_input.h"
#include "platform/sdl/sdl_lifecycle.h"
#include "platform/sdl/sdl_renderer.h"
#include "platform/sdl/text_renderer.h"
#include "tests/sdl/test_scene.h"

using namespace snack;
using namespace snack::test;
namespace fs = std::filesystem;

namespace {

// A fresh asset folder of the running test's own (tests run in parallel) under the temp dir.
fs::path assetFolder(const std::string& name) {
  // The test info exists only while a test or its fixture's SetUp runs, so this helper cannot be
  // called from static initialisers.
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  const fs::path dir = fs::path(testing::TempDir()) / "sdl_backend_test" / test->test_suite_name() / test->name() / name;
  // Leftovers of an earlier run go first. A second call with the same name in one test wipes the
  // folder again, which the loop over broken art relies on to start each case clean.
  fs::remove_all(dir);
  // The three subfolders are made up front because an ofstream creates files but no directories;
  // the tests write straight into them.
  fs::create_directories(dir / "art");
  fs::create_directories(dir / "sounds");
  fs::create_directories(dir / "scenes");
  return dir;
}

// The temporary stream closes at the end of the statement, so the file is complete on disk when
// the function returns.
void writeFile(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// Matches the whole line, unlike countLines, which takes a prefix. The tests that use either one
// first turn on keepInMemory for the engine's log.
bool hasLine(const Log& log, const std::string& text) {
  for (const std::string& l : log.lines())
    if (l == text) return true;
  return false;
}

int countLines(const Log& log, const std::string& start) {
  int n = 0;
  // Searching backwards from position 0 can match only at the start, so this is a prefix test; the
  // bool adds 0 or 1 to the count. The prefix leaves out the tail of messages whose wording is not
  // pinned down.
  for (const std::string& l : log.lines()) n += l.rfind(start, 0) == 0;
  return n;
}

// The options shared by the tests that open a back end; a test wanting something else changes its
// copy, as the missing fonts test does with fontDir.
SdlBackendOptions headless() {
  SdlBackendOptions o;
  o.headless = true;
  o.fontDir = SNACK_FONT_DIR;
  return o;
}

// ---- Input --------------------------------------------------------------------------------

SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
  // Zeroing the whole union first keeps fields the test does not set from holding garbage. SDL
  // gives finger positions as fractions of the window from 0 to 1, not as pixels.
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

SDL_Event mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  // Motion and button events live in different members of the SDL union, so the type decides which
  // one is filled. The button argument has no effect on a motion event.
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x;
    e.motion.y = y;
    e.motion.which = which;
  } else {
    e.button.x = x;
    e.button.y = y;
    e.button.button = button;
    e.button.which = which;
  }
  return e;
}

SDL_Event key(SDL_Scancode code, bool repeat = false) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.scancode = code;
  e.key.repeat = repeat;
  return e;
}

// What one frame should show. The position is compared only while the touch is held or in the
// frame it ends, so an empty position stands for "not checked".
struct FrameState {
  bool held;
  Vec2 position;
  bool back = false;
};

// The two lists run in step: expected needs an entry for each entry of frames, as both are read
// with the same index.
struct InputCase {
  const char* what;
  std::vector<std::vector<SDL_Event>> frames;  // events fed before each frame
  std::vector<FrameState> expected;            // the touch after each frame
};

// Fingers scale by the output size and the mouse by the pixel ratio: 0.25 x 1200 and 0.5 x 600
// give (300, 300), while the mouse at (100, 50) times 1200 / 600 = 2 gives (200, 100).
TEST(SdlInputEvents, BecomeTheOneTouchInOutputPixels) {
  // A high-DPI window: 600 x 300 points, 1200 x 600 pixels.
  const InputCase cases[] = {
      {"a finger lands at its fraction of the output",
       {{finger(SDL_FINGERDOWN, 1, 0.25f, 0.5f)}},
       {{true, {300, 300}}}},
      {"the mouse lands at its window point times the pixel ratio",
       {{mouse(SDL_MOUSEBUTTONDOWN, 100, 50)}},
       {{true, {200, 100}}}},
      {"a mouse event SDL made from a finger is not a second touch",
       {{mouse(SDL_MOUSEBUTTONDOWN, 100, 50, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)}},
       {{false, {}}}},
      {"the right button is no touch", {{mouse(SDL_MOUSEBUTTONDOWN, 100, 50, SDL_BUTTON_RIGHT)}}, {{false, {}}}},
      {"a second finger neither moves nor ends the touch",
       {{finger(SDL_FINGERDOWN, 1, 0.1f, 0.1f), finger(SDL_FINGERDOWN, 2, 0.9f, 0.9f)},
        {finger(SDL_FINGERMOTION, 2, 0.8f, 0.8f), finger(SDL_FINGERUP, 2, 0.8f, 0.8f)},
        {finger(SDL_FINGERMOTION, 1, 0.2f, 0.2f)},
        {finger(SDL_FINGERUP, 1, 0.2f, 0.2f)}},
       {{true, {120, 60}}, {true, {120, 60}}, {true, {240, 120}}, {false, {240, 120}}}},
      {"a drag with the button held moves the touch; without it nothing",
       {{mouse(SDL_MOUSEMOTION, 10, 10)},
        {mouse(SDL_MOUSEBUTTONDOWN, 10, 10), mouse(SDL_MOUSEMOTION, 20, 30)},
        {mouse(SDL_MOUSEBUTTONUP, 25, 35)}},
       {{false, {}}, {true, {40, 60}}, {false, {50, 70}}}},
      {"a finger down while the mouse holds the touch is ignored",
       {{mouse(SDL_MOUSEBUTTONDOWN, 10, 10), finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f)},
        {finger(SDL_FINGERUP, 1, 0.5f, 0.5f)}},
       {{true, {20, 20}}, {true, {20, 20}}}},
      {"escape and the Android back key are the back key; repeats are not",
       {{key(SDL_SCANCODE_ESCAPE)}, {key(SDL_SCANCODE_AC_BACK)}, {key(SDL_SCANCODE_ESCAPE, true)}, {key(SDL_SCANCODE_A)}},
       {{false, {}, true}, {false, {}, true}, {false, {}, false}, {false, {}, false}}},
  };
  for (const InputCase& c : cases) {
    // Both objects are new for each case, so a touch left held at the end of one case, as in the
    // one where the mouse keeps the touch, cannot leak into the next.
    SdlInput sdl;
    sdl.setSizes(600, 300, 1200, 600);
    Input input;
    for (size_t f = 0; f < c.frames.size(); ++f) {
      // All of a frame's events go in before beginFrame, and the state is read after it. Several
      // events can therefore fold into one frame: a press at (10, 10) and a drag to (20, 30) show
      // up as one held touch at (40, 60).
      for (const SDL_Event& e : c.frames[f]) sdl.handle(e, input);
      input.beginFrame();
      const FrameState& want = c.expected[f];
      EXPECT_EQ(input.touchHeld(), want.held) << c.what << ", frame " << f;
      // The frame of the release still has a position worth checking: the mouse let go at (25, 35)
      // must end the touch at (50, 70), not where the last motion left it.
      if (want.held || input.touchEnded()) {
        EXPECT_EQ(input.touchPosition(), want.position) << c.what << ", frame " << f;
      }
      // Checked in every frame, so a back press that stayed on into the next frame would fail the
      // case with the repeated escape key.
      EXPECT_EQ(input.backPressed(), want.back) << c.what << ", frame " << f;
    }
  }
}

// ---- Life cycle ---------------------------------------------------------------------------

class PauseProbe final : public Component {
 public:
  SNACK_COMPONENT(PauseProbe)
  void onApplicationPause(bool paused) override { calls.push_back(paused); }
  // One entry per broadcast in order of arrival, true for a pause and false for a resume, so a
  // doubled or missing call shows up as a different list.
  std::vector<bool> calls;
};

SDL_Event app(Uint32 type) {
  SDL_Event e{};
  e.type = type;
  return e;
}

SDL_Event window(SDL_WindowEventID id) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = Uint8(id);
  return e;
}

// The window and app events overlap, so what counts is whether the overall state changed. After
// focus lost, minimised and restored, the focus is still missing, so the only broadcast is the
// first pause.
TEST(SdlLifecycleEvents, BroadcastOnePauseAndOneResumePerTransition) {
  struct Case {
    const char* what;
    std::vector<SDL_Event> events;
    std::vector<bool> broadcasts;
  };
  const Case cases[] = {
      {"Android: four events, one round trip",
       {app(SDL_APP_WILLENTERBACKGROUND), app(SDL_APP_DIDENTERBACKGROUND), app(SDL_APP_WILLENTERFOREGROUND),
        app(SDL_APP_DIDENTERFOREGROUND)},
       {true, false}},
      {"Android: focus lost with the background, back when focus returns",
       {window(SDL_WINDOWEVENT_FOCUS_LOST), app(SDL_APP_WILLENTERBACKGROUND), app(SDL_APP_DIDENTERBACKGROUND),
        app(SDL_APP_DIDENTERFOREGROUND), window(SDL_WINDOWEVENT_FOCUS_GAINED)},
       {true, false}},
      {"desktop: minimise and restore",
       {window(SDL_WINDOWEVENT_MINIMIZED), window(SDL_WINDOWEVENT_RESTORED)},
       {true, false}},
      {"desktop: focus lost and gained twice",
       {window(SDL_WINDOWEVENT_FOCUS_LOST), window(SDL_WINDOWEVENT_FOCUS_GAINED), window(SDL_WINDOWEVENT_FOCUS_LOST),
        window(SDL_WINDOWEVENT_FOCUS_GAINED)},
       {true, false, true, false}},
      {"desktop: restoring an unfocused window keeps it paused",
       {window(SDL_WINDOWEVENT_FOCUS_LOST), window(SDL_WINDOWEVENT_MINIMIZED), window(SDL_WINDOWEVENT_RESTORED)},
       {true}},
      {"events that change nothing broadcast nothing",
       {window(SDL_WINDOWEVENT_FOCUS_GAINED), window(SDL_WINDOWEVENT_RESTORED), app(SDL_APP_DIDENTERFOREGROUND)},
       {}},
  };
  for (const Case& c : cases) {
    Engine engine{EngineConfig{}};
    auto* probe = engine.createObject("Probe")->addComponent<PauseProbe>();
    // A new lifecycle counts as running: the last case sends only "gained", "restored" and
    // "foreground" events and expects silence.
    SdlLifecycle lifecycle;
    for (const SDL_Event& e : c.events) lifecycle.handle(e, engine);
    EXPECT_EQ(probe->calls, c.broadcasts) << c.what;
  }
}

TEST(SdlLifecycleEvents, PausingCancelsTheHeldTouch) {
  Engine engine{EngineConfig{}};
  SdlBackend backend(engine);
  ASSERT_TRUE(backend.open(headless(), nullptr));
  backend.handleEvent(mouse(SDL_MOUSEBUTTONDOWN, 10, 10), engine);
  // The step carries the press into the frame's input state; the assertion after it makes sure
  // there really is a held touch for the pause to cancel.
  engine.step(1.0f / 60);
  ASSERT_TRUE(engine.input().touchHeld());
  backend.handleEvent(app(SDL_APP_WILLENTERBACKGROUND), engine);
  // No step lies between the pause and this check: the cancel has to take effect at once, without
  // waiting for another frame.
  EXPECT_FALSE(engine.input().touchHeld());
  // The mouse release that follows belongs to no touch.
  backend.handleEvent(app(SDL_APP_DIDENTERFOREGROUND), engine);
  backend.handleEvent(mouse(SDL_MOUSEBUTTONUP, 10, 10), engine);
  engine.step(1.0f / 60);
  // If the cancelled touch were still remembered, this late release would end it and could count
  // as a tap on whatever lies under it.
  EXPECT_FALSE(engine.input().touchEnded());
}

TEST(SdlLifecycleEvents, TerminatingQuitsAndLowMemoryDropsTheCaches) {
  EngineConfig config;
  config.assetDir = SNACK_SOURCE_DIR "/tests/fixtures";
  Engine engine(config);
  engine.log().keepInMemory(true);
  SdlBackend backend(engine);
  ASSERT_TRUE(backend.open(headless(), nullptr));
  buildTestScene(engine);
  engine.step(1.0f / 60);
  // Taking the picture draws the scene, which fills the renderer's caches; the check for more than
  // 0 bytes below keeps the low memory check from passing on caches that were empty all along.
  ASSERT_TRUE(backend.screenshot(engine, (assetFolder("shot") / "lowmem.png").string(), nullptr));
  EXPECT_GT(backend.renderer()->cacheBytes(), 0u);
  backend.handleEvent(app(SDL_APP_LOWMEMORY), engine);
  EXPECT_EQ(backend.renderer()->cacheBytes(), 0u);
  // Low memory must only free the caches; quitting is left to the terminating event that follows.
  EXPECT_FALSE(engine.app().quitRequested());
  backend.handleEvent(app(SDL_APP_TERMINATING), engine);
  EXPECT_TRUE(engine.app().quitRequested());
}

// ---- Sound --------------------------------------------------------------------------------

// A mono 16-bit WAV of a quiet tone.
void writeWav(const fs::path& path, float seconds) {
  // Three seconds make 22050 x 3 = 66150 samples and, at two bytes each, 132300 bytes of data.
  const uint32_t rate = 22050, samples = uint32_t(rate * seconds), bytes = samples * 2;
  std::ofstream out(path, std::ios::binary);
  // The helpers write integers in the machine's own byte order, which is what WAV expects on a
  // little-endian host.
  auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out.write("RIFF", 4);
  // The RIFF size leaves out its own 8-byte header: 4 bytes for "WAVE", 8 + 16 for the format
  // chunk and 8 for the data chunk's header make the 36.
  u32(36 + bytes);
  out.write("WAVEfmt ", 8);
  // The format chunk is 16 bytes: PCM (1), one channel, the sample rate, bytes per second (22050 x
  // 2), bytes per sample frame and bits per sample. Their order is fixed by the format.
  u32(16);
  u16(1);
  u16(1);
  u32(rate);
  u32(rate * 2);
  u16(2);
  u16(16);
  out.write("data", 4);
  u32(bytes);
  // A sawtooth of 50 samples, or 441 Hz, rising from -1000 to 49 x 40 - 1000 = 960, a small part
  // of the 16-bit range.
  for (uint32_t i = 0; i < samples; ++i) u16(uint16_t(int16_t((i % 50) * 40 - 1000)));
}

// Prepares the sound files and the config but builds neither engine nor output, because each test
// must choose its audio driver before the output opens the device.
class SoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = assetFolder("sound");
    writeWav(dir / "sounds/beep.wav", 3);
    writeWav(dir / "sounds/hum.wav", 3);
    config.assetDir = dir.string();
  }
  // The variable belongs to the whole process, so it is cleared lest the next test in the same run
  // inherit this one's driver.
  void TearDown() override { unsetenv("SDL_AUDIODRIVER"); }
  fs::path dir;
  EngineConfig config;
};

TEST_F(SoundTest, LoopsHoldAChannelPerSourceAndOneShotsOverlap) {
  // SDL's dummy driver accepts sound without a real device, so channels behave as if they played.
  // It has to be named before SdlAudioOutput is constructed.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  Engine engine(config);
  SdlAudioOutput out(engine.assets(), engine.log());
  ASSERT_TRUE(out.active());
  const AudioClip* beep = engine.assets().clip("beep.wav");
  const AudioClip* hum = engine.assets().clip("hum.wav");
  ASSERT_TRUE(beep && hum);
  // The handles stand in for two sound sources; loops are looked up by handle, so two sources can
  // loop the same clip independently.
  const Handle a{1, 1}, b{2, 1};

  out.playLoop(a, *hum, 1);
  out.playLoop(b, *hum, 0.5f);
  const int first = out.loopChannel(a);
  ASSERT_GE(first, 0);
  EXPECT_NE(out.loopChannel(b), first);
  out.playLoop(a, *beep, 1);  // replaces what a looped
  // Asked with -1, the mixer counts all busy channels. Two means that the hum source a played
  // before was stopped, not left running beside the beep.
  EXPECT_EQ(Mix_Playing(-1), 2);
  EXPECT_EQ(Mix_GetChunk(out.loopChannel(a)) != Mix_GetChunk(out.loopChannel(b)), true);
  out.stopLoop(a);
  EXPECT_EQ(out.loopChannel(a), -1);
  EXPECT_EQ(Mix_Playing(-1), 1);

  // More one-shots than the first set of channels: they all play.
  for (int i = 0; i < SdlAudioOutput::kChannels + 4; ++i) out.playOneShot(*beep, 1);
  // The loop of b plus kChannels + 4 one-shots make kChannels + 5. The beep lasts three seconds,
  // so the first ones are still playing when they are counted.
  EXPECT_EQ(Mix_Playing(-1), SdlAudioOutput::kChannels + 5);
  EXPECT_EQ(out.loopChannel(b) >= 0 && Mix_Playing(out.loopChannel(b)), true) << "a loop survives the one-shots";

  out.setMasterVolume(0.5f);
  // The argument -1 reads a volume without changing it. MIX_MAX_VOLUME is 128, so half is 64, for
  // the channels and for the music stream alike.
  EXPECT_EQ(Mix_MasterVolume(-1), MIX_MAX_VOLUME / 2);
  EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 2);
}

// Music streams, decoding as it plays, instead of being decoded whole on the main thread. The
// mixer has one stream: a second source looping music waits, silent, and takes the stream when
// the first stops.
TEST_F(SoundTest, MusicStreamsAndASecondMusicWaitsForTheStream) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  // These ten-second tunes are streamed in this test, while the three-second hum from the fixture
  // gets a channel of its own.
  writeWav(dir / "sounds/menu_tune.wav", 10);
  writeWav(dir / "sounds/level_tune.wav", 10);
  Engine engine(config);
  SdlAudioOutput out(engine.assets(), engine.log());
  ASSERT_TRUE(out.active());
  const AudioClip* menu = engine.assets().clip("menu_tune.wav");
  const AudioClip* level = engine.assets().clip("level_tune.wav");
  const AudioClip* hum = engine.assets().clip("hum.wav");
  ASSERT_TRUE(menu && level && hum);
  const Handle a{1, 1}, b{2, 1}, c{3, 1};

  out.playLoop(a, *menu, 0.6f);
  EXPECT_TRUE(out.streaming(a));
  EXPECT_EQ(out.loopChannel(a), -1) << "no channel holds a whole decoded track";
  EXPECT_TRUE(Mix_PlayingMusic());
  out.playLoop(c, *hum, 1);
  EXPECT_GE(out.loopChannel(c), 0) << "a short loop is decoded whole and loops on a channel";

  out.playLoop(b, *level, 0.6f);
  EXPECT_TRUE(out.streaming(a)) << "the first keeps the stream";
  EXPECT_TRUE(out.waitingForStream(b));
  out.stopLoop(a);
  EXPECT_TRUE(out.streaming(b)) << "the one waiting takes it";
  // The stream takes the volume of the source that now holds it: 128 x 0.6 = 76.8, rounded to 77.
  // With the master at half, the next check expects 128 x 0.3 = 38.4, rounded to 38.
  EXPECT_EQ(Mix_VolumeMusic(-1), int(std::lround(MIX_MAX_VOLUME * 0.6)));
  out.setMasterVolume(0.5f);
  EXPECT_EQ(Mix_VolumeMusic(-1), int(std::lround(MIX_MAX_VOLUME * 0.3))) << "the global volume reaches the stream";

  // Source b holds the stream, so a can only queue here. Had stopLoop left a in the queue,
  // stopping b at the end would start the menu tune and the last check would fail.
  out.playLoop(a, *menu, 1);
  out.stopLoop(a);
  EXPECT_FALSE(out.waitingForStream(a)) << "a source that stops no longer waits";
  EXPECT_TRUE(out.streaming(b));
  out.stopLoop(b);
  EXPECT_FALSE(Mix_PlayingMusic());
}

TEST_F(SoundTest, AMissingClipIsAnErrorNamingItsFile) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  Engine engine(config);
  engine.log().keepInMemory(true);
  SdlAudioOutput out(engine.assets(), engine.log());
  // The clip is looked up while its file still exists, so that the failure comes from preloadAll
  // and not from the lookup.
  ASSERT_NE(engine.assets().clip("beep.wav"), nullptr);
  fs::remove(dir / "sounds/beep.wav");
  EXPECT_FALSE(out.preloadAll());
  // The reason after the last colon is left open; the path must be there, and only one line may
  // report it.
  EXPECT_EQ(countLines(engine.log(), "ERROR: cannot load sound " + (dir / "sounds/beep.wav").string() + ": "), 1);
}

TEST_F(SoundTest, WithoutADeviceEverythingIsSilentAndNothingFails) {
  // A driver name SDL does not know makes opening audio fail on every machine, even one with a
  // working sound card.
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  Engine engine(config);
  engine.log().keepInMemory(true);
  SdlAudioOutput out(engine.assets(), engine.log());
  EXPECT_FALSE(out.active());
  // The missing device is logged, but not as an error, since the game is meant to run on without
  // sound.
  EXPECT_EQ(countLines(engine.log(), "no audio device ("), 1);
  EXPECT_EQ(countLines(engine.log(), "ERROR: "), 0);
  const AudioClip* beep = engine.assets().clip("beep.wav");
  // These calls carry no checks of their own; the point is that each returns normally with no
  // device behind it. Preloading must still report success, as nothing is wrong with the files.
  out.playOneShot(*beep, 1);
  out.playLoop(Handle{1, 1}, *beep, 1);
  out.stopLoop(Handle{1, 1});
  out.setMasterVolume(0.3f);
  out.pause(true);
  EXPECT_TRUE(out.preloadAll());
}

// ---- Broken art ---------------------------------------------------------------------------

constexpr const char* kGoodSvg =
    "<svg xmlns='http://www.w3.org/2000/svg' width='50' height='50'><rect width='50' height='50' fill='#0f0'/></svg>";
// Stops in the middle of an attribute of the rect, after a complete svg tag: the size can still be
// read, but the document does not parse.
constexpr const char* kCutOffSvg = "<svg xmlns='http://www.w3.org/2000/svg' width='50' height='50'><rect width='50' he";

TEST(BrokenArt, IsAnErrorNamingTheFile) {
  struct Case {
    const char* what;
    const char* content;  // null: the file is deleted after its size was read
    bool backendFirst;    // the back end checks art as it is read; else preload finds it
    const char* reason;
  };
  const Case cases[] = {
      {"cut off, found as it is read", kCutOffSvg, true, "malformed SVG"},
      {"cut off, found by preload", kCutOffSvg, false, "malformed SVG"},
      {"deleted, found by preload", nullptr, false, "cannot open the file"},
  };
  for (const Case& c : cases) {
    const fs::path dir = assetFolder("broken");
    const fs::path file = dir / "art/broken.svg";
    // The deletion case starts from good art, because the sprite has to be found before its file
    // can go missing.
    writeFile(file, c.content ? c.content : kGoodSvg);
    EngineConfig config;
    config.assetDir = dir.string();
    Engine engine(config);
    engine.log().keepInMemory(true);
    SdlBackend backend(engine);
    // The order is what is being tested: a back end opened before the lookup refuses the sprite
    // there and then, while one opened later lets it through to preload.
    if (c.backendFirst) {
      ASSERT_TRUE(backend.open(headless(), nullptr));
    }
    std::string error;
    const SpriteAsset* sprite = engine.assets().sprite("broken.svg", &error);
    // Removed only after the lookup has read the size, which leaves the engine with a sprite whose
    // file is gone.
    if (!c.content) fs::remove(file);
    if (c.backendFirst) {
      EXPECT_EQ(sprite, nullptr) << c.what;
      EXPECT_NE(error.find(file.string()), std::string::npos) << c.what << ": " << error;
      EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
      // With no sprite in hand there is nothing for preload to find, so the checks below are for
      // the other two cases.
      continue;
    }
    ASSERT_NE(sprite, nullptr) << c.what;
    ASSERT_TRUE(backend.open(headless(), nullptr));
    EXPECT_FALSE(backend.preload(engine)) << c.what;
    EXPECT_EQ(countLines(engine.log(), "ERROR: cannot load art " + file.string() + ": " + c.reason), 1) << c.what;
  }
}

TEST(BrokenArt, FailsTheSceneLoadThatNamesIt) {
  const fs::path dir = assetFolder("broken_scene");
  writeFile(dir / "art/broken.svg", kCutOffSvg);
  writeFile(dir / "scenes/level.json",
            R"({"objects": [{"name": "Thing", "components": [{"type": "SpriteRenderer", "sprite": "broken.svg"}]}]})");
  EngineConfig config;
  config.assetDir = dir.string();
  Engine engine(config);
  SdlBackend backend(engine);
  ASSERT_TRUE(backend.open(headless(), nullptr));
  std::string error;
  EXPECT_FALSE(engine.scenes().loadNow((dir / "scenes/level.json").string(), &error));
  // The error must name the art file and not only the scene, so that whoever reads it knows which
  // of the scene's files to mend.
  EXPECT_NE(error.find((dir / "art/broken.svg").string()), std::string::npos) << error;
}

TEST(BrokenArt, ArtGoneAtDrawTimeIsLoggedOnceAndTheFrameStillDraws) {
  const fs::path dir = assetFolder("gone");
  writeFile(dir / "art/gone.svg", kGoodSvg);
  EngineConfig config;
  config.assetDir = dir.string();
  Engine engine(config);
  engine.log().keepInMemory(true);
  GameObject* cam = engine.createObject("Camera");
  cam->addComponent<Camera>();
  // The sprite is taken before the file is removed and before the back end opens, so the loss
  // comes to light only when the frame is drawn.
  engine.createObject("Thing")->addComponent<SpriteRenderer>()->sprite = engine.assets().sprite("gone.svg");
  fs::remove(dir / "art/gone.svg");
  SdlBackend backend(engine);
  ASSERT_TRUE(backend.open(headless(), nullptr));
  // Every frame asks for the missing art again; three of them show that the error is logged once
  // and that each picture is still written.
  for (int i = 0; i < 3; ++i) {
    engine.step(1.0f / 60);
    EXPECT_TRUE(backend.screenshot(engine, (dir / "shot.png").string(), nullptr));
  }
  EXPECT_EQ(countLines(engine.log(), "ERROR: cannot load art " + (dir / "art/gone.svg").string()), 1);
}

TEST(BrokenArt, MissingFontsFailPreload) {
  Engine engine{EngineConfig{}};
  engine.log().keepInMemory(true);
  SdlBackend backend(engine);
  SdlBackendOptions options = headless();
  options.fontDir = (fs::path(testing::TempDir()) / "no-fonts-here").string();
  // Opening succeeds even without fonts; it is preload that must report them.
  ASSERT_TRUE(backend.open(options, nullptr));
  EXPECT_FALSE(backend.preload(engine));
  EXPECT_TRUE(hasLine(engine.log(), "ERROR: cannot load font " + options.fontDir + "/DejaVuSans.ttf: cannot open the file"));
}

// ---- Texts --------------------------------------------------------------------------------

class TextCache : public ::testing::Test {
 protected:
  void SetUp() override {
    // A software renderer drawing into a small surface in memory needs no window, so the text
    // cache can be tested on its own.
    surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGB888);
    renderer = SDL_CreateSoftwareRenderer(surface);
    text = std::make_unique<TextRenderer>(renderer);
    ASSERT_TRUE(text->loadFonts(SNACK_FONT_DIR, nullptr));
  }
  void TearDown() override {
    // The order matters: the text renderer's textures belong to the SDL renderer, which in turn
    // draws into the surface, so each goes before what it depends on.
    text.reset();
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<TextRenderer> text;
};

TEST_F(TextCache, RendersEachLookOnceAndEvictsWhatWentUnused) {
  TextStyle style;
  style.pixelSize = 30;
  // The last argument is the time in seconds at which the text is used; passing it in lets the
  // test age entries without waiting.
  const TextTexture* first = text->render("Coins 10", style, 0);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(text->render("Coins 10", style, 0.5), first) << "same look: cached";
  EXPECT_EQ(text->entryCount(), 1u);
  const size_t oneEntry = text->textureBytes();
  // Four bytes per pixel of the texture, the measure the cache's total is kept in.
  EXPECT_EQ(oneEntry, size_t(first->width) * size_t(first->height) * 4);

  struct Change {
    const char* what;
    void (*apply)(TextStyle&);
  };
  const Change changes[] = {
      {"size", [](TextStyle& s) { s.pixelSize = 31; }},
      {"weight", [](TextStyle& s) { s.bold = true; }},
      {"colour", [](TextStyle& s) { s.fill = SDL_Color{255, 0, 0, 255}; }},
      {"outline", [](TextStyle& s) { s.outlinePixels = 3; }},
      {"alignment", [](TextStyle& s) { s.align = TextAlign::Left; }},
  };
  for (const Change& c : changes) {
    // Each change starts from the same base style, so exactly one property differs and the new
    // entry can only be due to that one.
    TextStyle other = style;
    c.apply(other);
    const size_t before = text->entryCount();
    const TextTexture* t = text->render("Coins 10", other, 1);
    EXPECT_NE(t, nullptr) << c.what;
    EXPECT_EQ(text->entryCount(), before + 1) << c.what << " is part of the look";
  }
  EXPECT_EQ(text->render("Coins 11", style, 1) != nullptr, true);

  text->evictUnused(2);  // everything was used within the last few seconds
  // The seven are the base look, the five changed ones and "Coins 11". The base look was last used
  // at 0.5, so 1.5 seconds unused is not yet enough to be evicted.
  EXPECT_EQ(text->entryCount(), 7u);
  // Using the base look again refreshes its time. The other six were last used at 1, which is 3.5
  // seconds before this eviction, and that is long enough for them to go.
  text->render("Coins 10", style, 4.5);
  text->evictUnused(4.5);
  EXPECT_EQ(text->entryCount(), 1u) << "only the entry used lately stays";
  EXPECT_EQ(text->textureBytes(), oneEntry);
  text->clear();
  EXPECT_EQ(text->textureBytes(), 0u);
}

// A label popping in with a scale tween asks for a new size every paint: it is drawn from the
// texture it already has (the caller stretches it) instead of rendering every size, and rendered
// at its size once the size holds.
TEST_F(TextCache, ATextWhoseSizeKeepsChangingIsDrawnFromOneTextureUntilItsSizeHolds) {
  TextStyle style;
  style.pixelSize = 20;
  const int steady = 3;
  // Numbers the paints. It goes up once per simulated paint, which is how the cache tells one
  // label changing size from two labels of different sizes.
  uint64_t paint = 1;
  const TextTexture* first = text->renderSteady("Level : 1", style, 0, paint, steady);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->pixelSize, 20) << "first asked for: rendered at once";
  // Twenty paints, each with a size not asked for before, so no size ever holds for the three
  // paints needed.
  for (int size = 21; size <= 40; ++size) {
    style.pixelSize = size;
    const TextTexture* t = text->renderSteady("Level : 1", style, 0, ++paint, steady);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->pixelSize, 20) << "size " << size << " while it grows";
  }
  EXPECT_EQ(text->entryCount(), 1u);
  const TextTexture* held = nullptr;
  // Size 40 was already asked for in the last paint of the loop above, so it has held for at least
  // the required three when the result is checked.
  for (int i = 0; i < steady; ++i) held = text->renderSteady("Level : 1", style, 0, ++paint, steady);
  ASSERT_NE(held, nullptr);
  EXPECT_EQ(held->pixelSize, 40) << "the size held: rendered at it";
  EXPECT_NE(held->id, first->id);
  style.pixelSize = 25;
  // The paint number is deliberately not raised here: 40 and 25 are asked for in the same paint,
  // so the cache must not stretch one label's texture for the other.
  const TextTexture* other = text->renderSteady("Level : 1", style, 0, paint, steady);
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(other->pixelSize, 25) << "a second size in the same paint is another label: rendered";
}

TEST_F(TextCache, OutlineGrowsThePictureByItsWidthOnEachSide) {
  TextStyle plain;
  plain.pixelSize = 40;
  TextStyle outlined = plain;
  outlined.outlinePixels = 3;
  const TextTexture* a = text->render("Snack", plain, 0);
  const TextTexture* b = text->render("Snack", outlined, 0);
  ASSERT_TRUE(a && b);
  // An outline of 3 pixels adds 3 on the left and 3 on the right, so 6 to the width, and the same
  // to the height.
  EXPECT_EQ(b->width, a->width + 6);
  EXPECT_EQ(b->height, a->height + 6);
  // Empty text gives null and not an empty texture, so a caller has to check the result before
  // drawing it.
  EXPECT_EQ(text->render("", plain, 0), nullptr);
}

}  // namespace
