// The page's query string as the command line of the browser build.
#include "app/query_string.h"

#include <gtest/gtest.h>

#include "app/command_line.h"

using namespace snack;
using Args = std::vector<std::string>;

TEST(QueryStringTest, PairsBecomeOptionsInTheirOrder) {
  struct Case {
    const char* query;
    Args args;
  };
  const Case cases[] = {
      {"", {}},
      {"?", {}},
      {"?scene=3.1.DonutGamePlayScene&params=6,100,120,1",
       {"--scene", "3.1.DonutGamePlayScene", "--params", "6,100,120,1"}},
      // no leading '?', a bare flag, an empty flag value and an empty pair
      {"autoplay&&print-store=", {"--autoplay", "--print-store"}},
      // set repeats; the key ends at the first '=' of the value, as --set reads it
      {"?set=Coins=500&set=a%3Db=2", {"--set", "Coins=500", "--set", "a=b=2"}},
      // percent-decoding and '+' as a space; a stray '%' stays
      {"?scene=My+Scene%21&seed=1%", {"--scene", "My Scene!", "--seed", "1%"}},
      {"?autoplay&autoplay-pace=1.67&ads=offline", {"--autoplay", "--autoplay-pace", "1.67", "--ads", "offline"}},
  };
  for (const Case& c : cases) {
    const QueryArguments q = argumentsFromQuery(c.query);
    EXPECT_EQ(q.args, c.args) << c.query;
    EXPECT_EQ(q.error, "") << c.query;
  }
}

// A page cannot name files, a window mode or a time limit; a flag with a value is a typo.
TEST(QueryStringTest, OptionsAPageCannotUseAreRefusedByName) {
  const std::pair<const char*, const char*> cases[] = {
      {"?save=/tmp/x.db", "'save' is not an option of the browser build"},
      {"?scene=A&replay=r.txt", "'replay' is not an option"},
      {"?headless", "'headless' is not an option"},
      {"?seconds=3", "'seconds' is not an option"},
      {"?autoplay=1", "'autoplay' takes no value"},
  };
  for (const auto& [query, reason] : cases) {
    const QueryArguments q = argumentsFromQuery(query);
    EXPECT_TRUE(q.args.empty()) << query;
    EXPECT_NE(q.error.find(reason), std::string::npos) << query << ": " << q.error;
  }
}

// What the address gives is checked by the command line's own parser, with its reasons.
TEST(QueryStringTest, TheCommandLineParserChecksTheValues) {
  const ParsedCommandLine good = parseCommandLine(argumentsFromQuery("?seed=42&set=Coins=9&print-store").args);
  ASSERT_EQ(good.outcome, ParsedCommandLine::Outcome::Run);
  EXPECT_EQ(good.options.seed, 42u);
  EXPECT_TRUE(good.options.printStore);
  EXPECT_EQ(good.options.sets, (std::vector<std::pair<std::string, int32_t>>{{"Coins", 9}}));
  const ParsedCommandLine bad = parseCommandLine(argumentsFromQuery("?ads=sometimes").args);
  EXPECT_EQ(bad.outcome, ParsedCommandLine::Outcome::Error);
  EXPECT_NE(bad.error.find("expected fill, fail or offline"), std::string::npos);
}
