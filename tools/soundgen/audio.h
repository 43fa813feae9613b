#pragma once
// The in-memory form of a sound: planar float channels at one fixed rate, full scale = 1.0.
#include <cstddef>
#include <vector>

namespace snack::soundgen {

constexpr int kSampleRate = 44100;

using Mono = std::vector<float>;

struct Audio {
  std::vector<Mono> channels;  // every channel has the same length

  std::size_t frames() const { return channels.empty() ? 0 : channels.front().size(); }
};

}  // namespace snack::soundgen
