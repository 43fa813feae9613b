#pragma once
// The game's sound catalogue and the build step that fills the asset folder with it.
//
// Every sound is synthesized at its final level, unless the override folder holds a file of the
// same name (an artist's recording), which is then copied as it is.
#include <filesystem>
#include <iosfwd>
#include <string_view>
#include <vector>

#include "audio.h"

namespace snack::soundgen {

struct SoundInfo {
  // Name in the asset folder, e.g. "button_click.ogg"; the extension picks the format: ".ogg"
  // (Ogg Vorbis, a tenth of the bytes; every clip of the game) or ".wav".
  std::string_view file;
  bool loops;             // played as a loop: its last sample flows into its first
  double rmsDb;           // the loudness it is rendered at
};

constexpr double kPeakCeilingDb = -1.0;

const std::vector<SoundInfo>& soundCatalogue();

// Renders one catalogue sound as written to disk. Throws std::invalid_argument for a name that
// is not in the catalogue. The same name gives the same samples on every run.
Audio renderSound(std::string_view file);

// Writes audio to path in the format its extension names (".ogg", else WAV); false when it cannot.
bool writeSound(const std::filesystem::path& path, const Audio& audio);

// Writes every catalogue file into outDir, creating it, then removes what is no longer in the
// catalogue (removeStale). An empty overrideDir, or one that does not exist, overrides nothing.
// Logs one line per file; on failure names the file and returns false.
bool generateAll(const std::filesystem::path& outDir, const std::filesystem::path& overrideDir, std::ostream& log);
// Removes the files of outDir, the generator's own folder, that the catalogue no longer names (a
// clip renamed, or an older build's WAV of a clip now in Ogg), so they are not installed. Logs
// each removal.
void removeStale(const std::filesystem::path& outDir, std::ostream& log);

}  // namespace snack::soundgen
