#pragma once
// Clips, audio sources, the global volume.  (skeleton: to be completed)
namespace snack {
class Audio {};
}  // namespace snack
