#pragma once
// The level's coin counter and customer counter are numbers that exist only as the decimal text
// of their HUD texts; every reader and writer goes through these two, so the parsing is the same
// everywhere.
#include <charconv>
#include <string>

#include "platform/ui/ui_text.h"

namespace snack {

// The counter's value; a text that is not a decimal integer (never written by the game) reads 0.
inline int counterValue(const Text& counter) {
  int value = 0;
  const std::string& s = counter.text;
  std::from_chars(s.data(), s.data() + s.size(), value);
  return value;
}

inline void setCounterValue(Text& counter, int value) { counter.text = std::to_string(value); }

}  // namespace snack
