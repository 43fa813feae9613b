// balance_play: the bot's plays that tools/balance/balance.py measures, as JSON on standard output.
//
//   balance_play --build DIR --pace P --seed S --campaign
//       the whole game as a greedy player plays it (tools/balance/Campaign.h): one entry per level
//   balance_play --build DIR --pace P --seed S --level MAP:N [--own FLAG]... [--set KEY=VALUE]...
//       one level in the kitchen of the flags given, with those store keys set
//
// DIR is the build folder: its snackstand binary and staged assets. Exit status 0, or 2 with a
// reason on standard error when an argument, a map or a shop is bad.
#include <charconv>
#include <iostream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/registration.h"
#include "platform/engine/engine.h"
#include "tools/balance/Campaign.h"

namespace {

constexpr const char* kDonutMap = "3.0.DonutSelectionScene";
constexpr const char* kBurgerMap = "4.0.BurgerSelectionScene";

int usage(const std::string& why) {
  std::cerr << "balance_play: " << why
            << "\nusage: balance_play --build DIR --pace P --seed S (--campaign | --level MAP:N [--own FLAG]... "
               "[--set KEY=VALUE]...)\n";
  return 2;
}

nlohmann::json outcomeJson(const snack::LevelOutcome& o) {
  return {{"score", o.score},   {"stars", o.stars},     {"served", o.served},
          {"thrown", o.thrown}, {"seconds", o.seconds}, {"error", o.error}};
}

template <class T>
bool parse(const std::string& text, T& out) {
  const auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), out);
  return !text.empty() && fault == std::errc{} && end == text.data() + text.size();
}

// The seed of an attempt at a level: a retry is another play, not the same one again.
uint64_t attemptSeed(uint64_t seed, int attempt) { return seed + 1000 * uint64_t(attempt); }

}  // namespace

int main(int argc, char** argv) {
  std::string build, level;
  snack::LevelPlay one;
  bool campaign = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--campaign") {
      campaign = true;
    } else if (!hasValue) {
      return usage("'" + arg + "' needs a value, or is not an option");
    } else if (arg == "--build") {
      build = argv[++i];
    } else if (arg == "--pace") {
      if (!parse(argv[++i], one.pace) || one.pace < 1 || one.pace > 10) return usage("--pace: a factor from 1 to 10");
    } else if (arg == "--seed") {
      if (!parse(argv[++i], one.seed)) return usage("--seed: a whole number");
    } else if (arg == "--level") {
      level = argv[++i];
    } else if (arg == "--own") {
      one.owned.push_back(argv[++i]);
    } else if (arg == "--set") {
      const std::string kv = argv[++i];
      const size_t eq = kv.find('=');
      int value = 0;
      if (eq == std::string::npos || eq == 0 || !parse(kv.substr(eq + 1), value)) return usage("--set: KEY=VALUE");
      one.sets.emplace_back(kv.substr(0, eq), value);
    } else {
      return usage("unexpected argument '" + arg + "'");
    }
  }
  if (build.empty()) return usage("--build is needed");
  if (campaign == !level.empty()) return usage("give --campaign or --level, not both");
  const std::string game = build + "/snackstand";

  if (!level.empty()) {
    const size_t colon = level.rfind(':');
    if (colon == std::string::npos || !parse(level.substr(colon + 1), one.level)) return usage("--level: MAP:N");
    one.map = level.substr(0, colon);
    std::cout << outcomeJson(snack::LevelRun::play(game, one)).dump() << "\n";
    return 0;
  }

  snack::EngineConfig config;
  config.assetDir = build + "/assets";
  snack::Engine engine(config);
  snack::registerGameComponents(engine.registry());
  std::vector<snack::LevelEntry> donut, burger;
  std::vector<snack::KitchenUpgrade> upgrades;
  std::string error;
  if (!snack::LevelTable::read(engine, kDonutMap, donut, &error) ||
      !snack::LevelTable::read(engine, kBurgerMap, burger, &error) ||
      !snack::Campaign::upgradesOfTheGame(engine, upgrades, &error)) {
    std::cerr << "balance_play: " << error << "\n";
    return 2;
  }
  const auto levels = snack::Campaign::naturalOrder(kDonutMap, donut, kBurgerMap, burger);
  const auto steps = snack::Campaign::play(levels, upgrades, [&](const snack::CampaignLevel& l,
                                                                 const std::vector<std::string>& owned, int attempt) {
    snack::LevelPlay p = one;
    p.map = l.map;
    p.level = l.entry.level;
    p.seed = attemptSeed(one.seed, attempt);
    p.owned = owned;
    return snack::LevelRun::play(game, p);
  });
  nlohmann::json out = nlohmann::json::array();
  for (const snack::CampaignStep& s : steps) {
    nlohmann::json attempts = nlohmann::json::array();
    for (const snack::LevelOutcome& o : s.attempts) attempts.push_back(outcomeJson(o));
    out.push_back({{"area", s.level.area}, {"level", s.level.entry.level}, {"owned", s.owned},
                   {"attempts", attempts}, {"coinsAfter", s.coinsAfter}, {"bought", s.bought}});
  }
  std::cout << out.dump() << "\n";
  return 0;
}
