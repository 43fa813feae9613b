#pragma once
// What changed between the frame on screen and the next one, command by command.
//
// Design note. A command is known across frames by the object that drew it and its place among
// that object's commands (a drawable adds its commands in a row, so the place is the distance of
// its sequence number from the object's first one); overlays, which no object draws, by their
// place among the overlays. A command of the next frame is
//   - new: no command of the shown frame has its key;
//   - changed: the command with its key looks different (place, size, turn, colour, picture,
//     fill, text and its style; the sequence number alone does not count);
//   - moved in the order: it now comes before a command it was drawn after, so whatever lies
//     between them may now be over or under it.
// A command of the shown frame without a match went. The caller repaints the shown bounds of
// what changed or went and the new bounds of what changed, came or moved. A change of the view,
// the camera's colour or the output size changes every pixel: compare() then says so and lists
// nothing.
//
// The maps and lists are members, cleared and refilled: comparing frames of one shape allocates
// nothing once they have grown.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/core/handle.h"
#include "platform/draw/draw_list.h"

namespace snack {

class DrawListDiff {
 public:
  // Compares next with shown. False when the frames differ as a whole (see above); else true
  // with gone() holding indices into shown and came() indices into next of the commands whose
  // pixels must be painted again.
  bool compare(const DrawList& shown, const DrawList& next);
  const std::vector<uint32_t>& gone() const { return gone_; }
  const std::vector<uint32_t>& came() const { return came_; }
  // For each command of next, the index of its match in shown, or kNone for a new one.
  static constexpr uint32_t kNone = UINT32_MAX;
  const std::vector<uint32_t>& matches() const { return matches_; }

  // Whether two commands, each read with its own list's text, paint the same pixels wherever
  // they are in their lists.
  static bool drawsAlike(const DrawList& a, const DrawCommand& x, const DrawList& b, const DrawCommand& y);

 private:
  struct Key {
    Handle source;
    uint32_t place = 0;
    friend bool operator==(const Key&, const Key&) = default;
  };
  struct KeyHash {
    size_t operator()(const Key& k) const { return HandleHash()(k.source) * 31u + k.place; }
  };
  // The key of every command of list, in its order, into keys.
  void keysOf(const DrawList& list, std::vector<Key>& keys);

  std::unordered_map<Handle, uint32_t, HandleHash> firstSequence_;
  std::unordered_map<Key, uint32_t, KeyHash> shownByKey_;
  std::vector<Key> shownKeys_, nextKeys_;
  std::vector<uint8_t> matched_;
  std::vector<uint32_t> gone_, came_, matches_;
};

}  // namespace snack
