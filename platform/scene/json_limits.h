#pragma once
// Limits on JSON data, checked on the text before the JSON library builds anything.
//
// The library nests one level of its own structures (and, when copying or printing, one level of
// C++ recursion) per bracket, and reports a number beyond a double's range without its place in
// the file. A cheap scan of the text finds both first, with the line and column the loader's
// other errors use. It knows what the loader's parser accepts: strings with escapes, and // and
// /* */ comments, inside which brackets do not count.
#include <cstddef>
#include <string>
#include <string_view>

namespace snack {

class JsonLimits {
 public:
  // Brackets open at once in one file. The real scenes and prefabs nest about 12 deep.
  static constexpr int kMaxDepth = 100;

  struct Fault {
    size_t line = 1, column = 1;  // 1-based, of the offending bracket or number
    std::string what;
  };

  // True when no bracket nests deeper than maxDepth and every number lies within a double's
  // range; otherwise false and *fault at the first offender. Malformed JSON is left for the
  // parser to report.
  static bool check(std::string_view text, int maxDepth, Fault* fault);
};

}  // namespace snack
