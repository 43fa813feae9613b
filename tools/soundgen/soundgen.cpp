/*
 * Turns one table of sounds into the files of a folder. generateAll walks the catalogue drawn from
 * that table and either copies an override or has renderSound look the name up, synthesize the
 * take and finish it as a one-shot or a loop. The first failure ends the run, so stale files are
 * cleared only after the whole catalogue has been written.
 */
#include "soundgen.h"

#include <algorithm>
#include <ostream>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "sounds.h"
#include "synth.h"
#include "ogg_writer.h"
#include "wav_writer.h"

namespace snack::soundgen {
namespace {

namespace fs = std::filesystem;

// Short effects share one loudness. The loops sound continuously, so they sit 2 dB lower to be
// heard as equally loud, and the music lower still to stay behind everything.
constexpr double kEffectRmsDb = -18.0;
constexpr double kLoopRmsDb = -20.0;
// Only describes the music: renderSound passes it through unscaled, and musicMenu and musicLevel
// give -22.0 to normalizeLoudness themselves, so a change here has to be made there too.
constexpr double kMusicRmsDb = -22.0;

// Exactly one of the two pointers is set. An effect gives a raw mono take that still needs
// finishing; music comes back finished, at its own level.
struct Entry {
  SoundInfo info;
  Mono (*effect)();
  Audio (*music)();
};

// The views in SoundInfo point at string literals, so they stay valid for the whole run.
const std::vector<Entry>& entries() {
  static const std::vector<Entry> list = {
      {{"button_click.ogg", false, kEffectRmsDb}, buttonClick, nullptr},
      {{"pop_up.ogg", false, kEffectRmsDb}, popUp, nullptr},
      {{"cheer_1.ogg", false, kEffectRmsDb}, cheer1, nullptr},
      {{"cheer_2.ogg", false, kEffectRmsDb}, cheer2, nullptr},
      {{"cheer_3.ogg", false, kEffectRmsDb}, cheer3, nullptr},
      {{"coin_collect.ogg", false, kEffectRmsDb}, coinCollect, nullptr},
      {{"dustbin.ogg", false, kEffectRmsDb}, dustbin, nullptr},
      {{"sauce_pour.ogg", false, kEffectRmsDb}, saucePour, nullptr},
      {{"refuse_no.ogg", false, kEffectRmsDb}, refuseNo, nullptr},
      {{"star_pop.ogg", false, kEffectRmsDb}, starPop, nullptr},
      {{"food_ready.ogg", false, kEffectRmsDb}, foodReady, nullptr},
      {{"burn_warning.ogg", false, kEffectRmsDb}, burnWarning, nullptr},
      {{"splash_chime.ogg", false, kEffectRmsDb}, splashChime, nullptr},
      {{"menu_whoosh.ogg", false, kEffectRmsDb}, menuWhoosh, nullptr},
      {{"purchase.ogg", false, kEffectRmsDb}, purchase, nullptr},
      {{"power_up.ogg", false, kEffectRmsDb}, powerUp, nullptr},
      {{"ad_open.ogg", false, kEffectRmsDb}, adOpen, nullptr},
      {{"ad_reward.ogg", false, kEffectRmsDb}, adReward, nullptr},
      {{"blender.ogg", true, kLoopRmsDb}, blender, nullptr},
      {{"sizzle.ogg", true, kLoopRmsDb}, sizzle, nullptr},
      {{"music_menu.ogg", true, kMusicRmsDb}, nullptr, musicMenu},
      {{"music_level.ogg", true, kMusicRmsDb}, nullptr, musicLevel},
  };
  return list;
}

// The level is set last because the filter and the fades both change the RMS. The fades follow the
// filter, which could otherwise leave the edges off zero.
Audio finishOneShot(Mono take, double rmsDb) {
  Biquad dcBlock(Biquad::Type::Highpass, 20.0, 0.7);
  for (float& v : take) v = dcBlock.process(v);
  // Tails have mostly died away by the end; a longer fade-out lets the rest go without a cut.
  const double seconds = double(take.size()) / kSampleRate;
  // A quarter of the take, at most 40 ms: a 0.06 s click fades over 15 ms, anything from 0.16 s up
  // over the full 40.
  fadeEdges(take, 0.002, std::min(0.04, 0.25 * seconds));
  Audio out{{std::move(take)}};
  normalizeLoudness(out, rmsDb, kPeakCeilingDb, false);
  return out;
}

// No edge fades here, as they would dip the sound at every pass, and the mean is subtracted
// instead of filtered out, because a filter starting from rest would treat the two sides of the
// seam differently.
Audio finishLoop(Mono take, double rmsDb) {
  removeMean(take);
  Audio out{{std::move(take)}};
  normalizeLoudness(out, rmsDb, kPeakCeilingDb, true);
  // Near the written start, so a single play still begins where the take was meant to begin.
  startAtQuietSeam(out, toSamples(0.025), toSamples(0.05));
  return out;
}

}  // namespace

// The comparison is case-sensitive, so ".OGG" would be written as WAV.
bool writeSound(const fs::path& path, const Audio& audio) {
  return path.extension() == ".ogg" ? writeOgg(path, audio) : writeWav(path, audio);
}

const std::vector<SoundInfo>& soundCatalogue() {
  static const std::vector<SoundInfo> list = [] {
    std::vector<SoundInfo> out;
    for (const Entry& e : entries()) out.push_back(e.info);
    return out;
  }();
  return list;
}

// The music pointer is tested first, so for music the loops flag does not choose a finishing step.
Audio renderSound(std::string_view file) {
  for (const Entry& e : entries()) {
    if (e.info.file != file) continue;
    if (e.music) return e.music();
    return e.info.loops ? finishLoop(e.effect(), e.info.rmsDb) : finishOneShot(e.effect(), e.info.rmsDb);
  }
  throw std::invalid_argument("no sound named " + std::string(file));
}

bool generateAll(const fs::path& outDir, const fs::path& overrideDir, std::ostream& log) {
  std::error_code ec;
  fs::create_directories(outDir, ec);
  if (ec) {
    log << "cannot create " << outDir.string() << ": " << ec.message() << "\n";
    return false;
  }
  for (const SoundInfo& sound : soundCatalogue()) {
    const fs::path target = outDir / sound.file;
    // Joining an empty folder would give the bare file name, and a file of that name in the
    // working directory would then count as an override.
    const fs::path artist = overrideDir.empty() ? fs::path() : overrideDir / sound.file;
    if (!artist.empty() && fs::is_regular_file(artist, ec)) {
      fs::copy_file(artist, target, fs::copy_options::overwrite_existing, ec);
      // A fresh time stamp, so the build sees the output as newer than the generator.
      if (!ec) fs::last_write_time(target, fs::file_time_type::clock::now(), ec);
      if (ec) {
        log << "cannot copy " << artist.string() << " to " << target.string() << ": " << ec.message() << "\n";
        return false;
      }
      log << sound.file << ": copied from " << artist.string() << "\n";
      continue;
    }
    const Audio audio = renderSound(sound.file);
    if (!writeSound(target, audio)) {
      log << "cannot write " << target.string() << "\n";
      return false;
    }
    // These levels are measured on the rendered samples, not taken from the table, so they show
    // where the peak ceiling kept a sound below its target.
    log << sound.file << ": synthesized, " << double(audio.frames()) / kSampleRate << " s, RMS "
        << rmsDb(audio) << " dBFS, peak " << peakDb(audio) << " dBFS\n";
  }
  removeStale(outDir, log);
  return true;
}

void removeStale(const fs::path& outDir, std::ostream& log) {
  std::error_code ec;
  std::vector<fs::path> stale;
  // Paths are gathered first and removed afterwards, since deleting entries during the walk may or
  // may not affect what the iterator still returns. If the folder cannot be opened the loop has
  // nothing to visit. Subfolders are left alone.
  for (const fs::directory_entry& e : fs::directory_iterator(outDir, ec)) {
    const std::string name = e.path().filename().string();
    const auto& catalogue = soundCatalogue();
    const bool named = std::any_of(catalogue.begin(), catalogue.end(), [&](const SoundInfo& s) { return s.file == name; });
    if (!named && e.is_regular_file(ec)) stale.push_back(e.path());
  }
  for (const fs::path& p : stale)
    if (fs::remove(p, ec)) log << p.filename().string() << ": removed, no longer made\n";
}

}  // namespace snack::soundgen
