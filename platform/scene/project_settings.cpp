/*
 * Loads the project file and answers lookups by name, index and setting key. loadFile reads the
 * text and passes it to loadText, which checks nesting and number limits, parses, validates into
 * local variables and only then replaces the members. A failed load therefore leaves the earlier
 * settings in force. Validation errors are thrown as Fault inside loadText and turned into a
 * message there, while the getters signal an unknown name with -1, null or the caller's fallback.
 */
#include "platform/scene/project_settings.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/scene/data_file.h"
#include "platform/scene/json_limits.h"
#include "platform/core/log.h"

namespace snack {
namespace {

using Json = nlohmann::ordered_json;

// Thrown by the validation helpers and caught in loadText. location is the path of the bad value
// within the file, such as buildScenes[2].
struct Fault {
  std::string location, what;
};

// The key must be present, but its list may be empty.
std::vector<std::string> readNames(const Json& j, const char* key) {
  const auto it = j.find(key);
  if (it == j.end()) throw Fault{key, "missing (a list of names)"};
  if (!it->is_array()) throw Fault{key, "expected an array of strings"};
  std::vector<std::string> names;
  for (size_t i = 0; i < it->size(); ++i) {
    const Json& e = (*it)[i];
    const std::string where = std::string(key) + "[" + std::to_string(i) + "]";
    if (!e.is_string() || e.get<std::string>().empty()) throw Fault{where, "expected a non-empty string"};
    const std::string name = e.get<std::string>();
    // A name's position serves as its index, so a repeated name would have two indices and indexIn
    // would only ever find the first.
    if (std::find(names.begin(), names.end(), name) != names.end()) throw Fault{where, "'" + name + "' is listed twice"};
    names.push_back(name);
  }
  return names;
}

// One design number of "settings": required, a finite number above zero.
template <class Settings>
float designNumber(const Settings& settings, const char* key) {
  const auto it = settings.find(key);
  if (it == settings.end()) throw Fault{std::string("settings.") + key, "missing (the design canvas needs it)"};
  const double v = it->second.number;
  // The kind is reached through the field's own type, so this helper need not name the value type.
  // The finite test is needed besides v <= 0, which is false for NaN and for positive infinity.
  if (it->second.kind != decltype(it->second.kind)::Number || !std::isfinite(v) || v <= 0)
    throw Fault{std::string("settings.") + key, "expected a number above zero"};
  return float(v);
}

template <class Settings>
DesignSettings readDesign(const Settings& settings) {
  DesignSettings d;
  d.width = designNumber(settings, "designWidth");
  d.height = designNumber(settings, "designHeight");
  d.pixelsPerUnit = designNumber(settings, "pixelsPerUnit");
  d.orthographicSize = designNumber(settings, "orthographicSize");
  return d;
}

int indexIn(const std::vector<std::string>& list, std::string_view name) {
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i] == name) return int(i);
  return -1;
}

}  // namespace

// Together with loadText's demand for "Default", this gives sortingLayerIndex a layer to fall back
// on even before a file is loaded.
ProjectSettings::ProjectSettings() : sortingLayers_{"Default"} {}

bool ProjectSettings::loadFile(const std::string& path, std::string* error) {
  std::string text, why;
  if (!DataFile::readRegular(path, DataFile::kMaxSceneBytes, text, &why)) {
    if (error) *error = path + ": cannot open file (" + why + ")";
    return false;
  }
  return loadText(text, path, error);
}

bool ProjectSettings::loadText(std::string_view text, const std::string& fileName, std::string* error) {
  Json j;
  JsonLimits::Fault limit;
  // Has to run before the parser, which would otherwise build the deep nesting that this check is
  // there to refuse.
  if (!JsonLimits::check(text, JsonLimits::kMaxDepth, &limit)) {
    if (error)
      *error = fileName + ": line " + std::to_string(limit.line) + ", column " + std::to_string(limit.column) +
               ": " + limit.what;
    return false;
  }
  try {
    // The last two arguments make the parser throw on errors and skip comments.
    j = Json::parse(text.begin(), text.end(), nullptr, true, true);
  } catch (const Json::parse_error& e) {
    if (error) *error = fileName + ": malformed JSON: " + e.what();
    return false;
  }
  try {
    if (!j.is_object()) throw Fault{"(top)", "expected a JSON object"};
    for (auto it = j.begin(); it != j.end(); ++it) {
      const std::string& key = it.key();
      // A prefix test: a key starting with // is a note to the reader and may hold any value. The
      // same holds inside settings below.
      if (key.rfind("//", 0) == 0) continue;
      // Unknown keys are refused, so a misspelt "buildScene" is named here.
      if (key != "sortingLayers" && key != "buildScenes" && key != "sceneNumbers" && key != "settings")
        throw Fault{key, "unknown key (expected sortingLayers, buildScenes, sceneNumbers, settings)"};
    }
    std::vector<std::string> layers = readNames(j, "sortingLayers");
    if (indexIn(layers, "Default") < 0) throw Fault{"sortingLayers", "must contain \"Default\""};
    std::vector<std::string> build = readNames(j, "buildScenes");
    std::vector<std::string> numbers = readNames(j, "sceneNumbers");
    // Scene numbers and build indices are separate. With buildScenes [Menu, Kitchen] and
    // sceneNumbers [Kitchen], Kitchen is number 0 but build index 1.
    for (size_t i = 0; i < numbers.size(); ++i)
      if (indexIn(build, numbers[i]) < 0)
        throw Fault{"sceneNumbers[" + std::to_string(i) + "]",
                    "'" + numbers[i] + "' is not in buildScenes (every loadable scene must be there)"};
    std::map<std::string, Value, std::less<>> settings;
    // A file without settings passes this block with an empty map and then fails in readDesign,
    // which reports designWidth as missing.
    if (auto it = j.find("settings"); it != j.end()) {
      if (!it->is_object()) throw Fault{"settings", "expected an object of name: value"};
      for (auto s = it->begin(); s != it->end(); ++s) {
        if (s.key().rfind("//", 0) == 0) continue;
        Value v;
        if (s->is_number()) {
          v.kind = Value::Kind::Number, v.number = s->get<double>();
        } else if (s->is_boolean()) {
          v.kind = Value::Kind::Bool, v.flag = s->get<bool>();
        } else if (s->is_string()) {
          v.kind = Value::Kind::String, v.text = s->get<std::string>();
        } else {
          throw Fault{"settings." + s.key(), "expected a number, a boolean or a string"};
        }
        settings.emplace(s.key(), std::move(v));
      }
    }
    // The last validation step. It must stay ahead of the assignments below, or a bad design
    // number would leave the members half replaced.
    const DesignSettings design = readDesign(settings);
    design_ = design;
    sortingLayers_ = std::move(layers);
    buildScenes_ = std::move(build);
    sceneNumbers_ = std::move(numbers);
    settings_ = std::move(settings);
    // Names reported against the old layer list may be reported once more against the new one.
    reportedLayers_.clear();
  } catch (const Fault& f) {
    if (error) *error = fileName + ": " + f.location + ": " + f.what;
    return false;
  }
  return true;
}

bool ProjectSettings::hasSortingLayer(std::string_view name) const { return indexIn(sortingLayers_, name) >= 0; }

int ProjectSettings::sortingLayerIndex(std::string_view name) const {
  const int i = indexIn(sortingLayers_, name);
  if (i >= 0) return i;
  // insert yields true only for a name not seen since the last successful load, so a sprite drawn
  // every frame logs one line. The name is noted even while there is no log to write to.
  if (reportedLayers_.insert(std::string(name)).second && log_)
    log_->error("unknown sorting layer '" + std::string(name) + "', drawn on \"Default\" (add it to project.json)");
  return indexIn(sortingLayers_, "Default");
}

int ProjectSettings::buildIndexOf(std::string_view name) const { return indexIn(buildScenes_, name); }

const std::string* ProjectSettings::buildSceneName(int index) const {
  // The sign is tested before the cast, since -1 as size_t would be a huge index. The pointer
  // refers into the list and holds until the next successful load.
  return index >= 0 && size_t(index) < buildScenes_.size() ? &buildScenes_[size_t(index)] : nullptr;
}

const std::string* ProjectSettings::sceneNameForNumber(int number) const {
  return number >= 0 && size_t(number) < sceneNumbers_.size() ? &sceneNumbers_[size_t(number)] : nullptr;
}

// Gives -1 for a scene that has no number, even if it is in buildScenes.
int ProjectSettings::sceneNumberOf(std::string_view name) const { return indexIn(sceneNumbers_, name); }

// Looks up by string_view without building a string, thanks to the map's transparent std::less<>.
const ProjectSettings::Value* ProjectSettings::setting(std::string_view key) const {
  const auto it = settings_.find(key);
  return it == settings_.end() ? nullptr : &it->second;
}

int ProjectSettings::intSetting(std::string_view key, int fallback) const {
  const Value* v = setting(key);
  // A setting of another kind counts as absent and yields the fallback without a message. The cast
  // drops the fraction: 2.9 gives 2.
  return v && v->kind == Value::Kind::Number ? int(v->number) : fallback;
}

float ProjectSettings::floatSetting(std::string_view key, float fallback) const {
  const Value* v = setting(key);
  return v && v->kind == Value::Kind::Number ? float(v->number) : fallback;
}

bool ProjectSettings::boolSetting(std::string_view key, bool fallback) const {
  const Value* v = setting(key);
  // Only a JSON true or false counts: the number 1 or the string "true" gives the fallback.
  return v && v->kind == Value::Kind::Bool ? v->flag : fallback;
}

std::string ProjectSettings::stringSetting(std::string_view key, const std::string& fallback) const {
  const Value* v = setting(key);
  return v && v->kind == Value::Kind::String ? v->text : fallback;
}

}  // namespace snack
