/*
 * Turns the page's query string into the argument list that the command-line parser takes.
 * argumentsFromQuery cuts the text at '&', splits each pair at its first '=', decodes both halves
 * and checks the name against kTaken. The first refused pair empties the list and sets error, so a
 * caller gets either arguments or a reason.
 */
#include "app/query_string.h"

#include <algorithm>
#include <array>

namespace snack {
namespace {

constexpr std::array<std::string_view, 8> kTaken = {"scene", "params", "seed", "autoplay", "autoplay-pace",
                                                    "ads",   "set",    "print-store"};

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// %XX is the byte XX and '+' a space; a '%' without two hex digits stays as it is.
std::string decoded(std::string_view text) {
  // The bounds test needs two characters after the '%': "%41" gives "A", while "%4" at the end is
  // copied as it stands.
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '+') {
      out += ' ';
    } else if (c == '%' && i + 2 < text.size() && hexDigit(text[i + 1]) >= 0 && hexDigit(text[i + 2]) >= 0) {
      out += char(hexDigit(text[i + 1]) * 16 + hexDigit(text[i + 2]));
      i += 2;
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

QueryArguments argumentsFromQuery(std::string_view query) {
  QueryArguments result;
  if (query.starts_with('?')) query.remove_prefix(1);
  while (!query.empty()) {
    const size_t amp = query.find('&');
    const std::string_view pair = query.substr(0, amp);
    query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
    if (pair.empty()) continue;  // "a&&b"
    // Splitting comes before decoding, so an encoded %26 or %3D stays inside its value.
    // "set=Coins=500" splits at the first '=' and keeps "Coins=500" whole.
    const size_t eq = pair.find('=');
    const std::string name = decoded(pair.substr(0, eq));
    if (std::find(kTaken.begin(), kTaken.end(), name) == kTaken.end()) {
      result.error = "the page's address: '" + name + "' is not an option of the browser build (it takes " +
                     "scene, params, seed, autoplay, autoplay-pace, ads, set and print-store)";
      result.args.clear();
      return result;
    }
    // False for both "seed" and "seed=".
    const bool hasValue = eq != std::string_view::npos && eq + 1 < pair.size();
    if (hasValue && (name == "autoplay" || name == "print-store")) {
      result.error = "the page's address: '" + name + "' takes no value";
      result.args.clear();
      return result;
    }
    result.args.push_back("--" + name);
    if (hasValue) result.args.push_back(decoded(pair.substr(eq + 1)));
  }
  return result;
}

}  // namespace snack
