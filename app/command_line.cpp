/*
 * Turns the argument list into Options, a request for help or a single error. parseCommandLine
 * walks the arguments once and looks each one up in a table, whose entry either sets an option
 * directly or parses the value that follows. The parsers return false with a reason, and the first
 * failure ends the walk. Rules about two options together are checked after the walk, so the order
 * they were given in does not matter. The usage text is written by hand beside the table, so a new
 * option has to be added to both.
 */
#include "app/command_line.h"

#include "app/printable_text.h"
#include "customers/CharacterManager.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <set>
#include <string_view>

namespace snack {

namespace {

// OutOfRange is kept apart so that parseParams can name the allowed range when a number is well
// formed but does not fit; parseInteger folds both failures into false.
enum class IntegerParse { Ok, NotAnInteger, OutOfRange };

// Whole-string integer parses: "12x", " 1" and "" are not integers; "99999999999" into an int is
// one, out of range.
template <class Int>
IntegerParse readInteger(std::string_view text, Int& out) {
  if (text.empty()) return IntegerParse::NotAnInteger;
  const char* end = text.data() + text.size();
  // from_chars skips no spaces, takes no plus sign and accepts a minus only for signed types. When
  // it fails it leaves out as it was.
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  // Tested before the range, because on overflow ptr still moves past all the digits: 99999999999
  // goes on to the next check, while 99999999999x is refused here as malformed.
  if (ptr != end) return IntegerParse::NotAnInteger;
  if (ec == std::errc::result_out_of_range) return IntegerParse::OutOfRange;
  return ec == std::errc() ? IntegerParse::Ok : IntegerParse::NotAnInteger;
}

template <class Int>
bool parseInteger(std::string_view text, Int& out) {
  return readInteger(text, out) == IntegerParse::Ok;
}

bool parseSeconds(std::string_view text, double& out) {
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  // from_chars also reads "inf" and "nan", which isfinite turns away. Exponents are fine: "1e3"
  // gives 1000.
  return ec == std::errc() && ptr == end && std::isfinite(out) && out >= 0;
}

// An argument in a message: the reason stays one short line whatever the argument holds, so
// it is made printable and a long argument is cut to an excerpt.
std::string inQuotes(std::string_view text) {
  constexpr size_t kExcerpt = 60;
  // The cut is made before the text is made printable, so the limit counts bytes of the argument:
  // 61 bytes give the first 60 followed by three dots.
  return "'" + printableText(text.substr(0, kExcerpt)) + (text.size() > kExcerpt ? "...'" : "'");
}

bool parseParams(std::string_view text, LevelParams& out, std::string& error) {
  std::vector<std::string_view> parts;
  // Empty pieces are kept: "1,2,,4" still makes four parts, and the third is then reported as not
  // an integer instead of the count being blamed.
  for (size_t start = 0;;) {
    const size_t comma = text.find(',', start);
    parts.push_back(text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  if (parts.size() != 4) {
    error = "--params " + inQuotes(text) + ": expected four integers C,T,S,N (customers, target score, seconds, level)";
    return false;
  }
  struct Part {
    const char* name;
    int* value;
    int minimum;
    int maximum;
  };
  constexpr int kIntMax = std::numeric_limits<int>::max();
  // The rows stand in the order of the comma-separated parts, since the loop pairs them by index.
  // Both limits are inclusive, and each value is written straight into out.
  const Part fields[4] = {{"customers", &out.customers, 0, CharacterManager::kMaxCustomers},
                          {"target score", &out.targetScore, 0, kIntMax},
                          {"seconds", &out.seconds, 1, kIntMax},
                          {"level", &out.levelNumber, 1, kIntMax}};
  for (size_t i = 0; i < 4; ++i) {
    const std::string name = "--params: " + std::string(fields[i].name);
    const IntegerParse read = readInteger(parts[i], *fields[i].value);
    if (read == IntegerParse::NotAnInteger) {
      error = name + " " + inQuotes(parts[i]) + " is not an integer";
      return false;
    }
    // The overflow test comes first because the target holds no parsed value in that case. A
    // negative number too large for int also ends here and gets the full range, while a readable
    // one below the minimum, such as 0 seconds, falls to the next check.
    if (read == IntegerParse::OutOfRange || *fields[i].value > fields[i].maximum) {
      error = name + " " + inQuotes(parts[i]) + " is out of range (" + std::to_string(fields[i].minimum) + " to " +
              std::to_string(fields[i].maximum) + ")";
      return false;
    }
    if (*fields[i].value < fields[i].minimum) {
      // The text has parsed as an integer, so it holds only digits and perhaps a minus sign and
      // can go into the message without inQuotes.
      error = name + " must be at least " + std::to_string(fields[i].minimum) + ", not " + std::string(parts[i]);
      return false;
    }
  }
  return true;
}

bool parseMapLevel(std::string_view text, MapLevel& out, std::string& error) {
  // Split at the last ':': a scene path may hold one, a level number cannot.
  const size_t colon = text.rfind(':');
  // A colon in first place would mean an empty map name. With "a:b:3" the map is "a:b" and the
  // level is 3.
  if (colon == std::string_view::npos || colon == 0) {
    error = "--level " + inQuotes(text) + ": expected MAP:N (a level map scene and a level number)";
    return false;
  }
  const std::string_view number = text.substr(colon + 1);
  if (!parseInteger(number, out.number) || out.number < 1) {
    error = "--level " + inQuotes(text) + ": the level " + inQuotes(number) + " is not a whole number from 1";
    return false;
  }
  out.map = std::string(text.substr(0, colon));
  return true;
}

bool parseSet(std::string_view text, std::pair<std::string, int32_t>& out, std::string& error) {
  // The split is at the first '=': a key cannot hold one, a value is a plain integer.
  const size_t eq = text.find('=');
  if (eq == std::string_view::npos) {
    error = "--set " + inQuotes(text) + ": expected KEY=VALUE";
    return false;
  }
  if (eq == 0) {
    error = "--set " + inQuotes(text) + ": the key is empty";
    return false;
  }
  const std::string_view value = text.substr(eq + 1);
  // Only the first '=' splits, so "A=1=2" leaves the value "1=2", which is refused because the
  // whole text must be an integer.
  if (!parseInteger(value, out.second)) {
    error = "--set " + inQuotes(text) + ": the value " + inQuotes(value) + " is not a 32-bit integer";
    return false;
  }
  out.first = std::string(text.substr(0, eq));
  return true;
}

// Reads the value of an option; false and error when it is missing or malformed.
using ValueParser = std::function<bool(Options&, const std::string& value, std::string& error)>;

// takesValue decides which of the two functions is filled. parseCommandLine calls that one without
// testing it, and calling an empty std::function throws, so the entry and its flag must agree.
struct Flag {
  bool takesValue;
  bool repeatable;
  std::function<void(Options&)> set;  // flags without a value
  ValueParser parse;                  // flags with a value
};

// "WxH": the window's or the headless picture's size, each side from 64 to 8192.
bool parseSize(std::string_view text, int& width, int& height) {
  // Split at the first small x: "1152x768" gives 1152 and 768, while "100x200x3" fails because
  // "200x3" is not an integer.
  const size_t x = text.find('x');
  if (x == std::string_view::npos) return false;
  constexpr int kSmallest = 64, kLargest = 8192;
  // The width is written before the height is read, so a refused size may already have changed it.
  // The caller then reports an error for the whole command line.
  return parseInteger(text.substr(0, x), width) && parseInteger(text.substr(x + 1), height) && width >= kSmallest &&
         height >= kSmallest && width <= kLargest && height <= kLargest;
}

// Builds a parser tied to one path member, so the file options share the same checks. Only the
// form of the name is judged here; the file is not opened.
ValueParser pathInto(std::string Options::*member) {
  return [member](Options& o, const std::string& value, std::string& error) {
    if (value.empty()) {
      error = "an empty file name";
      return false;
    }
    // "dir/" once made a file named "dir".
    if (value.back() == '/') {
      error = inQuotes(value) + " names a folder, not a file";
      return false;
    }
    o.*member = value;
    return true;
  };
}

// A value that parse reads whole into an optional member of the options.
template <typename T>
ValueParser parsedInto(std::optional<T> Options::*member, bool (*parse)(std::string_view, T&, std::string&)) {
  return [member, parse](Options& o, const std::string& value, std::string& error) {
    // parse may fill part of this local before it fails. The member is assigned only from a
    // complete value, so it stays unset after an error.
    T parsed;
    if (!parse(value, parsed, error)) return false;
    o.*member = parsed;
    return true;
  };
}

const std::map<std::string, Flag, std::less<>>& flags() {
  // Built on the first call and shared by later ones. Each entry lists takesValue, repeatable, the
  // setter and the parser, in that order.
  static const std::map<std::string, Flag, std::less<>> table = {
      {"--headless", {false, false, [](Options& o) { o.headless = true; }, {}}},
      {"--autoplay", {false, false, [](Options& o) { o.autoplay = true; }, {}}},
      {"--print-store", {false, false, [](Options& o) { o.printStore = true; }, {}}},
      {"--scene",
       {true,
        false,
        {},
        [](Options& o, const std::string& v, std::string& e) {
          if (v.empty()) e = "an empty scene name";
          o.scene = v;
          return !v.empty();
        }}},
      {"--save", {true, false, {}, pathInto(&Options::savePath)}},
      {"--replay", {true, false, {}, pathInto(&Options::replayPath)}},
      {"--log", {true, false, {}, pathInto(&Options::logPath)}},
      {"--screenshot", {true, false, {}, pathInto(&Options::screenshotPath)}},
      {"--params", {true, false, {}, parsedInto(&Options::params, parseParams)}},
      {"--level", {true, false, {}, parsedInto(&Options::level, parseMapLevel)}},
      {"--set",
       {true,
        true,
        {},
        [](Options& o, const std::string& v, std::string& e) {
          std::pair<std::string, int32_t> kv;
          if (!parseSet(v, kv, e)) return false;
          // Repeated keys are all kept, in the order they were given.
          o.sets.push_back(std::move(kv));
          return true;
        }}},
      {"--seed",
       {true,
        false,
        {},
        [](Options& o, const std::string& v, std::string& e) {
          if (parseInteger(v, o.seed)) return true;
          e = "--seed " + inQuotes(v) + ": expected a whole number from 0 to 2^64-1";
          return false;
        }}},
      {"--ads",
       {true,
        false,
        {},
        [](Options& o, const std::string& v, std::string& e) {
          static constexpr std::pair<const char*, HouseAdsMode> kModes[] = {
              {"fill", HouseAdsMode::Fill}, {"fail", HouseAdsMode::Fail}, {"offline", HouseAdsMode::Offline}};
          for (const auto& [word, mode] : kModes)
            if (v == word) {
              o.adsMode = mode;
              return true;
            }
          e = "--ads " + inQuotes(v) + ": expected fill, fail or offline";
          return false;
        }}},
      {"--seconds",
       {true,
        false,
        {},
        [](Options& o, const std::string& v, std::string& e) {
          double s = 0;
          if (!parseSeconds(v, s)) {
            e = "--seconds " + inQuotes(v) + ": expected a number of seconds, 0 or more";
            return false;
          }
          o.seconds = s;
          return true;
        }}},
      {"--size",
       {true,
        false,
        {},
        [](Options& o, const std::string& v, std::string& e) {
          if (parseSize(v, o.width, o.height)) return true;
          e = "--size " + inQuotes(v) + ": expected WIDTHxHEIGHT, each from 64 to 8192 (a phone: 2400x1080)";
          return false;
        }}},
      {"--autoplay-pace",
       {true,
        false,
        {},
        [](Options& o, const std::string& v, std::string& e) {
          double f = 0;
          // parseSeconds serves here as a reader of finite, non-negative numbers; the factor's own
          // limits come on top, so 1.67 passes and 0.5 does not.
          if (!parseSeconds(v, f) || f < 1 || f > 10) {
            e = "--autoplay-pace " + inQuotes(v) + ": expected a factor from 1 (a skilled player) to 10";
            return false;
          }
          o.autoplayPace = f;
          return true;
        }}},
  };
  return table;
}

}  // namespace

ParsedCommandLine parseCommandLine(const std::vector<std::string>& args) {
  ParsedCommandLine result;
  // Returns a copy of the result with the options read so far still in it, so the outcome must be
  // checked before the options are used.
  auto fail = [&result](std::string why) {
    result.outcome = ParsedCommandLine::Outcome::Error;
    result.error = std::move(why);
    return result;
  };
  std::set<std::string> seen;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Ends the walk at once, so later arguments are not examined, but an earlier mistake has
    // already returned: "--help --bogus" gives help and "--bogus --help" an error.
    if (arg == "--help" || arg == "-h") {
      result.outcome = ParsedCommandLine::Outcome::Help;
      return result;
    }
    auto it = flags().find(arg);
    if (it == flags().end())
      return fail(arg.starts_with("-") ? "unknown option " + inQuotes(arg) : "unexpected argument " + inQuotes(arg));
    const Flag& flag = it->second;
    // The insertion happens only for options that may not repeat, so "--set" does not get into
    // seen. The checks after the loop use seen to learn what was given.
    if (!flag.repeatable && !seen.insert(arg).second) return fail(arg + " given more than once");
    if (!flag.takesValue) {
      flag.set(result.options);
      continue;
    }
    // "--scene --headless" is a forgotten value, not a scene named "--headless".
    if (i + 1 >= args.size() || flags().count(args[i + 1])) return fail(arg + " needs a value");
    // Advancing i keeps the loop from reading the value as an option. A value that merely begins
    // with a dash gets this far, so the -5 in "--seconds -5" is refused by that option's own
    // parser and message.
    const std::string& value = args[++i];
    std::string error;
    // A reason that already begins with the option's name is used as it stands. The others get it
    // put in front, so an empty value for --log reads "--log: an empty file name".
    if (!flag.parse(result.options, value, error)) return fail(error.starts_with("--") ? error : arg + ": " + error);
  }
  // Asks seen and not the stored pace, because a pace of 1 given explicitly looks the same as the
  // default.
  if (seen.count("--autoplay-pace") && !result.options.autoplay) return fail("--autoplay-pace needs --autoplay");
  if (seen.count("--level") && seen.count("--params")) return fail("--level and --params both set the level: give one");
  if (seen.count("--level") && seen.count("--scene"))
    return fail("--level starts in the gameplay scene its badge loads: drop --scene");
  return result;
}

std::string usage() {
  // Ranges and defaults are repeated here as plain text, so changing one in the code means
  // changing it here as well.
  return "usage: snackstand [--headless] [--scene NAME] [--params C,T,S,N | --level MAP:N] [--save FILE]\n"
         "                  [--set KEY=VALUE]... [--seed N] [--replay FILE] [--autoplay] [--seconds S] [--log FILE]\n"
         "                  [--print-store] [--screenshot FILE] [--autoplay-pace F] [--ads fill|fail|offline]\n"
         "                  [--size WxH]\n"
         "  --headless         no window and no sound; fixed 1/60 s frames, as fast as the machine goes\n"
         "  --scene NAME       start in this scene (a catalogue name or a scene .json file) instead of the splash\n"
         "  --params C,T,S,N   level parameters: customers, target score, seconds (>= 1), level (>= 1); its\n"
         "                     customers order from the whole menu, up to three items\n"
         "  --level MAP:N      play level N of the level map scene MAP as a tap on its badge would: its\n"
         "                     parameters, order menu and gameplay scene (no loading screen)\n"
         "  --save FILE        the progress store (default: progress.db in the per-user data folder)\n"
         "  --set KEY=VALUE    write an integer into the store before the first scene loads (repeatable)\n"
         "  --seed N           seed of the random source (default 1)\n"
         "  --replay FILE      play scripted input from FILE (see docs/replays.md)\n"
         "  --autoplay         let the bot play the level\n"
         "  --seconds S        quit after S seconds of real time; 0 quits before any scene loads\n"
         "  --log FILE         also write the log lines to FILE\n"
         "  --print-store      print every store key as KEY=VALUE, sorted, on exit\n"
         "  --screenshot FILE  write the last frame as PNG on exit\n"
         "  --autoplay-pace F  the bot's delays times F: 1 a skilled player (default), 1.67 a relaxed one\n"
         "  --ads MODE         the house ad network fills every request (fill, the default), fails\n"
         "                     every load (fail), or never starts (offline)\n"
         "  --size WxH         the window's size, or the headless picture's in pixels (default 1152x768\n"
         "                     windowed, 1536x1024 headless); the game is letterboxed inside it\n";
}

}  // namespace snack
