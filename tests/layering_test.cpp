// The layers, read off the includes of every source file: the engine knows nothing of the game,
// only back ends name SDL, only the physics room names Box2D, the bot depends on the engine and the
// game only, and the game never reaches a back end, the bot or the program.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Rule {
  const char* folder;                  // source folder the rule reads (repository path)
  std::vector<const char*> forbidden;  // include prefixes it must not name
  std::vector<const char*> except;     // subfolders the rule skips
};

const char* const kGameFolders[] = {"level/", "customers/", "kitchen/", "economy/", "menus/", "ads/", "game/"};

std::vector<Rule> rules() {
  std::vector<const char*> gameAndAbove(std::begin(kGameFolders), std::end(kGameFolders));
  gameAndAbove.insert(gameAndAbove.end(), {"app/", "autoplay/", "tests/", "bench/", "tools/"});
  std::vector<const char*> engineForGame = {"SDL", "box2d/", "platform/sdl/", "platform/null/", "app/", "autoplay/"};
  std::vector<Rule> r;
  r.push_back({"platform/", gameAndAbove, {"platform/sdl/", "platform/physics/"}});
  r.back().forbidden.insert(r.back().forbidden.end(), {"SDL", "box2d/", "platform/sdl/"});
  r.push_back({"platform/physics/", gameAndAbove, {}});
  r.back().forbidden.push_back("SDL");
  r.push_back({"platform/sdl/", gameAndAbove, {}});
  r.back().forbidden.push_back("box2d/");
  for (const char* game : kGameFolders) r.push_back({game, engineForGame, {}});
  r.push_back({"autoplay/", {"SDL", "box2d/", "platform/sdl/", "app/", "tests/"}, {}});
  return r;
}

// The names of every #include in a source text: "platform/engine/engine.h", "SDL.h", "box2d/box2d.h".
std::vector<std::string> includesOf(const std::string& text) {
  static const std::regex include(R"(^\s*#\s*include\s*[<"]([^>"]+)[>"])");
  std::vector<std::string> out;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);)
    if (std::smatch m; std::regex_search(line, m, include)) out.push_back(m[1]);
  return out;
}

// "file: includes X" for every include of the text that a rule forbids.
std::vector<std::string> violations(const std::string& file, const std::string& text, const Rule& rule) {
  std::vector<std::string> out;
  for (const std::string& inc : includesOf(text))
    for (const char* bad : rule.forbidden)
      if (inc.rfind(bad, 0) == 0) out.push_back(file + ": includes " + inc);
  return out;
}

bool skipped(const std::string& path, const Rule& rule) {
  for (const char* e : rule.except)
    if (path.rfind(e, 0) == 0) return true;
  return false;
}

TEST(LayeringTest, TheCheckerCatchesWhatItMust) {
  // Why: a checker that never fires would pass forever.
  const Rule kitchen{"kitchen/", {"SDL", "box2d/", "platform/sdl/"}, {}};
  EXPECT_EQ(violations("kitchen/X.cpp", "#include <SDL.h>\n", kitchen).size(), 1u);
  EXPECT_EQ(violations("kitchen/X.cpp", "  #  include \"box2d/b2_math.h\"\n", kitchen).size(), 1u);
  EXPECT_EQ(violations("kitchen/X.cpp", "#include \"platform/sdl/sdl_backend.h\"\n", kitchen).size(), 1u);
  EXPECT_TRUE(violations("kitchen/X.cpp", "#include \"platform/engine/engine.h\"\n// SDL.h\n", kitchen).empty());
}

TEST(LayeringTest, EveryFolderKeepsToItsLayer) {
  const fs::path root = SNACK_SOURCE_DIR;
  std::vector<std::string> found;
  size_t files = 0;
  for (const Rule& rule : rules()) {
    for (const auto& entry : fs::recursive_directory_iterator(root / rule.folder)) {
      const std::string ext = entry.path().extension().string();
      if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
      const std::string rel = fs::relative(entry.path(), root).generic_string();
      if (skipped(rel, rule)) continue;
      std::ifstream in(entry.path());
      const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      for (std::string& v : violations(rel, text, rule)) found.push_back(std::move(v));
      ++files;
    }
  }
  EXPECT_GT(files, 100u) << "the rules read no sources: is SNACK_SOURCE_DIR right?";
  for (const std::string& v : found) ADD_FAILURE() << v;
}

}  // namespace
