#pragma once
// 16-bit PCM WAV at kSampleRate, channels interleaved, the plain 44-byte header every player reads.
#include <cstdint>
#include <filesystem>
#include <vector>

#include "audio.h"

namespace snack::soundgen {

// Samples outside [-1, 1] are clamped, the rest rounded to the nearest 16-bit step.
std::vector<std::uint8_t> encodeWav(const Audio& audio);

// Returns false when the file cannot be written.
bool writeWav(const std::filesystem::path& path, const Audio& audio);

}  // namespace snack::soundgen
