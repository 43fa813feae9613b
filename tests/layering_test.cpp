// The layers, read off the includes of every source file and checked against what the project
// says of them: each engine room's "May include:" line in its README, the game order written in
// docs/architecture.md, and the rules on system headers (SDL in the back ends only, Box2D in the
// physics room only, SQLite in the store only).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string readText(const fs::path& path) {
  std::ifstream in(path);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The names of every #include in a source text: "platform/core/handle.h", "SDL.h", "box2d/box2d.h".
std::vector<std::string> includesOf(const std::string& text) {
  static const std::regex include(R"(^\s*#\s*include\s*[<"]([^>"]+)[>"])");
  std::vector<std::string> out;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);)
    if (std::smatch m; std::regex_search(line, m, include)) out.push_back(m[1]);
  return out;
}

// What one folder may include. A project include ("a/b/c.h") is allowed when its folder is the
// folder's own or one of `allowed`; `forbidden` prefixes are refused whatever else holds.
struct Rule {
  std::string folder;                 // "platform/time/", "kitchen/"
  std::set<std::string> allowed;      // project folders it may name: "platform/core/", "level/"
  bool anyEngineRoom = false;         // "every engine room"
  std::vector<std::string> forbidden;  // system or project prefixes: "SDL", "box2d/"
};

// The project folder an include names ("platform/core/" of "platform/core/handle.h", "level/" of
// "level/GamePlay.h"), or nothing for a system header.
std::optional<std::string> projectFolderOf(const std::string& include, const std::set<std::string>& projectTops) {
  const size_t slash = include.find('/');
  if (slash == std::string::npos) return std::nullopt;
  const std::string top = include.substr(0, slash + 1);
  if (!projectTops.count(top)) return std::nullopt;
  if (top != "platform/") return top;
  const size_t second = include.find('/', slash + 1);
  return second == std::string::npos ? top : include.substr(0, second + 1);
}

// "file: includes X" for every include of the text that the rule refuses.
std::vector<std::string> violations(const std::string& file, const std::string& text, const Rule& rule,
                                    const std::set<std::string>& projectTops) {
  std::vector<std::string> out;
  for (const std::string& inc : includesOf(text)) {
    bool bad = std::any_of(rule.forbidden.begin(), rule.forbidden.end(),
                           [&](const std::string& prefix) { return inc.rfind(prefix, 0) == 0; });
    if (const auto folder = projectFolderOf(inc, projectTops); folder && !bad) {
      const bool engineRoom = folder->rfind("platform/", 0) == 0;
      bad = *folder != rule.folder && !rule.allowed.count(*folder) && !(rule.anyEngineRoom && engineRoom);
    }
    if (bad) out.push_back(file + ": includes " + inc);
  }
  return out;
}

// The rooms a README's "May include:" paragraph names before its first "Never": "`platform/core`,
// `platform/scene` (clip assets). Never SDL." gives platform/core/ and platform/scene/.
Rule roomRule(const std::string& room, const std::string& readme) {
  Rule rule{"platform/" + room + "/", {}, false, {}};
  const size_t at = readme.find("May include:");
  if (at == std::string::npos) return rule;
  std::string paragraph = readme.substr(at, readme.find("\n\n", at) - at);
  paragraph = paragraph.substr(0, paragraph.find("Never"));
  rule.anyEngineRoom = paragraph.find("every engine room") != std::string::npos ||
                       paragraph.find("every other engine room") != std::string::npos;
  static const std::regex named("`platform/([a-z]+)[`/]");
  for (std::sregex_iterator it(paragraph.begin(), paragraph.end(), named), end; it != end; ++it)
    rule.allowed.insert("platform/" + (*it)[1].str() + "/");
  return rule;
}

// The game folders in their order, lowest first, from the line "Game order (lowest first): a, b".
std::vector<std::string> gameOrder(const std::string& doc) {
  static const std::regex line(R"(Game order \(lowest first\): ([a-z, ]+))");
  std::vector<std::string> out;
  std::smatch m;
  if (!std::regex_search(doc, m, line)) return out;
  std::istringstream names(m[1].str());
  for (std::string name; std::getline(names, name, ',');) {
    name.erase(0, name.find_first_not_of(' '));
    name.erase(name.find_last_not_of(' ') + 1);
    if (!name.empty()) out.push_back(name + "/");
  }
  return out;
}

// Every rule of the project, from its READMEs and its architecture note.
struct Layers {
  std::set<std::string> projectTops;
  std::vector<Rule> rules;
};

Layers layersOf(const fs::path& root) {
  Layers layers;
  const std::vector<std::string> game = gameOrder(readText(root / "docs/architecture.md"));
  layers.projectTops = {"platform/", "app/", "autoplay/", "tests/", "bench/", "tools/"};
  for (const std::string& g : game) layers.projectTops.insert(g);
  for (const auto& entry : fs::directory_iterator(root / "platform")) {
    if (!entry.is_directory()) continue;
    const std::string room = entry.path().filename().string();
    Rule rule = roomRule(room, readText(entry.path() / "README.md"));
    for (const char* s : {"SDL", "box2d/", "sqlite3"})
      if (!(room == "sdl" && std::string(s) == "SDL") && !(room == "physics" && std::string(s) == "box2d/") &&
          !(room == "store" && std::string(s) == "sqlite3"))
        rule.forbidden.push_back(s);
    layers.rules.push_back(std::move(rule));
  }
  for (size_t i = 0; i < game.size(); ++i) {
    Rule rule{game[i], {}, true, {"SDL", "box2d/", "sqlite3", "platform/sdl/", "platform/null/"}};
    rule.allowed.insert(game.begin(), game.begin() + long(i));
    layers.rules.push_back(std::move(rule));
  }
  Rule bot{"autoplay/", {}, true, {"SDL", "box2d/", "sqlite3", "platform/sdl/", "platform/null/"}};
  bot.allowed.insert(game.begin(), game.end());
  layers.rules.push_back(std::move(bot));
  return layers;
}

const std::set<std::string> kTops = {"platform/", "app/", "autoplay/", "tests/", "level/", "kitchen/", "session/"};

TEST(LayeringTest, TheCheckerCatchesWhatItMust) {
  // Why: a checker that never fires would pass forever. One planted break of each kind.
  const Rule time = roomRule("time", "May include: `platform/core`. Never SDL.");
  EXPECT_EQ(violations("platform/time/x.cpp", "#include \"platform/draw/camera.h\"\n", time, kTops).size(), 1u)
      << "a room including one its README does not list";
  EXPECT_TRUE(violations("platform/time/x.cpp", "#include \"platform/core/log.h\"\n#include \"platform/time/a.h\"\n",
                         time, kTops)
                  .empty());
  const Rule core = roomRule("core", "May include: the standard library only.");
  EXPECT_EQ(violations("platform/core/x.cpp", "#include \"platform/scene/scene.h\"\n", core, kTops).size(), 1u)
      << "the ground floor including a room";
  EXPECT_TRUE(violations("platform/core/x.cpp", "#include <vector>\n", core, kTops).empty());
  const Rule kitchen{"kitchen/", {"session/", "level/"}, true, {"SDL", "platform/sdl/"}};
  EXPECT_EQ(violations("kitchen/X.cpp", "  #  include \"customers/CharacterManager.h\"\n", kitchen,
                       {"platform/", "kitchen/", "level/", "session/", "customers/"})
                .size(),
            1u)
      << "a game folder including one above it";
  EXPECT_EQ(violations("kitchen/X.cpp", "#include <SDL.h>\n", kitchen, kTops).size(), 1u);
  EXPECT_EQ(violations("kitchen/X.cpp", "#include \"platform/sdl/sdl_backend.h\"\n", kitchen, kTops).size(), 1u);
  EXPECT_TRUE(violations("kitchen/X.cpp", "#include \"level/GamePlay.h\"\n// #include \"app/x.h\"\n", kitchen, kTops).empty());
}

TEST(LayeringTest, TheRulesAreReadFromTheProjectsOwnNotes) {
  const fs::path root = SNACK_SOURCE_DIR;
  EXPECT_EQ(gameOrder(readText(root / "docs/architecture.md")).front(), "session/");
  const Rule core = roomRule("core", readText(root / "platform/core/README.md"));
  EXPECT_TRUE(core.allowed.empty() && !core.anyEngineRoom) << "the ground floor includes no other room";
  const Rule engine = roomRule("engine", readText(root / "platform/engine/README.md"));
  EXPECT_TRUE(engine.anyEngineRoom);
  const Rule draw = roomRule("draw", readText(root / "platform/draw/README.md"));
  EXPECT_FALSE(draw.allowed.count("platform/ui/")) << "only the part before \"Never\" allows";
}

TEST(LayeringTest, EveryFolderKeepsToItsLayer) {
  const fs::path root = SNACK_SOURCE_DIR;
  const Layers layers = layersOf(root);
  std::vector<std::string> found;
  size_t files = 0;
  for (const Rule& rule : layers.rules) {
    if (!fs::is_directory(root / rule.folder)) {
      ADD_FAILURE() << "the layers name a folder that is not there: " << rule.folder;
      continue;
    }
    for (const auto& entry : fs::recursive_directory_iterator(root / rule.folder)) {
      const std::string ext = entry.path().extension().string();
      if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
      const std::string rel = fs::relative(entry.path(), root).generic_string();
      for (std::string& v : violations(rel, readText(entry.path()), rule, layers.projectTops))
        found.push_back(std::move(v));
      ++files;
    }
  }
  EXPECT_GT(files, 200u) << "the rules read few sources: is SNACK_SOURCE_DIR right?";
  for (const std::string& v : found) ADD_FAILURE() << v;
}

}  // namespace
