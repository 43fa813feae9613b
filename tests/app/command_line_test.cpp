// Command-line parsing: what each option sets, and the reason given for each bad argument.
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <functional>

using namespace snack;

namespace {

using Args = std::vector<std::string>;

// Feeds argument vectors to parseCommandLine and compares the results with tables. A good row must
// end in the outcome Run and leave Options equal to a default one edited by the row's function; a
// bad row must end in Error with exactly the row's text. The rows share no state, since every
// parse starts from its own argument vector, so their order does not matter. The last test covers
// help, which ends parsing early, and the usage text.
struct GoodCase {
  const char* why;
  Args args;
  std::function<void(Options&)> expect;  // edits default options into the expected ones
};

// The whole Options object is compared, not just the field a row names, so an option that also
// disturbed another field would fail its row.
TEST(CommandLineTest, GoodArgumentsSetTheirOptions) {
  const GoodCase cases[] = {
      {"no arguments keep every default", {}, [](Options&) {}},
      {"flags without values",
       {"--headless", "--autoplay", "--print-store"},
       [](Options& o) { o.headless = o.autoplay = o.printStore = true; }},
      {"paths are taken verbatim",
       {"--scene", "4.1.BurgerGamePlayScene", "--save", "/tmp/s.db", "--replay", "r.txt", "--log", "l.txt",
        "--screenshot", "shot.png"},
       [](Options& o) {
         o.scene = "4.1.BurgerGamePlayScene";
         o.savePath = "/tmp/s.db";
         o.replayPath = "r.txt";
         o.logPath = "l.txt";
         o.screenshotPath = "shot.png";
       }},
      {"a scene may be a file path", {"--scene", "my scenes/a.json"}, [](Options& o) { o.scene = "my scenes/a.json"; }},
      {"four level parameters",
       {"--params", "12,300,90,4"},
       [](Options& o) {
         // The order is customers, target score, seconds, level: 12 customers, a target of 300, 90
         // seconds, level 4.
         o.params = LevelParams{12, 300, 90, 4};
       }},
      {"zero customers and score are allowed",
       {"--params", "0,0,1,1"},
       [](Options& o) {
         // Customers and target score may be 0, while seconds and level start at 1; the bad rows
         // with 0 in those two places show the other side of the limit.
         o.params = LevelParams{0, 0, 1, 1};
       }},
      {"a level of a map, split at the last ':'",
       {"--level", "maps/a:b.json:12"},
       [](Options& o) {
         // A path may itself hold a colon. Split at the last one, the text gives "maps/a:b.json"
         // and 12; split at the first, the level would be "b.json:12", which is no number.
         o.level = MapLevel{"maps/a:b.json", 12};
       }},
      {"--set splits at the first '=', keeps quotes in keys and takes negative values",
       {"--set", "Coins=-7", "--set", "a'b=3", "--set", "x=-2147483648", "--set", "y=2147483647"},
       [](Options& o) {
         // x and y are the two ends of a 32-bit integer; one step further, -2147483649 and
         // 2147483648, is refused in the bad table.
         o.sets = {{"Coins", -7}, {"a'b", 3}, {"x", INT32_MIN}, {"y", INT32_MAX}};
       }},
      {"--set keeps command-line order and repeats",
       {"--set", "b=1", "--set", "a=2", "--set", "b=3"},
       [](Options& o) {
         // The pairs stay a sequence rather than a map: both values of b survive, with a between
         // them, so b=3 still comes after b=1 for whoever applies them.
         o.sets = {{"b", 1}, {"a", 2}, {"b", 3}};
       }},
      {"a key may hold anything but '='",
       {"--set", "Level 1:Stars/Donut=2"},
       [](Options& o) {
         o.sets = {{"Level 1:Stars/Donut", 2}};
       }},
      {"the full 64-bit seed range", {"--seed", "18446744073709551615"}, [](Options& o) { o.seed = UINT64_MAX; }},
      {"seed zero", {"--seed", "0"}, [](Options& o) { o.seed = 0; }},
      {"fractional seconds", {"--seconds", "0.1"}, [](Options& o) { o.seconds = 0.1; }},
      {"zero seconds is a run that loads nothing", {"--seconds", "0"}, [](Options& o) { o.seconds = 0.0; }},
      {"a relaxed bot",
       {"--autoplay", "--autoplay-pace", "1.67"},
       [](Options& o) {
         o.autoplay = true;
         o.autoplayPace = 1.67;
       }},
      {"the pace's ends are allowed",
       {"--autoplay-pace", "10", "--autoplay"},
       [](Options& o) {
         // The pace comes before --autoplay here, so the check that one needs the other has to
         // wait until later arguments are read. 10 is the highest factor accepted; 10.5 is
         // refused.
         o.autoplay = true;
         o.autoplayPace = 10;
       }},
      {"ads that fail every load", {"--ads", "fail"}, [](Options& o) { o.adsMode = HouseAdsMode::Fail; }},
      {"ads that never start", {"--ads", "offline"}, [](Options& o) { o.adsMode = HouseAdsMode::Offline; }},
      {"ads that fill, as without the option", {"--ads", "fill"}, [](Options&) {}},
      {"a phone's screen",
       {"--size", "2400x1080"},
       [](Options& o) {
         o.width = 2400;
         o.height = 1080;
       }},
      {"a negative number is a value, not an option",
       {"--set", "k=-1", "--seed", "5"},
       [](Options& o) {
         // The minus sits inside the value, and the --seed after it is still read as an option. A
         // bare -1 counts as a value too: in the bad table, --seed followed by -1 gets the
         // number's reason, not "needs a value".
         o.sets = {{"k", -1}};
         o.seed = 5;
       }},
  };
  for (const GoodCase& c : cases) {
    SCOPED_TRACE(c.why);
    const ParsedCommandLine parsed = parseCommandLine(c.args);
    // A fatal check, since the options of a failed parse say nothing about the row; the parser's
    // own reason is printed. It ends the test, so later rows are not tried.
    ASSERT_EQ(parsed.outcome, ParsedCommandLine::Outcome::Run) << parsed.error;
    // A fresh default each time round. A row whose function does nothing, such as --ads fill,
    // thereby states that the result equals the defaults.
    Options expected;
    c.expect(expected);
    EXPECT_TRUE(parsed.options == expected);
  }
}

struct BadCase {
  Args args;
  std::string reason;  // the one-line reason, exactly
};

// The texts are compared in full, so rewording a message in the parser means rewording its row.
// Several rows sit one step past a limit: 18446744073709551616 is 2^64, one above the largest
// seed, and 63 and 8193 are just outside the sizes allowed.
TEST(CommandLineTest, BadArgumentsGiveAOneLineReason) {
  // A --params field can fail in three ways, each with its own wording: it is no integer, it is
  // just under the minimum ("must be at least 1, not 0"), or it is beyond the field's range, as
  // with 1000 customers or 99999999999.
  const BadCase cases[] = {
      {{"--nonsense"}, "unknown option '--nonsense'"},
      {{"-x"}, "unknown option '-x'"},
      {{"stray"}, "unexpected argument 'stray'"},
      // The reason stays one line: control bytes are escaped, a long argument is cut short.
      {{"--save\n"}, "unknown option '--save\\n'"},
      {{std::string(100, 'x')}, "unexpected argument '" + std::string(60, 'x') + "...'"},
      {{"--scene"}, "--scene needs a value"},
      {{"--scene", "--headless"}, "--scene needs a value"},
      {{"--scene", ""}, "--scene: an empty scene name"},
      {{"--save", ""}, "--save: an empty file name"},
      {{"--save", "saves/"}, "--save: 'saves/' names a folder, not a file"},
      {{"--screenshot", "/tmp/"}, "--screenshot: '/tmp/' names a folder, not a file"},
      {{"--headless", "--headless"}, "--headless given more than once"},
      {{"--seed", "1", "--seed", "2"}, "--seed given more than once"},
      {{"--seed", "-1"}, "--seed '-1': expected a whole number from 0 to 2^64-1"},
      {{"--seed", "18446744073709551616"}, "--seed '18446744073709551616': expected a whole number from 0 to 2^64-1"},
      {{"--seed", "7x"}, "--seed '7x': expected a whole number from 0 to 2^64-1"},
      {{"--seconds", "-1"}, "--seconds '-1': expected a number of seconds, 0 or more"},
      {{"--seconds", "nan"}, "--seconds 'nan': expected a number of seconds, 0 or more"},
      {{"--seconds", "inf"}, "--seconds 'inf': expected a number of seconds, 0 or more"},
      {{"--seconds", "2s"}, "--seconds '2s': expected a number of seconds, 0 or more"},
      {{"--set", "Coins"}, "--set 'Coins': expected KEY=VALUE"},
      {{"--set", "=5"}, "--set '=5': the key is empty"},
      {{"--set", "Coins="}, "--set 'Coins=': the value '' is not a 32-bit integer"},
      {{"--set", "Coins=1.5"}, "--set 'Coins=1.5': the value '1.5' is not a 32-bit integer"},
      {{"--set", "a=b=1"}, "--set 'a=b=1': the value 'b=1' is not a 32-bit integer"},
      {{"--set", "Coins=2147483648"}, "--set 'Coins=2147483648': the value '2147483648' is not a 32-bit integer"},
      {{"--set", "Coins=-2147483649"}, "--set 'Coins=-2147483649': the value '-2147483649' is not a 32-bit integer"},
      {{"--params", "1,2,3"},
       "--params '1,2,3': expected four integers C,T,S,N (customers, target score, seconds, level)"},
      {{"--params", "1,2,3,4,5"},
       "--params '1,2,3,4,5': expected four integers C,T,S,N (customers, target score, seconds, level)"},
      {{"--params", "1,,3,4"}, "--params: target score '' is not an integer"},
      {{"--params", "1,2,x,4"}, "--params: seconds 'x' is not an integer"},
      {{"--params", "-1,2,3,4"}, "--params: customers must be at least 0, not -1"},
      {{"--params", "1,2,0,4"}, "--params: seconds must be at least 1, not 0"},
      {{"--params", "1,2,3,0"}, "--params: level must be at least 1, not 0"},
      {{"--autoplay", "--autoplay-pace", "0.9"}, "--autoplay-pace '0.9': expected a factor from 1 (a skilled player) to 10"},
      {{"--autoplay", "--autoplay-pace", "10.5"}, "--autoplay-pace '10.5': expected a factor from 1 (a skilled player) to 10"},
      {{"--autoplay", "--autoplay-pace", "nan"}, "--autoplay-pace 'nan': expected a factor from 1 (a skilled player) to 10"},
      {{"--autoplay-pace", "2"}, "--autoplay-pace needs --autoplay"},
      // A number too big for its field is out of range, not "not an integer".
      {{"--params", "99999999999,2,3,4"}, "--params: customers '99999999999' is out of range (0 to 999)"},
      {{"--params", "1,2,-99999999999,4"}, "--params: seconds '-99999999999' is out of range (1 to 2147483647)"},
      // Every customer is built when the level starts: a count beyond the queue's cap would
      // exhaust memory instead of playing.
      {{"--params", "1000,2,3,4"}, "--params: customers '1000' is out of range (0 to 999)"},
      {{"--level", "3.0.DonutSelectionScene"},
       "--level '3.0.DonutSelectionScene': expected MAP:N (a level map scene and a level number)"},
      {{"--level", ":3"}, "--level ':3': expected MAP:N (a level map scene and a level number)"},
      {{"--level", "map:0"}, "--level 'map:0': the level '0' is not a whole number from 1"},
      {{"--level", "map:x"}, "--level 'map:x': the level 'x' is not a whole number from 1"},
      {{"--level", "map:1", "--params", "1,2,3,4"}, "--level and --params both set the level: give one"},
      {{"--level", "map:1", "--scene", "s"}, "--level starts in the gameplay scene its badge loads: drop --scene"},
      {{"--ads", "Fill"}, "--ads 'Fill': expected fill, fail or offline"},
      {{"--ads"}, "--ads needs a value"},
      {{"--size", "2400"}, "--size '2400': expected WIDTHxHEIGHT, each from 64 to 8192 (a phone: 2400x1080)"},
      {{"--size", "2400x"}, "--size '2400x': expected WIDTHxHEIGHT, each from 64 to 8192 (a phone: 2400x1080)"},
      {{"--size", "63x1080"}, "--size '63x1080': expected WIDTHxHEIGHT, each from 64 to 8192 (a phone: 2400x1080)"},
      {{"--size", "8193x64"}, "--size '8193x64': expected WIDTHxHEIGHT, each from 64 to 8192 (a phone: 2400x1080)"},
      {{"--size", "-5x100"}, "--size '-5x100': expected WIDTHxHEIGHT, each from 64 to 8192 (a phone: 2400x1080)"},
  };
  for (const BadCase& c : cases) {
    const ParsedCommandLine parsed = parseCommandLine(c.args);
    // Not fatal, so one run reports each wrong row.
    EXPECT_EQ(parsed.outcome, ParsedCommandLine::Outcome::Error) << c.reason;
    EXPECT_EQ(parsed.error, c.reason);
    // The equality above would accept a line break that was also in the table; this check holds
    // the table to one line as well.
    EXPECT_EQ(parsed.error.find('\n'), std::string::npos);
  }
}

TEST(CommandLineTest, HelpStopsParsingAndUsageNamesEveryOption) {
  // --nonsense is an error elsewhere, so the outcome Help shows that parsing stopped at --help.
  EXPECT_EQ(parseCommandLine({"--headless", "--help", "--nonsense"}).outcome, ParsedCommandLine::Outcome::Help);
  EXPECT_EQ(parseCommandLine({"-h"}).outcome, ParsedCommandLine::Outcome::Help);
  const std::string text = usage();
  // The options are listed by hand: a new one is covered by this check once its name is added
  // here.
  for (const char* option : {"--headless", "--scene", "--params", "--level", "--save", "--set", "--seed", "--replay",
                             "--autoplay", "--seconds", "--log", "--print-store", "--screenshot", "--autoplay-pace",
                             "--ads", "--size"})
    EXPECT_NE(text.find(option), std::string::npos) << option;
}

}  // namespace
