/*
 * Encodes float audio as a complete WAV image in memory, header first and then the samples, and
 * writes that image to disk in one go. The put helpers append to the same vector, so the order of
 * the calls is the layout of the file.
 */
#include "wav_writer.h"

#include <algorithm>
#include <cmath>
#include <fstream>

namespace snack::soundgen {
namespace {

// WAV is little-endian whatever the host is, so bytes are written one by one.
void put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.push_back(std::uint8_t(v & 0xff));
  out.push_back(std::uint8_t((v >> 8) & 0xff));
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  put16(out, v & 0xffff);
  put16(out, v >> 16);
}

// The array type admits only four-character literals; their terminating zero is not written.
void putTag(std::vector<std::uint8_t>& out, const char (&tag)[5]) {
  for (int i = 0; i < 4; ++i) out.push_back(std::uint8_t(tag[i]));
}

}  // namespace

std::vector<std::uint8_t> encodeWav(const Audio& audio) {
  const std::uint32_t channels = std::uint32_t(audio.channels.size());
  const std::uint32_t frames = std::uint32_t(audio.frames());
  const std::uint32_t blockAlign = channels * 2;
  const std::uint32_t dataBytes = frames * blockAlign;

  std::vector<std::uint8_t> out;
  out.reserve(44 + dataBytes);
  putTag(out, "RIFF");
  // Counts what follows the first 8 bytes: 100 stereo frames make 400 data bytes and 436 here.
  put32(out, 36 + dataBytes);
  putTag(out, "WAVE");
  putTag(out, "fmt ");
  put32(out, 16);
  put16(out, 1);  // PCM
  put16(out, channels);
  put32(out, kSampleRate);
  put32(out, kSampleRate * blockAlign);
  put16(out, blockAlign);
  put16(out, 16);
  putTag(out, "data");
  put32(out, dataBytes);
  for (std::uint32_t i = 0; i < frames; ++i) {
    for (const Mono& ch : audio.channels) {
      const float x = std::clamp(ch[i], -1.0f, 1.0f);
      // Scaling by 32767 keeps both extremes in range: 1 gives 32767 and -1 gives -32767.
      const auto s = std::int16_t(std::lround(x * 32767.0f));
      put16(out, std::uint16_t(s));
    }
  }
  return out;
}

bool writeWav(const std::filesystem::path& path, const Audio& audio) {
  const std::vector<std::uint8_t> bytes = encodeWav(audio);
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (!file) return false;
  file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  return bool(file);
}

}  // namespace snack::soundgen
