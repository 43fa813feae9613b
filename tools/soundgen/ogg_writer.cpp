/*
 * Encodes float samples to Ogg Vorbis in memory, then writes the result to disk in one go.
 * encodeOgg calls start once, write for each block and finish last; packets pass from the analysis
 * through the bitrate manager into the Ogg stream, whose pages collect in one byte vector. An
 * empty vector means failure, and writeOgg checks for it before opening the file, so a refused
 * encoding leaves an existing file untouched.
 */
#include "ogg_writer.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <fstream>

namespace snack::soundgen {
namespace {

constexpr std::size_t kBlockFrames = 4096;  // frames handed to the encoder at a time

// The stream state of one encoding, released whatever way the encoding ends.
class Encoder {
 public:
  Encoder() {
    vorbis_info_init(&info_);
    vorbis_comment_init(&comment_);
  }
  // Tears down in reverse order of setup, since the block refers to the DSP state and that to the
  // info. The flags skip what a failed start did not set up.
  ~Encoder() {
    if (streamReady_) ogg_stream_clear(&stream_);
    if (blockReady_) vorbis_block_clear(&block_);
    if (dspReady_) vorbis_dsp_clear(&dsp_);
    vorbis_comment_clear(&comment_);
    vorbis_info_clear(&info_);
  }
  Encoder(const Encoder&) = delete;
  Encoder& operator=(const Encoder&) = delete;

  bool start(int channels, float quality) {
    if (vorbis_encode_init_vbr(&info_, channels, kSampleRate, quality) != 0) return false;
    vorbis_comment_add_tag(&comment_, "ENCODER", "Snack Stand soundgen");
    dspReady_ = vorbis_analysis_init(&dsp_, &info_) == 0;
    blockReady_ = dspReady_ && vorbis_block_init(&dsp_, &block_) == 0;
    // A fixed serial number: the same sound gives the same bytes on every build.
    streamReady_ = blockReady_ && ogg_stream_init(&stream_, 0x534e4b31) == 0;
    if (!streamReady_) return false;
    ogg_packet id, comments, codebooks;
    // Vorbis wants these three header packets first and in this order; a decoder needs them before
    // any audio.
    vorbis_analysis_headerout(&dsp_, &comment_, &id, &comments, &codebooks);
    ogg_stream_packetin(&stream_, &id);
    ogg_stream_packetin(&stream_, &comments);
    ogg_stream_packetin(&stream_, &codebooks);
    ogg_page page;
    while (ogg_stream_flush(&stream_, &page) != 0) append(page);  // audio starts on a page of its own
    return true;
  }

  // count must be above zero, as libvorbis takes a zero count for the end of the stream.
  void write(const Audio& audio, std::size_t from, std::size_t count) {
    float** buffer = vorbis_analysis_buffer(&dsp_, int(count));
    for (std::size_t c = 0; c < audio.channels.size(); ++c)
      for (std::size_t i = 0; i < count; ++i) buffer[c][i] = std::clamp(audio.channels[c][from + i], -1.0f, 1.0f);
    vorbis_analysis_wrote(&dsp_, int(count));
    drain();
  }

  std::vector<std::uint8_t> finish() {
    vorbis_analysis_wrote(&dsp_, 0);  // end of stream
    drain();
    return std::move(bytes_);
  }

 private:
  // Moves out what the encoder has ready, which may be nothing after a write, as it holds samples
  // back for overlapping blocks.
  void drain() {
    while (vorbis_analysis_blockout(&dsp_, &block_) == 1) {
      vorbis_analysis(&block_, nullptr);
      vorbis_bitrate_addblock(&block_);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&dsp_, &packet) == 1) {
        ogg_stream_packetin(&stream_, &packet);
        ogg_page page;
        while (ogg_stream_pageout(&stream_, &page) != 0) append(page);
      }
    }
    ogg_page page;
    if (ogg_stream_eos(&stream_))
      while (ogg_stream_flush(&stream_, &page) != 0) append(page);
  }
  // A page only points into the stream's own memory, which later calls reuse, so its bytes are
  // copied at once.
  void append(const ogg_page& page) {
    bytes_.insert(bytes_.end(), page.header, page.header + page.header_len);
    bytes_.insert(bytes_.end(), page.body, page.body + page.body_len);
  }

  vorbis_info info_;
  vorbis_comment comment_;
  vorbis_dsp_state dsp_;
  vorbis_block block_;
  ogg_stream_state stream_;
  bool dspReady_ = false, blockReady_ = false, streamReady_ = false;
  std::vector<std::uint8_t> bytes_;
};

}  // namespace

// 10000 frames go in as 4096, 4096 and 1808. Audio with channels but no frames still yields the
// headers, so the result is not empty.
std::vector<std::uint8_t> encodeOgg(const Audio& audio, float quality) {
  if (audio.channels.empty() || audio.channels.size() > 255) return {};
  Encoder encoder;
  if (!encoder.start(int(audio.channels.size()), quality)) return {};
  for (std::size_t at = 0; at < audio.frames(); at += kBlockFrames)
    encoder.write(audio, at, std::min(kBlockFrames, audio.frames() - at));
  return encoder.finish();
}

bool writeOgg(const std::filesystem::path& path, const Audio& audio, float quality) {
  const std::vector<std::uint8_t> bytes = encodeOgg(audio, quality);
  if (bytes.empty()) return false;
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (!file) return false;
  file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  return bool(file);
}

}  // namespace snack::soundgen
