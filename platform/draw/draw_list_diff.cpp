/*
 * Finds what to repaint between two frames by pairing commands through a key of source and place.
 * compare() rules out whole-frame differences, has keysOf() key both lists, then walks the next
 * one in drawing order and looks each key up in the shown one. The results are indices, valid only
 * while both lists keep their order.
 */
#include "platform/draw/draw_list_diff.h"

#include <algorithm>

namespace snack {

bool DrawListDiff::drawsAlike(const DrawList& a, const DrawCommand& x, const DrawList& b, const DrawCommand& y) {
  // looksLike() also compares sequence and textOffset, which depend on position in the list, so
  // the copy borrows x's values; the text bytes are compared separately.
  DrawCommand yy = y;
  yy.sequence = x.sequence;
  yy.textOffset = x.textOffset;
  return x.looksLike(yy) && (x.kind != DrawCommand::Kind::Text || a.text(x) == b.text(y));
}

void DrawListDiff::keysOf(const DrawList& list, std::vector<Key>& keys) {
  firstSequence_.clear();
  for (const DrawCommand& cmd : list.commands()) {
    auto [it, added] = firstSequence_.try_emplace(cmd.source, cmd.sequence);
    // Sorting can put a later command first: sequences 8 then 7 must still give 7 as the base, or
    // 7 - 8 would wrap around.
    if (!added) it->second = std::min(it->second, cmd.sequence);
  }
  keys.clear();
  for (const DrawCommand& cmd : list.commands()) keys.push_back(Key{cmd.source, cmd.sequence - firstSequence_[cmd.source]});
}

bool DrawListDiff::compare(const DrawList& shown, const DrawList& next) {
  gone_.clear();
  came_.clear();
  matches_.clear();
  if (shown.hasCamera != next.hasCamera || shown.outputSize != next.outputSize) return false;
  if (next.hasCamera && (shown.view.min != next.view.min || shown.view.max != next.view.max ||
                         shown.background != next.background))
    return false;

  keysOf(shown, shownKeys_);
  keysOf(next, nextKeys_);
  shownByKey_.clear();
  for (uint32_t i = 0; i < shownKeys_.size(); ++i) shownByKey_.emplace(shownKeys_[i], i);
  matched_.assign(shownKeys_.size(), 0);
  matches_.assign(nextKeys_.size(), kNone);

  const std::vector<DrawCommand>& before = shown.commands();
  const std::vector<DrawCommand>& after = next.commands();
  int64_t latest = -1;  // the furthest shown place of the next frame's commands so far
  for (uint32_t j = 0; j < nextKeys_.size(); ++j) {
    auto it = shownByKey_.find(nextKeys_[j]);
    if (it == shownByKey_.end()) {
      came_.push_back(j);
      continue;
    }
    const uint32_t i = it->second;
    matched_[i] = 1;
    matches_[j] = i;
    // Shown A B C and next C A B: C sets latest to 2, so A (0) and B (1) count as reordered and C
    // does not.
    const bool reordered = int64_t(i) < latest;
    latest = std::max(latest, int64_t(i));
    if (reordered || !drawsAlike(shown, before[i], next, after[j])) {
      gone_.push_back(i);
      came_.push_back(j);
    }
  }
  for (uint32_t i = 0; i < matched_.size(); ++i)
    if (!matched_[i]) gone_.push_back(i);
  return true;
}

}  // namespace snack
