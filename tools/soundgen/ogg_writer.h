#pragma once
// Ogg Vorbis at kSampleRate through libvorbisenc, for the loops (music, blender, sizzle): about a
// tenth of the bytes of 16-bit WAV. The decoder gives back exactly the frames written (the last
// page's granule position says where the sound ends), so a loop keeps its exact period.
#include <cstdint>
#include <filesystem>
#include <vector>

#include "audio.h"

namespace snack::soundgen {

// Variable bit rate quality, -0.1 (smallest) to 1 (best); 0.4 is about 128 kbit/s for stereo.
constexpr float kOggQuality = 0.4f;

// The encoded file; empty when the encoder refuses the audio (no channels, more than 255).
// Samples outside [-1, 1] are clamped.
std::vector<std::uint8_t> encodeOgg(const Audio& audio, float quality = kOggQuality);

// Returns false when the audio cannot be encoded or the file cannot be written.
bool writeOgg(const std::filesystem::path& path, const Audio& audio, float quality = kOggQuality);

}  // namespace snack::soundgen
