/*
 * Scans JSON text once for brackets nested too deep and numbers that overflow a double. The
 * scanner picks its action by the character at hand and steps over strings and comments whole, so
 * nothing inside them counts. The first fault ends the scan.
 */
#include "platform/scene/json_limits.h"

#include <cmath>
#include <cstdlib>

namespace snack {
namespace {

bool isNumberChar(char c) {
  return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
}

// One pass over the text, keeping the line and column of the current byte.
class Scanner {
 public:
  explicit Scanner(std::string_view text) : text_(text) {}

  bool run(int maxDepth, JsonLimits::Fault* fault) {
    int depth = 0;
    while (at_ < text_.size()) {
      const char c = text_[at_];
      if (c == '"') {
        skipString();
      } else if (c == '/' && peek(1) == '/') {
        while (at_ < text_.size() && text_[at_] != '\n') advance();
      } else if (c == '/' && peek(1) == '*') {
        advance(), advance();
        while (at_ < text_.size() && !(text_[at_] == '*' && peek(1) == '/')) advance();
        if (at_ < text_.size()) advance(), advance();
      } else if (c == '[' || c == '{') {
        // With a limit of 100, the 101st open bracket fails, and is reported at its own place
        // because the scan has not yet moved past it.
        if (++depth > maxDepth)
          return report(fault, "nesting deeper than " + std::to_string(maxDepth) +
                                   " levels of [ and { (the limit of a data file)");
        advance();
      } else if (c == ']' || c == '}') {
        // A surplus closing bracket leaves depth at 0; a negative count would let later brackets
        // nest beyond the limit.
        if (depth > 0) --depth;
        advance();
      } else if (c == '-' || (c >= '0' && c <= '9')) {
        if (!checkNumber(fault)) return false;
      } else {
        advance();
      }
    }
    return true;
  }

 private:
  char peek(size_t ahead) const { return at_ + ahead < text_.size() ? text_[at_ + ahead] : '\0'; }

  void advance() {
    if (text_[at_] == '\n')
      ++line_, column_ = 1;
    else
      ++column_;
    ++at_;
  }

  void skipString() {
    advance();
    while (at_ < text_.size() && text_[at_] != '"') {
      // Skips the backslash here and the escaped character below, so an escaped quote does not end
      // the string.
      if (text_[at_] == '\\' && at_ + 1 < text_.size()) advance();
      advance();
    }
    if (at_ < text_.size()) advance();
  }

  bool checkNumber(JsonLimits::Fault* fault) {
    const size_t start = at_;
    const size_t line = line_, column = column_;
    while (at_ < text_.size() && isNumberChar(text_[at_])) advance();
    const std::string token(text_.substr(start, at_ - start));
    // "1e999" becomes infinity and is refused; "1e-999" shrinks to a finite value near or at zero
    // and passes.
    const double value = std::strtod(token.c_str(), nullptr);
    if (std::isfinite(value)) return true;
    // Goes back to the number's first character, since reading the token moved the position past
    // it.
    line_ = line, column_ = column;
    std::string shown = token.size() > 40 ? token.substr(0, 37) + "..." : token;
    return report(fault, "number " + shown + " is out of range (beyond a double)");
  }

  bool report(JsonLimits::Fault* fault, std::string what) const {
    if (fault) *fault = JsonLimits::Fault{line_, column_, std::move(what)};
    return false;
  }

  std::string_view text_;
  size_t at_ = 0;
  size_t line_ = 1, column_ = 1;
};

}  // namespace

bool JsonLimits::check(std::string_view text, int maxDepth, Fault* fault) {
  return Scanner(text).run(maxDepth, fault);
}

}  // namespace snack
