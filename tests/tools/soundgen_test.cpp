// The sound generator's output: what would be heard as a click, a clip, a seam or a wrong file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <unistd.h>

#include <vorbis/vorbisfile.h>

#include "tools/soundgen/instruments.h"
#include "tools/soundgen/ogg_writer.h"
#include "tools/soundgen/soundgen.h"
#include "tools/soundgen/synth.h"
#include "tools/soundgen/wav_writer.h"

namespace sg = snack::soundgen;
namespace fs = std::filesystem;

namespace {

// Rendered once for the whole program: the music loops take a moment.
const sg::Audio& rendered(std::string_view file) {
  static std::map<std::string, sg::Audio, std::less<>> cache;
  auto it = cache.find(file);
  if (it == cache.end()) it = cache.emplace(std::string(file), sg::renderSound(file)).first;
  return it->second;
}

struct Expected {
  const char* file;
  double minSeconds, maxSeconds;
  std::size_t channels;
  std::size_t exactFrames;  // loops whose period is fixed by tempo and bars; 0 when free
};

const Expected kExpected[] = {
    {"button_click.ogg", 0.04, 0.08, 1, 0},
    {"pop_up.ogg", 0.2, 0.3, 1, 0},
    {"cheer_1.ogg", 0.5, 0.9, 1, 0},
    {"cheer_2.ogg", 0.5, 0.9, 1, 0},
    {"cheer_3.ogg", 0.5, 0.9, 1, 0},
    {"coin_collect.ogg", 0.25, 0.45, 1, 0},
    {"dustbin.ogg", 0.3, 0.5, 1, 0},
    {"sauce_pour.ogg", 0.4, 0.6, 1, 0},
    {"refuse_no.ogg", 0.3, 0.5, 1, 0},
    {"star_pop.ogg", 0.3, 0.6, 1, 0},
    {"food_ready.ogg", 0.3, 0.6, 1, 0},
    {"burn_warning.ogg", 0.2, 0.4, 1, 0},
    {"splash_chime.ogg", 0.9, 1.2, 1, 0},
    {"menu_whoosh.ogg", 0.3, 0.5, 1, 0},
    {"purchase.ogg", 0.4, 0.7, 1, 0},
    {"power_up.ogg", 0.5, 0.8, 1, 0},
    {"ad_open.ogg", 0.4, 0.6, 1, 0},
    {"ad_reward.ogg", 0.7, 0.9, 1, 0},
    {"blender.ogg", 1.5, 2.5, 1, 0},
    {"sizzle.ogg", 1.5, 2.5, 1, 0},
    {"music_menu.ogg", 16, 24, 2, 8 * 4 * 29400},   // 8 bars at 90 BPM
    {"music_level.ogg", 16, 24, 2, 8 * 4 * 23625},  // 8 bars at 112 BPM
};

void PrintTo(const Expected& e, std::ostream* os) { *os << e.file; }

const sg::SoundInfo& infoOf(std::string_view file) {
  const auto& list = sg::soundCatalogue();
  auto it = std::find_if(list.begin(), list.end(), [&](const sg::SoundInfo& s) { return s.file == file; });
  if (it == list.end()) throw std::runtime_error("not in the catalogue: " + std::string(file));
  return *it;
}

// Reads Ogg Vorbis bytes back as the game's mixer does (libvorbisfile), planar floats.
sg::Audio decodeOgg(const std::vector<std::uint8_t>& bytes) {
  struct Reader {
    const std::vector<std::uint8_t>* bytes;
    std::size_t at = 0;
  } reader{&bytes};
  ov_callbacks io{};
  io.read_func = [](void* out, size_t size, size_t count, void* source) -> size_t {
    auto& r = *static_cast<Reader*>(source);
    const std::size_t n = std::min(size * count, r.bytes->size() - r.at);
    std::copy_n(r.bytes->data() + r.at, n, static_cast<std::uint8_t*>(out));
    r.at += n;
    return size ? n / size : 0;
  };
  OggVorbis_File file;
  sg::Audio out;
  if (ov_open_callbacks(&reader, &file, nullptr, 0, io) != 0) return out;
  out.channels.resize(std::size_t(ov_info(&file, -1)->channels));
  for (;;) {
    float** pcm = nullptr;
    int section = 0;
    const long frames = ov_read_float(&file, &pcm, 4096, &section);
    if (frames <= 0) break;
    for (std::size_t c = 0; c < out.channels.size(); ++c) out.channels[c].insert(out.channels[c].end(), pcm[c], pcm[c] + frames);
  }
  ov_clear(&file);
  return out;
}

class EverySound : public ::testing::TestWithParam<Expected> {};
class EveryLoop : public ::testing::TestWithParam<Expected> {};

// Runs while tests are being registered, so a name missing from the catalogue is left to
// NamesExactlyTheFilesTheGameLoads rather than thrown here.
std::vector<Expected> loopsOnly() {
  std::vector<Expected> out;
  for (const Expected& e : kExpected) {
    for (const sg::SoundInfo& s : sg::soundCatalogue()) {
      if (s.file == e.file && s.loops) out.push_back(e);
    }
  }
  return out;
}

std::string caseName(const ::testing::TestParamInfo<Expected>& info) {
  std::string name = info.param.file;
  return name.substr(0, name.find('.'));
}

}  // namespace

TEST(SoundCatalogue, NamesExactlyTheFilesTheGameLoads) {
  std::set<std::string> catalogue, expected;
  for (const sg::SoundInfo& s : sg::soundCatalogue()) catalogue.insert(std::string(s.file));
  for (const Expected& e : kExpected) expected.insert(e.file);
  EXPECT_EQ(catalogue, expected);
  EXPECT_EQ(catalogue.size(), sg::soundCatalogue().size()) << "a name is listed twice";
}

TEST_P(EverySound, HasItsLengthAndChannels) {
  const sg::Audio& a = rendered(GetParam().file);
  ASSERT_EQ(a.channels.size(), GetParam().channels);
  const double seconds = double(a.frames()) / sg::kSampleRate;
  EXPECT_GE(seconds, GetParam().minSeconds);
  EXPECT_LE(seconds, GetParam().maxSeconds);
  if (GetParam().exactFrames) {
    EXPECT_EQ(a.frames(), GetParam().exactFrames);
  }
}

// A sound that begins or ends away from zero clicks when it starts or is cut.
TEST_P(EverySound, StartsAndEndsAtSilence) {
  for (const sg::Mono& ch : rendered(GetParam().file).channels) {
    EXPECT_LT(std::abs(ch.front()), 0.01f);
    EXPECT_LT(std::abs(ch.back()), 0.01f);
  }
}

TEST_P(EverySound, NeverReachesTheCeiling) {
  EXPECT_LE(sg::peakDb(rendered(GetParam().file)), sg::kPeakCeilingDb);
}

// Effects must match each other, or one cheer jumps out over the rest.
TEST_P(EverySound, HasItsCatalogueLoudness) {
  EXPECT_NEAR(sg::rmsDb(rendered(GetParam().file)), infoOf(GetParam().file).rmsDb, 1.0);
}

// Played as a loop, the step from the last sample to the first must be no bigger than the steps
// the sound takes anyway around there.
void expectSmoothSeam(const sg::Audio& audio) {
  const std::size_t around = std::size_t(sg::toSamples(0.002));
  for (const sg::Mono& ch : audio.channels) {
    float local = 0.0f;
    for (std::size_t i = 1; i < around; ++i) {
      local = std::max({local, std::abs(ch[i] - ch[i - 1]), std::abs(ch[ch.size() - i] - ch[ch.size() - i - 1])});
    }
    EXPECT_LE(std::abs(ch.front() - ch.back()), std::max(local, 1e-3f));
  }
}

TEST_P(EveryLoop, SeamIsNoSharperThanItsSurroundings) { expectSmoothSeam(rendered(GetParam().file)); }

INSTANTIATE_TEST_SUITE_P(Catalogue, EverySound, ::testing::ValuesIn(kExpected), caseName);
INSTANTIATE_TEST_SUITE_P(Catalogue, EveryLoop, ::testing::ValuesIn(loopsOnly()), caseName);

// The cheer is picked at random per served item; three copies of one take would sound like one.
TEST(Cheers, AreThreeDifferentSounds) {
  const char* cheers[] = {"cheer_1.ogg", "cheer_2.ogg", "cheer_3.ogg"};
  for (int a = 0; a < 3; ++a) {
    for (int b = a + 1; b < 3; ++b) {
      const sg::Mono& x = rendered(cheers[a]).channels[0];
      const sg::Mono& y = rendered(cheers[b]).channels[0];
      double xy = 0, xx = 0, yy = 0;
      for (std::size_t i = 0; i < std::min(x.size(), y.size()); ++i) {
        xy += double(x[i]) * y[i];
        xx += double(x[i]) * x[i];
        yy += double(y[i]) * y[i];
      }
      EXPECT_LT(std::abs(xy) / std::sqrt(xx * yy), 0.5) << cheers[a] << " vs " << cheers[b];
    }
  }
}

// Builds must be reproducible: noise comes from fixed seeds, never from the clock.
TEST(Render, GivesTheSameSamplesEveryTime) {
  for (const char* file : {"sizzle.ogg", "dustbin.ogg", "cheer_2.ogg"}) {
    EXPECT_EQ(sg::renderSound(file).channels, rendered(file).channels) << file;
  }
}

// A build tree kept across a rename (effects once WAV, now Ogg) must not install the old files.
TEST(Output, StaleFilesAreRemovedAndTheCataloguesKept) {
  const std::filesystem::path dir = std::filesystem::path(testing::TempDir()) / "soundgen_stale";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir / "keep_dir");
  for (const char* name : {"sizzle.ogg", "sizzle.wav", "music_menu.wav"}) std::ofstream(dir / name) << "x";
  std::ostringstream log;
  sg::removeStale(dir, log);
  EXPECT_TRUE(std::filesystem::exists(dir / "sizzle.ogg"));
  EXPECT_FALSE(std::filesystem::exists(dir / "sizzle.wav"));
  EXPECT_FALSE(std::filesystem::exists(dir / "music_menu.wav"));
  EXPECT_TRUE(std::filesystem::exists(dir / "keep_dir")) << "only files are the generator's";
  EXPECT_NE(log.str().find("music_menu.wav: removed"), std::string::npos);
}

TEST(Render, RejectsAnUnknownName) { EXPECT_THROW(sg::renderSound("nope.wav"), std::invalid_argument); }

// What makes a loop seamless: events past the end reappear at the start, and stateful
// processing starts from the state the end of the loop leaves behind.
TEST(LoopTools, WrappedMixContinuesAtTheStart) {
  sg::Mono loop(10, 0.0f);
  sg::mixWrapped(loop, {1, 2, 3, 4}, 8, 0.5f);
  EXPECT_EQ(loop, (sg::Mono{1.5f, 2, 0, 0, 0, 0, 0, 0, 0.5f, 1}));
}

TEST(LoopTools, ProcessLoopGivesTheSteadyStateOfEndlessRepetition) {
  const std::size_t period = 4410;
  sg::Mono once(period);
  for (std::size_t i = 0; i < period; ++i) once[i] = float(std::sin(sg::kTwoPi * 7.0 * double(i) / period));
  sg::Mono endless;
  for (int k = 0; k < 4; ++k) endless.insert(endless.end(), once.begin(), once.end());
  sg::Biquad a(sg::Biquad::Type::Lowpass, 300.0, 4.0), b = a;
  for (float& v : endless) v = a.process(v);
  sg::processLoop(once, [&](float x) { return b.process(x); });
  for (std::size_t i = 0; i < period; ++i) ASSERT_NEAR(once[i], endless[3 * period + i], 1e-4) << i;
}

TEST(LoopTools, ReverbTailOfTheEndRingsOverTheStart) {
  sg::Mono send(std::size_t(sg::toSamples(1.5)), 0.0f);
  send[send.size() - 100] = 1.0f;  // a hit just before the seam
  sg::Mono left, right;
  sg::Reverb(0.8, 0.3).processLoop(send, left, right);
  double start = 0;
  for (std::size_t i = 0; i < 4410; ++i) start += std::abs(left[i]) + std::abs(right[i]);
  EXPECT_GT(start, 1e-3);
}

// The lowered gain must stay smooth and only act near the peaks.
TEST(Loudness, LimiterHoldsTheCeilingAndLeavesQuietPartsAlone) {
  sg::Audio a{{sg::Mono(4410, 0.1f)}};
  a.channels[0][2000] = 2.0f;
  sg::limitPeaks(a, -1.0, false);
  EXPECT_LE(sg::peakDb(a), -1.0 + 1e-6);
  EXPECT_FLOAT_EQ(a.channels[0][0], 0.1f);
  EXPECT_FLOAT_EQ(a.channels[0][4409], 0.1f);
}

TEST(Wav, HeaderAndSamplesAreLittleEndianInterleavedPcm) {
  const sg::Audio a{{{0.0f, 1.0f, -1.5f}, {0.5f, -0.5f, 2.0f}}};
  const std::vector<std::uint8_t> b = sg::encodeWav(a);
  auto u16 = [&](std::size_t at) { return unsigned(b[at] | (b[at + 1] << 8)); };
  auto u32 = [&](std::size_t at) { return u16(at) | (u16(at + 2) << 16); };
  auto s16 = [&](std::size_t at) { return int(std::int16_t(u16(at))); };
  ASSERT_EQ(b.size(), 44u + 12u);
  EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "RIFF");
  EXPECT_EQ(u32(4), 36u + 12u);
  EXPECT_EQ(std::string(b.begin() + 8, b.begin() + 16), "WAVEfmt ");
  EXPECT_EQ(u16(20), 1u);  // PCM
  EXPECT_EQ(u16(22), 2u);
  EXPECT_EQ(u32(24), 44100u);
  EXPECT_EQ(u32(28), 44100u * 4u);
  EXPECT_EQ(u16(32), 4u);
  EXPECT_EQ(u16(34), 16u);
  EXPECT_EQ(std::string(b.begin() + 36, b.begin() + 40), "data");
  EXPECT_EQ(u32(40), 12u);
  const int samples[] = {0, 16384, 32767, -16384, -32767, 32767};  // interleaved, clamped
  for (int i = 0; i < 6; ++i) EXPECT_EQ(s16(44 + 2 * std::size_t(i)), samples[i]) << i;
}

// A loop plays for minutes: decoded from its Ogg file it must keep its exact period (a frame
// more or less drifts against the beat at every repeat) and sound as it was rendered, seam included.
TEST_P(EveryLoop, DecodedFromItsFileKeepsItsPeriodLoudnessAndSeam) {
  const sg::Audio& loop = rendered(GetParam().file);
  ASSERT_TRUE(std::string_view(GetParam().file).ends_with(".ogg")) << "loops are written as Ogg Vorbis";
  const std::vector<std::uint8_t> bytes = sg::encodeOgg(loop);
  ASSERT_FALSE(bytes.empty());
  EXPECT_LT(bytes.size(), loop.frames() * loop.channels.size() * 2 / 4) << "a quarter of 16-bit WAV at most";
  const sg::Audio decoded = decodeOgg(bytes);
  ASSERT_EQ(decoded.channels.size(), loop.channels.size());
  EXPECT_EQ(decoded.frames(), loop.frames());
  EXPECT_NEAR(sg::rmsDb(decoded), sg::rmsDb(loop), 0.5);
  expectSmoothSeam(decoded);
}

TEST(Ogg, SameSoundSameFileAndNothingForNoChannels) {
  const sg::Audio& music = rendered("music_level.ogg");
  EXPECT_EQ(sg::encodeOgg(music), sg::encodeOgg(music));
  EXPECT_TRUE(sg::encodeOgg(sg::Audio{}).empty());
}

// Every file but one has an artist's take, which must be copied byte for byte; the last one is
// synthesized. (Overriding most also keeps the test from rendering everything twice.)
TEST(Generate, CopiesTheArtistsFilesAndSynthesizesTheRest) {
  const std::string synthesized = "button_click.ogg";
  const fs::path root = fs::temp_directory_path() / ("soundgen_test_" + std::to_string(::getpid()));
  fs::remove_all(root);
  fs::create_directories(root / "artist");
  for (const sg::SoundInfo& s : sg::soundCatalogue()) {
    if (s.file != synthesized) std::ofstream(root / "artist" / s.file, std::ios::binary) << "take of " << s.file;
  }
  std::ostringstream log;
  ASSERT_TRUE(sg::generateAll(root / "out", root / "artist", log)) << log.str();
  for (const sg::SoundInfo& s : sg::soundCatalogue()) {
    std::ifstream in(root / "out" / s.file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (s.file == synthesized) {
      const std::vector<std::uint8_t> ogg = sg::encodeOgg(rendered(s.file));
      EXPECT_EQ(bytes, std::string(ogg.begin(), ogg.end()));
    } else {
      EXPECT_EQ(bytes, "take of " + std::string(s.file));
    }
  }
  fs::remove_all(root);
}
