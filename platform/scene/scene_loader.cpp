// Scene files and prefabs (format: docs/scene-format.md; phases: scene_loader.h).
//
// Design note.
// - Faults are thrown as Fault inside the loader and caught at its public entry points, so every
//   check is one line at the place that knows the location. Nothing of the half-built tree has
//   run a life-cycle call, so dropping it on a fault is safe.
// - A prefab entry is built from the prefab file first (with that file's locations) and then
//   overridden by the entry (with the including file's locations), so each fault names the file
//   that holds the bad value.
// - "@path" references are recorded per component by FIELD PATH ("slots[2]", "binding.target"),
//   not by address: an override that replaces a list drops the records of its old elements, and
//   an override of one reference replaces the record. The resolve pass walks each component's
//   fields() again with the same path scheme and writes the handles.
#include "platform/scene/scene_loader.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "platform/scene/assets.h"
#include "platform/scene/data_file.h"
#include "platform/scene/json_limits.h"
#include "platform/core/component_registry.h"
#include "platform/core/object_host.h"
#include "platform/core/services.h"
#include "platform/scene/scene_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/lifecycle.h"
#include "platform/scene/scene.h"

namespace snack {
namespace {

using Json = nlohmann::ordered_json;

// Thrown by fail() and turned back into a SceneError by guarded(). Wrapping the error in a type
// private to this file lets guarded() tell a located data fault from any other exception, which it
// reports as an internal error.
struct Fault {
  SceneError error;
};

// The file being read and how it was reached.
struct FileCtx {
  // Empty when the load starts from buildPrefab, where no file includes the prefab;
  // buildPrefabFile tests this to decide whether a fault belongs to the including entry or to the
  // prefab itself.
  std::string file;
  std::string includedFrom;
  std::vector<std::string> prefabStack;  // prefab paths being expanded, outermost first
};

// Every check in the loader ends here, so callers need no return value after it: the exception
// unwinds the whole load. An empty location means the top value of the file and is shown as
// "(root)".
[[noreturn]] void fail(const FileCtx& ctx, const std::string& location, std::string what) {
  throw Fault{SceneError{ctx.file, location.empty() ? "(root)" : location, std::move(what), ctx.includedFrom}};
}

// Locations are built by joining, and at the root there is no leading dot: member("", "objects")
// is "objects", element of that with 1 is "objects[1]", and member of that with "name" is
// "objects[1].name".
std::string member(const std::string& loc, const std::string& key) { return loc.empty() ? key : loc + "." + key; }
std::string element(const std::string& loc, size_t i) { return loc + "[" + std::to_string(i) + "]"; }
// Searching backwards from position 0 can match only at the start, so this tests for a prefix:
// "//note" is a comment key, "a//b" is an ordinary one.
bool isComment(const std::string& key) { return key.rfind("//", 0) == 0; }

// A relative path that never climbs above its folder: "a/b.json" and "a/../b.json", not
// "/etc/x" or "../x".
bool staysBelow(const std::string& relPath) {
  if (relPath.empty() || relPath.front() == '/') return false;
  // Counts the folders entered so far, by text alone. "a/../b.json" goes 1, 0, 1 and passes;
  // "a/../../x" goes 1, 0, -1 and is refused at the second "..", even if later parts would climb
  // down again.
  int depth = 0;
  // The bound is inclusive so that the last part is handled too: without a further slash, slash
  // becomes size() and start ends at size() + 1. A trailing or doubled slash gives an empty part,
  // which counts as no level.
  for (size_t start = 0; start <= relPath.size();) {
    size_t slash = relPath.find('/', start);
    if (slash == std::string::npos) slash = relPath.size();
    const std::string_view part(relPath.data() + start, slash - start);
    if (part == "..") {
      if (--depth < 0) return false;
    } else if (!part.empty() && part != ".") {
      ++depth;
    }
    start = slash + 1;
  }
  return true;
}

// "string \"abc\"", "number 2.5", "array of 3", ... for messages.
std::string describe(const Json& j) {
  switch (j.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::boolean: return std::string("boolean ") + (j.get<bool>() ? "true" : "false");
    case Json::value_t::string: {
      std::string s = j.get<std::string>();
      // Counted in bytes: 37 bytes and three dots make 40, so a cut string is no longer than the
      // longest one shown whole.
      if (s.size() > 40) s = s.substr(0, 37) + "...";
      return "string \"" + s + "\"";
    }
    case Json::value_t::array: return "array of " + std::to_string(j.size());
    case Json::value_t::object: return "object";
    default: return "number " + j.dump();
  }
}

std::string joinNames(const std::vector<std::string>& names) {
  if (names.empty()) return "none";
  std::string out;
  for (size_t i = 0; i < names.size(); ++i) {
    // Keeps a message readable for wide objects: eight names are listed, and a ninth turns into ",
    // ...".
    if (i == 8) return out + ", ...";
    out += (i ? ", " : "") + names[i];
  }
  return out;
}

std::vector<std::string> childNames(const GameObject& o) {
  std::vector<std::string> out;
  for (size_t i = 0; i < o.childCount(); ++i) out.push_back(o.child(i)->name());
  return out;
}

std::vector<std::string> componentNames(const GameObject& o) {
  std::vector<std::string> out;
  for (auto& c : o.components()) out.push_back(c->typeName());
  return out;
}


// Text to JSON, with every failure given as a line and column. The nesting limit is checked on the
// raw text first, so the parser only sees documents within kMaxDepth.
Json parse(const std::string& text, const FileCtx& ctx) {
  JsonLimits::Fault limit;
  if (!JsonLimits::check(text, JsonLimits::kMaxDepth, &limit))
    fail(ctx, "line " + std::to_string(limit.line) + ", column " + std::to_string(limit.column), limit.what);
  try {
    // No callback, exceptions on, and comments in the text skipped. These comments vanish here,
    // while members whose key starts with "//" are real members, which is why the key checks must
    // pass over them.
    return Json::parse(text, nullptr, true, true);
  } catch (const Json::parse_error& e) {
    size_t line = 1, column = 1;
    for (size_t i = 0; i + 1 < e.byte && i < text.size(); ++i) {
      if (text[i] == '\n')
        ++line, column = 1;
      else
        ++column;
    }
    std::string why = e.what();
    // The library's text carries its own id and position before the reason. The reason starts
    // after the first ": " that follows "parse error"; if that pattern is not there, the text is
    // kept whole.
    const size_t cut = why.find(": ", why.find("parse error"));
    if (cut != std::string::npos) why = why.substr(cut + 2);
    fail(ctx, "line " + std::to_string(line) + ", column " + std::to_string(column), "malformed JSON: " + why);
  }
}

void checkKeys(const Json& j, std::initializer_list<const char*> allowed, const FileCtx& ctx, const std::string& loc,
               const char* what) {
  // The document type keeps members in file order, so of several unknown keys the one written
  // first is reported.
  for (auto it = j.begin(); it != j.end(); ++it) {
    if (isComment(it.key())) continue;
    bool ok = false;
    for (const char* a : allowed) ok = ok || it.key() == a;
    if (ok) continue;
    std::string list;
    for (const char* a : allowed) list += (list.empty() ? "" : ", ") + std::string(a);
    fail(ctx, member(loc, it.key()), "unknown key '" + it.key() + "' in " + what + " (expected: " + list + ")");
  }
}

// A float field. A double beyond float range would be stored as infinity, and an infinite
// position, scale or size turns every shape built on it into garbage; such a number is an error.
float toFloat(const Json& j, const FileCtx& ctx, const std::string& loc) {
  const float v = float(j.get<double>());
  if (!std::isfinite(v)) fail(ctx, loc, "number out of range: " + j.dump() + " (numbers stay within +-3.4e38)");
  return v;
}

float readNumber(const Json& j, const FileCtx& ctx, const std::string& loc) {
  if (!j.is_number()) fail(ctx, loc, "expected a number, got " + describe(j));
  return toFloat(j, ctx, loc);
}

int readInt(const Json& j, const FileCtx& ctx, const std::string& loc) {
  // The library stores integers without a minus sign as unsigned and negative ones as signed, and
  // is_number_integer() is true for both. Each kind is compared in its own type, so a large
  // unsigned value cannot wrap to a negative one and pass the range test.
  if (j.is_number_integer() && !j.is_number_unsigned()) {
    const int64_t v = j.get<int64_t>();
    if (v >= INT_MIN && v <= INT_MAX) return int(v);
  } else if (j.is_number_unsigned()) {
    const uint64_t v = j.get<uint64_t>();
    if (v <= uint64_t(INT_MAX)) return int(v);
  } else if (j.is_number_float()) {
    const double v = j.get<double>();
    // A whole number written as a float is accepted, so 3.0 reads as 3, while 2.5 is an error and
    // is not rounded.
    if (std::floor(v) != v) fail(ctx, loc, "expected an integer, got " + describe(j));
    if (v >= INT_MIN && v <= INT_MAX) return int(v);
  } else {
    fail(ctx, loc, "expected an integer, got " + describe(j));
  }
  // Reached by integral values that failed their range test above, for example 3000000000 with a
  // 32-bit int.
  fail(ctx, loc, "integer out of range: " + j.dump());
}

// Reads two or three numbers; a missing third keeps defaultZ. Positions pass 0 and scales pass 1,
// so the scale [2, 3] becomes (2, 3, 1) and does not flatten the z axis.
Vec3 readVec(const Json& j, size_t minCount, size_t maxCount, float defaultZ, const FileCtx& ctx,
             const std::string& loc) {
  const std::string shape = maxCount == 2 ? "[x, y]" : "[x, y] or [x, y, z]";
  if (!j.is_array() || j.size() < minCount || j.size() > maxCount)
    fail(ctx, loc, "expected " + shape + ", got " + describe(j));
  Vec3 v{0, 0, defaultZ};
  float* out[3] = {&v.x, &v.y, &v.z};
  for (size_t i = 0; i < j.size(); ++i) {
    if (!j[i].is_number()) fail(ctx, element(loc, i), "expected a number in " + shape + ", got " + describe(j[i]));
    *out[i] = toFloat(j[i], ctx, element(loc, i));
  }
  return v;
}

// An array of three leaves alpha as a default-constructed Color has it. Array channels outside
// 0..1 are refused, not clamped, so a colour written as 0..255 shows up as a fault at its first
// channel above 1.
Color readColor(const Json& j, const FileCtx& ctx, const std::string& loc) {
  const char* expected = "expected a colour \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b(, a)] with channels 0..1, got ";
  Color c;
  if (j.is_string()) {
    if (!Color::parse(j.get<std::string>().c_str(), c)) fail(ctx, loc, expected + describe(j));
    return c;
  }
  if (!j.is_array() || j.size() < 3 || j.size() > 4) fail(ctx, loc, expected + describe(j));
  float* out[4] = {&c.r, &c.g, &c.b, &c.a};
  for (size_t i = 0; i < j.size(); ++i) {
    if (!j[i].is_number() || j[i].get<float>() < 0 || j[i].get<float>() > 1)
      fail(ctx, element(loc, i), std::string("colour channels run from 0 to 1, got ") + describe(j[i]));
    *out[i] = j[i].get<float>();
  }
  return c;
}

// One recorded "@path" reference.
struct RefRecord {
  // The text still has its leading "@"; RefResolver strips it and quotes the full text in
  // messages.
  std::string text;
  // A full copy, because references are resolved after the whole tree is built, when the context
  // of an included prefab file, a local of buildPrefabFile, is gone.
  FileCtx ctx;
  std::string location;
};

// The references of one component, by field path.
struct PendingRefs {
  Component* component = nullptr;
  std::map<std::string, RefRecord> byPath;
  std::map<std::string, RefRecord> nullAt;  // references the data set to null, with where it did
};

// Collects references while fields are read, for the resolve pass. Data for one component may be
// read several times, first from its prefab and then from each override, and the latest reading of
// a path decides: it sits in byPath or in nullAt, not in both.
class RefTable {
 public:
  void record(Component& c, const std::string& path, RefRecord r) {
    of(c).nullAt.erase(path);
    of(c).byPath[path] = std::move(r);
  }
  // If a prefab sets a field to "@A" and the scene's entry overrides it with null, the old record
  // must go, or the resolve pass would write "@A" back over the null.
  void forget(Component& c, const std::string& path, RefRecord setToNull) {
    of(c).byPath.erase(path);
    of(c).nullAt[path] = std::move(setToNull);
  }
  // The pointer leads into list_, so it holds only until a further component is added. The resolve
  // pass, which uses it, adds none.
  const PendingRefs* find(const Component& c) const {
    const auto it = index_.find(const_cast<Component*>(&c));
    return it == index_.end() ? nullptr : &list_[it->second];
  }
  // Drops every record below a list field that is being read anew.
  void forgetElements(Component& c, const std::string& listPath) {
    // The map is sorted by path, so the elements' records stand together from the prefix on. With
    // the list "slots" the prefix is "slots[": it takes "slots[0]" and "slots[2].target" but
    // leaves "slotsB".
    auto& m = of(c).byPath;
    const std::string prefix = listPath + "[";
    for (auto it = m.lower_bound(prefix); it != m.end() && it->first.compare(0, prefix.size(), prefix) == 0;)
      it = m.erase(it);
  }
  std::vector<PendingRefs>& all() { return list_; }

 private:
  PendingRefs& of(Component& c) {
    // The index holds positions, not pointers, because list_ moves its entries when it grows. If
    // the component is already known, emplace changes nothing and yields its old position.
    auto [it, added] = index_.emplace(&c, list_.size());
    if (added) list_.push_back(PendingRefs{&c, {}, {}});
    return list_[it->second];
  }
  std::vector<PendingRefs> list_;  // in the order of reading, so the first fault reported is stable
  std::unordered_map<Component*, size_t> index_;
};

// Reads one component's (or one override's) fields from a JSON object through fields().
class JsonFieldReader final : public FieldVisitor {
 public:
  using FieldVisitor::field;

  JsonFieldReader(Assets& assets, RefTable& refs, const FileCtx& ctx, Component& component, const Json& object,
                  const std::string& loc)
      : assets_(assets), refs_(refs), ctx_(ctx), component_(component) {
    // The bottom frame is the component's own object and has no path prefix; structField stacks
    // further frames on it. finish() relies on this frame still being at the front.
    frames_.push_back(Frame{&object, loc, ""});
  }

  // Every key of the object must name a declared field (reserved keys and comments aside).
  void finish(std::initializer_list<const char*> reserved) { checkUnknown(frames_.front(), reserved); }

  void field(const char* name, int& value) override {
    if (const Json* j = take(name)) value = readInt(*j, ctx_, loc_);
  }
  void field(const char* name, float& value) override {
    if (const Json* j = take(name)) value = readNumber(*j, ctx_, loc_);
  }
  void field(const char* name, bool& value) override {
    if (const Json* j = take(name)) {
      if (!j->is_boolean()) fail(ctx_, loc_, "expected true or false, got " + describe(*j));
      value = j->get<bool>();
    }
  }
  void field(const char* name, std::string& value) override {
    if (const Json* j = take(name)) {
      if (!j->is_string()) fail(ctx_, loc_, "expected a string, got " + describe(*j));
      value = j->get<std::string>();
    }
  }
  void field(const char* name, Vec2& value) override {
    if (const Json* j = take(name)) value = readVec(*j, 2, 2, 0, ctx_, loc_).xy();
  }
  void field(const char* name, Vec3& value) override {
    if (const Json* j = take(name)) value = readVec(*j, 2, 3, 0, ctx_, loc_);
  }
  void field(const char* name, Color& value) override {
    if (const Json* j = take(name)) value = readColor(*j, ctx_, loc_);
  }
  void field(const char* name, const SpriteAsset*& value) override {
    readAsset(name, value, "an art path relative to art/ (\"donut/plate.svg\")",
              [this](const std::string& path, std::string* why) { return assets_.sprite(path, why); });
  }
  void field(const char* name, const AudioClip*& value) override {
    readAsset(name, value, "a sound path relative to sounds/ (\"click.wav\")",
              [this](const std::string& path, std::string* why) { return assets_.clip(path, why); });
  }
  void field(const char* name, Ref<GameObject>& value) override { readRef(name, value, false); }
  void componentRef(const char* name, RefBase& value, bool (*accepts)(const Component*)) override {
    (void)accepts;  // checked when the reference is resolved
    readRef(name, value, true);
  }
  void list(const char* name, ListAccess& list) override {
    const Json* j = take(name);
    if (!j) return;
    if (!j->is_array() && !j->is_null()) fail(ctx_, loc_, "expected an array (or null for none), got " + describe(*j));
    // Copies are needed: visiting the elements goes through take(), which overwrites loc_ and
    // path_, and the second element would otherwise get a location built on the first one's.
    const std::string loc = loc_, path = path_;
    // An override replaces a list as a whole. If a prefab recorded three elements and the entry
    // gives one, the records for [1] and [2] would otherwise stay behind for elements the new list
    // does not have.
    refs_.forgetElements(component_, path);
    const size_t n = j->is_null() ? 0 : j->size();
    list.resize(n);
    for (size_t i = 0; i < n; ++i) {
      // Hands the element to the next take(), so that visitElement can use the ordinary field()
      // overloads, which know names and not positions.
      element_ = &(*j)[i];
      elementLoc_ = element(loc, i);
      elementPath_ = element(path, i);
      list.visitElement(i, *this, name);
      // If the visit did not take the element, it must not linger, or the next field visited would
      // read it in place of its own member.
      element_ = nullptr;
    }
  }
  void structField(const char* name, StructAccess& value) override {
    const Json* j = take(name);
    if (!j) return;
    if (!j->is_object()) fail(ctx_, loc_, std::string("expected an object of the fields of '") + name + "', got " + describe(*j));
    // While this frame is on top, take() looks members up in the struct's object. A struct that is
    // itself a list element gets the element's path as prefix, as in "slots[2].target".
    frames_.push_back(Frame{j, loc_, path_ + "."});
    value.visitFields(*this);
    // Done before the frame is popped, because the names the struct declared live in it. No key is
    // reserved here: "type" and "enabled" have a meaning only on the component itself.
    checkUnknown(frames_.back(), {});
    frames_.pop_back();
  }

 private:
  struct Frame {
    const Json* object;
    std::string loc;
    std::string pathPrefix;
    std::vector<std::string> declared = {};
  };

  // The JSON value for the field being visited (a list element, or the member of that name of the
  // current object), or nullptr when the data leaves the field at its default. Sets loc_ and path_.
  const Json* take(const char* name) {
    // An element is handed out once and then cleared, so the fields inside a struct element are
    // looked up by name in that struct's frame. It adds nothing to the declared names, as the
    // list's own name is there already.
    if (element_) {
      const Json* j = element_;
      element_ = nullptr;
      loc_ = elementLoc_;
      path_ = elementPath_;
      return j;
    }
    Frame& f = frames_.back();
    // Noted even when the data lacks the field, so the unknown-key message can list everything
    // that may be written, up to the limit of joinNames.
    f.declared.push_back(name);
    loc_ = member(f.loc, name);
    path_ = f.pathPrefix + name;
    const auto it = f.object->find(name);
    // An absent member returns nullptr and the caller leaves the value alone. This is what lets
    // the same reader serve overrides: a field the override does not mention keeps what the prefab
    // gave it.
    return it == f.object->end() ? nullptr : &*it;
  }

  // An asset field: null for none, else a path that lookup finds; expected says what the path is.
  template <class Asset, class Lookup>
  void readAsset(const char* name, const Asset*& value, const char* expected, Lookup lookup) {
    const Json* j = take(name);
    if (!j) return;
    if (j->is_null()) {
      value = nullptr;
      return;
    }
    if (!j->is_string()) fail(ctx_, loc_, std::string("expected ") + expected + ", got " + describe(*j));
    std::string why;
    // The lookup fills in its own reason on failure, and that text becomes the message at this
    // field's location. A null written in the data is the one way to end up with no asset without
    // a fault.
    value = lookup(j->get<std::string>(), &why);
    if (!value) fail(ctx_, loc_, why);
  }

  void readRef(const char* name, RefBase& value, bool toComponent) {
    const Json* j = take(name);
    if (!j) return;
    // Phase 1 can only record a reference, since its target may be built later or in another file.
    // Until the resolve pass writes it, the field stays empty.
    value.reset();
    if (j->is_null()) {
      refs_.forget(component_, path_, RefRecord{"null", ctx_, loc_});
      return;
    }
    const char* shape = toComponent ? "\"@Path/To/Object\" or \"@Path/To/Object:Type\"" : "\"@Path/To/Object\"";
    if (!j->is_string() || j->get<std::string>().size() < 2 || j->get<std::string>()[0] != '@')
      fail(ctx_, loc_, std::string("expected a reference ") + shape + " or null, got " + describe(*j));
    const std::string text = j->get<std::string>();
    if (!toComponent) {
      // Only a colon after the last slash names a type. "@A/B:Button" is refused for an object
      // field, while in "@A:1/B" the colon belongs to an object's name.
      const size_t colon = text.rfind(':');
      if (colon != std::string::npos && text.find('/', colon) == std::string::npos)
        fail(ctx_, loc_, "'" + text + "': a reference to an object names no component type (drop the ':...')");
    }
    refs_.record(component_, path_, RefRecord{text, ctx_, loc_});
  }

  void checkUnknown(const Frame& f, std::initializer_list<const char*> reserved) {
    // Compares what the data holds with what the fields() visit asked for, so a misspelt field is
    // an error here and does not silently keep its default.
    for (auto it = f.object->begin(); it != f.object->end(); ++it) {
      const std::string& key = it.key();
      if (isComment(key)) continue;
      if (std::find(reserved.begin(), reserved.end(), key) != reserved.end()) continue;
      if (std::find(f.declared.begin(), f.declared.end(), key) != f.declared.end()) continue;
      const std::string owner = &f == &frames_.front() ? std::string(component_.typeName()) : "this struct";
      fail(ctx_, member(f.loc, key),
           "unknown field '" + key + "' of " + owner + " (its fields: " + joinNames(f.declared) + ")");
    }
  }

  Assets& assets_;
  RefTable& refs_;
  const FileCtx& ctx_;
  Component& component_;
  std::vector<Frame> frames_;
  const Json* element_ = nullptr;
  std::string elementLoc_, elementPath_;
  std::string loc_, path_;  // of the field last taken
};

// Walks a component's fields() once its references are resolved: a required reference still null
// is a load error, placed where the data wrote null, else where the component is written.
class RequiredCheck final : public FieldVisitor {
 public:
  using FieldVisitor::field;

  RequiredCheck(const Component& component, const FileCtx& ctx, const std::string& loc, const PendingRefs* refs)
      : component_(component), ctx_(ctx), loc_(loc), refs_(refs) {}

  // The mark applies to the very next field visited. Whatever that field is, its visit clears the
  // mark, so it cannot carry over to a later one.
  void require(const char* name) override { required_ = name; }
  void field(const char*, int&) override { required_ = nullptr; }
  void field(const char*, float&) override { required_ = nullptr; }
  void field(const char*, bool&) override { required_ = nullptr; }
  void field(const char*, std::string&) override { required_ = nullptr; }
  void field(const char*, Vec2&) override { required_ = nullptr; }
  void field(const char*, Vec3&) override { required_ = nullptr; }
  void field(const char*, Color&) override { required_ = nullptr; }
  void field(const char*, const SpriteAsset*&) override { required_ = nullptr; }
  void field(const char*, const AudioClip*&) override { required_ = nullptr; }
  void field(const char* name, Ref<GameObject>& value) override { check(name, value.get() != nullptr); }
  void componentRef(const char* name, RefBase& value, bool (*)(const Component*)) override {
    check(name, value.object() != nullptr);
  }
  void list(const char*, ListAccess&) override { required_ = nullptr; }
  void structField(const char*, StructAccess&) override { required_ = nullptr; }  // required marks are top level

 private:
  // Faults only when the field is both marked and empty. The name is compared as well, so a mark
  // made for one field does not bind a differently named one that happens to come next.
  void check(const char* name, bool set) {
    const bool required = required_ && std::string_view(required_) == name;
    required_ = nullptr;
    if (!required || set) return;
    const std::string what = std::string("'") + name + "' of " + component_.typeName();
    const std::string mend = " (give \"@Path/To/Object\")";
    // Null if no reference of this component was ever read. When the data wrote an explicit null,
    // the fault points at the file and place of that null, which may be an override far from the
    // component's own entry.
    if (refs_) {
      if (const auto it = refs_->nullAt.find(name); it != refs_->nullAt.end())
        fail(it->second.ctx, it->second.location, "the required reference " + what + " may not be null" + mend);
    }
    fail(ctx_, member(loc_, name), "the required reference " + what + " is missing" + mend);
  }

  const Component& component_;
  const FileCtx& ctx_;
  const std::string& loc_;
  const PendingRefs* refs_;
  const char* required_ = nullptr;
};

// Finds the target of a reference in the built tree.
class RefResolver {
 public:
  RefResolver(const SceneLoader::Roots& roots, const Scene& persistent) : roots_(roots), persistent_(persistent) {}

  GameObject* object(const RefRecord& r, GameObject& owner, std::string* typeName) const {
    std::string_view s(r.text);
    s.remove_prefix(1);  // '@'
    if (typeName) {
      // The same colon rule as in readRef: "@A/B:Button" splits into the path "A/B" and the type
      // "Button". Without a typeName to fill, the text is left whole, as readRef has already
      // refused the type suffix there.
      const size_t colon = s.rfind(':');
      if (colon != std::string_view::npos && s.find('/', colon) == std::string_view::npos) {
        *typeName = std::string(s.substr(colon + 1));
        s = s.substr(0, colon);
        if (typeName->empty()) bad(r, "nothing after ':' (write \"@Path:TypeName\" or leave the ':' out)");
      }
    }
    std::vector<std::string> segments;
    // Splits at every slash and refuses empty names, so "@A//B", "@/A" and "@A/" all fail here and
    // do not match something by accident.
    for (size_t start = 0;;) {
      const size_t slash = s.find('/', start);
      segments.emplace_back(s.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start));
      if (segments.back().empty()) bad(r, "empty name in the path");
      if (slash == std::string_view::npos) break;
      start = slash + 1;
    }
    // Relative paths start at the object that holds the field, and the first segment is itself a
    // step: "./Icon" is a child of the owner, "../Icon" a sibling.
    if (segments[0] == "." || segments[0] == "..") return follow(r, &owner, segments, 0);
    // Absolute: the first root of that name whose subtree has the rest of the path.
    GameObject* firstCandidate = nullptr;
    // The null entry stands for the persistent scene. The order matters: a root of the new load
    // wins over a kept object of the same name.
    for (const SceneLoader::Roots* set : {&roots_, static_cast<const SceneLoader::Roots*>(nullptr)}) {
      std::vector<GameObject*> candidates;
      if (set) {
        for (auto& root : *set)
          if (root->name() == segments[0]) candidates.push_back(root.get());
      } else {
        for (size_t i = 0; i < persistent_.rootCount(); ++i)
          if (persistent_.root(i)->name() == segments[0]) candidates.push_back(persistent_.root(i));
      }
      // Roots may share a name, so each is tried with the rest of the path. With two roots "Panel"
      // of which only the second has a child "Ok", "@Panel/Ok" finds the second.
      for (GameObject* c : candidates) {
        if (!firstCandidate) firstCandidate = c;
        if (GameObject* hit = tryFollow(c, segments, 1)) return hit;
      }
    }
    // Every candidate has failed by now, so this walk fails too; it is made for its message, which
    // names the exact step where the first candidate's path breaks off.
    if (firstCandidate) return follow(r, firstCandidate, segments, 1);  // reports where it breaks off
    std::vector<std::string> names;
    for (auto& root : roots_) names.push_back(root->name());
    bad(r, "no root object named '" + segments[0] + "' (roots: " + joinNames(names) +
               "; a path relative to the field's object starts with \"./\" or \"../\")");
  }

  Component* component(const RefRecord& r, GameObject& owner, bool (*accepts)(const Component*)) const {
    std::string typeName;
    GameObject* target = object(r, owner, &typeName);
    // Without a type name, the first component the field accepts is taken, in the object's
    // component order. With one, the first component of that name decides: if the field cannot
    // hold it, that is a fault and the search does not go on.
    for (auto& c : target->components()) {
      if (!typeName.empty() && typeName != c->typeName()) continue;
      if (accepts(c.get())) return c.get();
      if (!typeName.empty()) bad(r, typeName + " on '" + target->path() + "' is not of the field's type");
    }
    const std::string what = typeName.empty() ? "no component of the field's type" : "no " + typeName + " component";
    bad(r, "'" + target->path() + "' has " + what + " (its components: " + joinNames(componentNames(*target)) + ")");
  }

 private:
  [[noreturn]] static void bad(const RefRecord& r, const std::string& why) {
    fail(r.ctx, r.location, "unresolved reference \"" + r.text + "\": " + why);
  }

  // One path segment from an object, or nullptr if it leads nowhere. Among children of the same
  // name the first one wins, and "*" is the first child whatever its name.
  static GameObject* step(GameObject* at, const std::string& segment) {
    if (segment == ".") return at;
    if (segment == "..") return at->parent();
    if (segment == "*") return at->childCount() ? at->child(0) : nullptr;
    for (size_t i = 0; i < at->childCount(); ++i)
      if (at->child(i)->name() == segment) return at->child(i);
    return nullptr;
  }

  // The quiet form of follow(): it returns nullptr so that another candidate can be tried, where
  // follow() raises a fault that names the failing step.
  static GameObject* tryFollow(GameObject* at, const std::vector<std::string>& segments, size_t from) {
    for (size_t i = from; at && i < segments.size(); ++i) at = step(at, segments[i]);
    return at;
  }

  GameObject* follow(const RefRecord& r, GameObject* at, const std::vector<std::string>& segments, size_t from) const {
    for (size_t i = from; i < segments.size(); ++i) {
      GameObject* next = step(at, segments[i]);
      if (!next) {
        if (segments[i] == "..") bad(r, "'..' goes above the root object '" + at->name() + "'");
        bad(r, "'" + at->path() + "' has no child '" + segments[i] + "' (its children: " +
                   joinNames(childNames(*at)) + ")");
      }
      at = next;
    }
    return at;
  }

  const SceneLoader::Roots& roots_;
  const Scene& persistent_;
};

// Walks a component's fields() with the reader's path scheme and writes the recorded references.
class ResolvingVisitor final : public FieldVisitor {
 public:
  using FieldVisitor::field;

  ResolvingVisitor(const RefResolver& resolver, PendingRefs& refs) : resolver_(resolver), refs_(refs) {}

  // Plain fields have nothing to resolve, but they still call path() so that a pending element
  // path is used up, as take() does in the reader.
  void field(const char* name, int&) override { path(name); }
  void field(const char* name, float&) override { path(name); }
  void field(const char* name, bool&) override { path(name); }
  void field(const char* name, std::string&) override { path(name); }
  void field(const char* name, Vec2&) override { path(name); }
  void field(const char* name, Vec3&) override { path(name); }
  void field(const char* name, Color&) override { path(name); }
  void field(const char* name, const SpriteAsset*&) override { path(name); }
  void field(const char* name, const AudioClip*&) override { path(name); }
  void field(const char* name, Ref<GameObject>& value) override {
    // Fields without a record are left as they are, which covers those the data omitted and those
    // it set to null.
    if (const RefRecord* r = record(name))
      value = resolver_.object(*r, refs_.component->gameObject(), nullptr);
  }
  void componentRef(const char* name, RefBase& value, bool (*accepts)(const Component*)) override {
    if (const RefRecord* r = record(name)) value.pointAt(resolver_.component(*r, refs_.component->gameObject(), accepts));
  }
  void list(const char* name, ListAccess& list) override {
    const std::string p = path(name);
    // The list already has its final size from the read pass, so element i here is the one
    // recorded as "[i]".
    for (size_t i = 0; i < list.size(); ++i) {
      inElement_ = true;
      elementPath_ = element(p, i);
      list.visitElement(i, *this, name);
      inElement_ = false;
    }
  }
  void structField(const char* name, StructAccess& value) override {
    // path() must be asked before the fields are visited: for a struct in a list it uses up the
    // element path, so "slots[2]" becomes the prefix "slots[2]." and the fields inside are named
    // normally.
    prefix_.push_back(path(name) + ".");
    value.visitFields(*this);
    prefix_.pop_back();
  }

 private:
  std::string path(const char* name) {
    if (inElement_) {
      inElement_ = false;
      return elementPath_;
    }
    return prefix_.back() + name;
  }
  const RefRecord* record(const char* name) {
    const auto it = refs_.byPath.find(path(name));
    return it == refs_.byPath.end() ? nullptr : &it->second;
  }

  const RefResolver& resolver_;
  PendingRefs& refs_;
  std::vector<std::string> prefix_{""};
  bool inElement_ = false;
  std::string elementPath_;
};

}  // namespace

std::string SceneError::text() const {
  // Reads, for example, "main.json: objects[1].name: expected a non-empty string, got number 5".
  std::string out = file + ": " + location + ": " + what;
  if (!includedFrom.empty()) out += " (included from " + includedFrom + ")";
  return out;
}

// Phase 1 for one load: objects from JSON, prefab expansion and overrides.
class SceneLoader::Builder {
 public:
  Builder(ObjectHost& host, const SceneLoader& loader) : host_(host), loader_(loader) {}

  Roots buildScene(const Json& doc, const FileCtx& ctx) {
    if (!doc.is_object()) fail(ctx, "", "a scene file is a JSON object {\"objects\": [...]}, got " + describe(doc));
    checkKeys(doc, {"objects"}, ctx, "", "a scene file");
    const auto it = doc.find("objects");
    if (it == doc.end()) fail(ctx, "", "missing \"objects\" (the list of root objects)");
    if (!it->is_array()) fail(ctx, "objects", "expected an array of objects, got " + describe(*it));
    Roots roots;
    for (size_t i = 0; i < it->size(); ++i) roots.push_back(buildObject((*it)[i], ctx, element("objects", i)));
    return roots;
  }

  std::unique_ptr<GameObject> buildPrefabFile(const std::string& prefabFile, const FileCtx& outer,
                                              const std::string& outerLoc) {
    const std::string path = host_.services().get<Assets>().prefabPath(prefabFile);
    const std::string where = member(outerLoc, "prefab");
    // Checked against the chain of files being expanded, not against all files read, so the same
    // prefab may appear many times side by side. If A includes B and B includes A, the message
    // shows "A -> B -> A".
    if (std::find(outer.prefabStack.begin(), outer.prefabStack.end(), path) != outer.prefabStack.end()) {
      std::string chain;
      for (const std::string& p : outer.prefabStack) chain += p + " -> ";
      fail(outer, where, "prefab include cycle: " + chain + path);
    }
    // Must come before readSource, so that a path leading out of the prefab folder is not opened
    // at all.
    if (!staysBelow(prefabFile)) {
      const std::string why = "a prefab path stays below prefabs/ (no absolute path, no '..' above it): '" +
                              prefabFile + "'";
      if (outer.file.empty()) fail(FileCtx{path, "", {}}, "(file)", why);
      fail(outer, where, why);
    }
    std::string text, why;
    if (!loader_.readSource(path, text, &why)) {
      if (outer.file.empty()) fail(FileCtx{path, "", {}}, "(file)", "cannot open prefab file: " + why);
      fail(outer, where, "cannot open prefab file '" + path + "': " + why);
    }
    FileCtx inner;
    inner.file = path;
    if (!outer.file.empty()) {
      // Grows by one link per level: a prefab placed by "main.json" at objects[1] gets "main.json
      // objects[1]", and one nested in it adds " > " with the outer prefab's path and the place
      // inside it.
      inner.includedFrom = outer.includedFrom.empty() ? "" : outer.includedFrom + " > ";
      inner.includedFrom += outer.file + " " + (outerLoc.empty() ? "(root)" : outerLoc);
    }
    // A copy, so the path is on the chain only for what this file includes; the including file's
    // later entries do not see it.
    inner.prefabStack = outer.prefabStack;
    inner.prefabStack.push_back(path);
    // Locations start anew at the root of the prefab file, since they are to be read against that
    // file.
    return buildObject(parse(text, inner), inner, "");
  }

  // Phase 2.
  void resolve(const Roots& roots) {
    RefResolver resolver(roots, host_.services().get<SceneManager>().persistent());
    // References come first, for all components, because the check below reads the fields this
    // loop writes. Components without a recorded reference have nothing to write and are skipped.
    for (PendingRefs& p : refs_.all()) {
      if (p.byPath.empty()) continue;
      ResolvingVisitor v(resolver, p);
      p.component->fields(v);
    }
    // Runs over every built component, also those with no record at all, since a required field
    // the data left out shows up only there.
    for (const BuiltComponent& b : built_) {
      RequiredCheck check(*b.component, b.ctx, b.location, refs_.find(*b.component));
      b.component->fields(check);
    }
  }

 private:
  std::unique_ptr<GameObject> buildObject(const Json& j, const FileCtx& ctx, const std::string& loc) {
    if (!j.is_object()) fail(ctx, loc, "an object entry is a JSON object {\"name\": ...}, got " + describe(j));
    // Must stay ahead of the depth guard and the object count. The entry and the prefab's root
    // become one object, and that root is counted when its file is built; counting here too would
    // count it twice.
    if (j.contains("prefab")) return buildPrefabEntry(j, ctx, loc);  // its file's root counts
    const DepthGuard nested(*this, ctx, loc);
    if (++objects_ > SceneLoader::kMaxObjects)
      fail(ctx, loc,
           "more than " + std::to_string(SceneLoader::kMaxObjects) + " objects in one load (prefabs included)");
    checkKeys(j, {"name", "tag", "active", "position", "rotation", "scale", "components", "children"}, ctx, loc,
              "an object");
    if (!j.contains("name")) fail(ctx, loc, "missing \"name\"");
    // Starts with an empty name that applyCommon replaces at once; the check above made sure that
    // a name is given.
    auto obj = std::make_unique<GameObject>(host_, "");
    applyCommon(*obj, j, ctx, loc);
    if (const auto it = j.find("components"); it != j.end()) {
      const std::string cloc = member(loc, "components");
      if (!it->is_array()) fail(ctx, cloc, "expected an array of components [{\"type\": ...}], got " + describe(*it));
      for (size_t i = 0; i < it->size(); ++i) buildComponent(*obj, (*it)[i], ctx, element(cloc, i));
    }
    if (const auto it = j.find("children"); it != j.end()) {
      const std::string cloc = member(loc, "children");
      if (!it->is_array()) fail(ctx, cloc, "expected an array of objects, got " + describe(*it));
      // The child is built with its whole subtree before it is attached, so a fault inside it
      // drops the partial child first and then this object.
      for (size_t i = 0; i < it->size(); ++i) attachChild(*obj, buildObject((*it)[i], ctx, element(cloc, i)));
    }
    return obj;
  }

  std::unique_ptr<GameObject> buildPrefabEntry(const Json& j, const FileCtx& ctx, const std::string& loc) {
    checkKeys(j,
              {"prefab", "name", "tag", "active", "position", "rotation", "scale", "components", "children",
               "addComponents", "addChildren"},
              ctx, loc, "a prefab entry");
    // Relies on buildObject having found the key: looking up a missing member on a constant JSON
    // value is not allowed.
    const Json& p = j["prefab"];
    if (!p.is_string() || p.get<std::string>().empty())
      fail(ctx, member(loc, "prefab"), "expected a prefab file relative to prefabs/ (\"seat.json\"), got " + describe(p));
    std::unique_ptr<GameObject> obj = buildPrefabFile(p.get<std::string>(), ctx, loc);
    // The prefab is complete at this point, its own nested prefabs and overrides included, so the
    // entry nearest the scene has the last word.
    applyOverrides(*obj, j, ctx, loc);
    return obj;
  }

  // Works through the keys in a fixed order, whatever their order in the file. Overrides come
  // before additions, so a component or child added by an entry cannot be overridden by the same
  // entry; its fields belong where it is added. It calls itself for child overrides.
  void applyOverrides(GameObject& obj, const Json& j, const FileCtx& ctx, const std::string& loc) {
    applyCommon(obj, j, ctx, loc);
    if (const auto it = j.find("components"); it != j.end()) {
      const std::string cloc = member(loc, "components");
      if (!it->is_object())
        fail(ctx, cloc,
             "on a prefab entry \"components\" is an object of overrides by type, {\"SpriteRenderer\": {\"color\": "
             "\"#FF0000\"}}; add new components with \"addComponents\"");
      for (auto c = it->begin(); c != it->end(); ++c) {
        if (isComment(c.key())) continue;
        const std::string oloc = member(cloc, c.key());
        Component* target = nullptr;
        // The first component of the type is taken, so when an object has two of one type, the
        // second cannot be reached by an override.
        for (auto& existing : obj.components())
          if (c.key() == existing->typeName()) {
            target = existing.get();
            break;
          }
        if (!target)
          fail(ctx, oloc, "'" + obj.path() + "' has no " + c.key() + " component to override (its components: " +
                              joinNames(componentNames(obj)) + ")");
        if (!c->is_object()) fail(ctx, oloc, "expected an object of fields, got " + describe(*c));
        // Reads on top of the values the prefab set: keys named here replace them, all others
        // stay.
        readFields(*target, *c, ctx, oloc);
      }
    }
    if (const auto it = j.find("addComponents"); it != j.end()) {
      const std::string cloc = member(loc, "addComponents");
      if (!it->is_array()) fail(ctx, cloc, "expected an array of components [{\"type\": ...}], got " + describe(*it));
      for (size_t i = 0; i < it->size(); ++i) buildComponent(obj, (*it)[i], ctx, element(cloc, i));
    }
    if (const auto it = j.find("children"); it != j.end()) {
      const std::string cloc = member(loc, "children");
      if (!it->is_object())
        fail(ctx, cloc,
             "on a prefab entry \"children\" is an object of overrides by child name, {\"Slot0\": {...}}; add new "
             "children with \"addChildren\"");
      for (auto c = it->begin(); c != it->end(); ++c) {
        if (isComment(c.key())) continue;
        const std::string oloc = member(cloc, c.key());
        // Names are looked up as they stand at this moment: after the prefab's own overrides, and
        // after any rename made by an earlier key of this same object.
        GameObject* child = obj.findChild(c.key());
        if (!child)
          fail(ctx, oloc, "'" + obj.path() + "' has no child '" + c.key() + "' (its children: " +
                              joinNames(childNames(obj)) + ")");
        if (!c->is_object()) fail(ctx, oloc, "expected an object of overrides, got " + describe(*c));
        // "prefab" is missing from this list on purpose of the format: a child override changes
        // the existing child and cannot swap it for another prefab.
        checkKeys(*c,
                  {"name", "tag", "active", "position", "rotation", "scale", "components", "children", "addComponents",
                   "addChildren"},
                  ctx, oloc, "a child override");
        applyOverrides(*child, *c, ctx, oloc);
      }
    }
    if (const auto it = j.find("addChildren"); it != j.end()) {
      const std::string cloc = member(loc, "addChildren");
      if (!it->is_array()) fail(ctx, cloc, "expected an array of objects, got " + describe(*it));
      for (size_t i = 0; i < it->size(); ++i) attachChild(obj, buildObject((*it)[i], ctx, element(cloc, i)));
    }
  }

  // name, tag, active and the transform: the same on plain objects, prefab entries and overrides.
  void applyCommon(GameObject& obj, const Json& j, const FileCtx& ctx, const std::string& loc) {
    if (const auto it = j.find("name"); it != j.end()) {
      const std::string at = member(loc, "name");
      if (!it->is_string() || it->get<std::string>().empty())
        fail(ctx, at, "expected a non-empty string, got " + describe(*it));
      const std::string name = it->get<std::string>();
      if (name.find('/') != std::string::npos) fail(ctx, at, "a name may not contain '/' (it separates paths)");
      obj.setName(name);
    }
    if (const auto it = j.find("tag"); it != j.end()) {
      if (!it->is_string()) fail(ctx, member(loc, "tag"), "expected a string, got " + describe(*it));
      obj.setTag(it->get<std::string>());
    }
    if (const auto it = j.find("active"); it != j.end()) {
      if (!it->is_boolean()) fail(ctx, member(loc, "active"), "expected true or false, got " + describe(*it));
      obj.setActive(it->get<bool>());  // detached: no life-cycle call
    }
    if (const auto it = j.find("position"); it != j.end())
      obj.setLocalPosition(readVec(*it, 2, 3, 0, ctx, member(loc, "position")));
    if (const auto it = j.find("rotation"); it != j.end())
      obj.setLocalRotation(readNumber(*it, ctx, member(loc, "rotation")));
    if (const auto it = j.find("scale"); it != j.end()) {
      if (it->is_number()) {
        // A single number scales x and y and leaves z at 1, so "scale": 2 gives (2, 2, 1), the
        // same as [2, 2].
        const float s = toFloat(*it, ctx, member(loc, "scale"));
        obj.setLocalScale({s, s, 1});
      } else {
        obj.setLocalScale(readVec(*it, 2, 3, 1, ctx, member(loc, "scale")));
      }
    }
  }

  void buildComponent(GameObject& obj, const Json& j, const FileCtx& ctx, const std::string& loc) {
    if (!j.is_object()) fail(ctx, loc, "a component is a JSON object {\"type\": ...}, got " + describe(j));
    const auto type = j.find("type");
    if (type == j.end()) fail(ctx, loc, "missing \"type\" (the component's registered type name)");
    if (!type->is_string()) fail(ctx, member(loc, "type"), "expected a type name, got " + describe(*type));
    // The registry makes the component by its type name; an unknown name yields nothing and is
    // reported here, where the location is known.
    std::unique_ptr<Component> c = host_.services().get<ComponentRegistry>().create(type->get<std::string>());
    if (!c)
      fail(ctx, member(loc, "type"),
           "unknown component type '" + type->get<std::string>() +
               "' (not registered: see registerEngineComponents and registerGameComponents)");
    Component* raw = obj.addComponent(std::move(c));  // detached: no life-cycle call
    // Keeps the context of the file that declares the component. A missing required reference is
    // therefore reported in the prefab file, even if a scene entry overrode other fields of the
    // component.
    built_.push_back(BuiltComponent{raw, ctx, loc});
    readFields(*raw, j, ctx, loc);
  }

  // The fields of j into c; "enabled" is the component's own flag, "type" names it.
  void readFields(Component& c, const Json& j, const FileCtx& ctx, const std::string& loc) {
    if (const auto it = j.find("enabled"); it != j.end()) {
      if (!it->is_boolean()) fail(ctx, member(loc, "enabled"), "expected true or false, got " + describe(*it));
      c.setEnabled(it->get<bool>());
    }
    JsonFieldReader reader(host_.services().get<Assets>(), refs_, ctx, c, j, loc);
    c.fields(reader);
    // "type" and "enabled" are reserved because they are not seen by the fields() visit and would
    // be reported as unknown. This also lets an override carry a "type" key, which is then
    // ignored.
    reader.finish({"type", "enabled"});
  }

  // Counts the object levels open in this load, prefab contents included, so that a tree too
  // deep for the engine's recursive walks (activation, paths, destroy) is refused here.
  class DepthGuard {
   public:
    DepthGuard(Builder& b, const FileCtx& ctx, const std::string& loc) : b_(b) {
      // The count belongs to the builder, so levels add up across files: a prefab placed four
      // levels down starts at level four, not at one. Exactly kMaxObjectDepth levels are still
      // accepted.
      if (++b_.depth_ > SceneLoader::kMaxObjectDepth)
        fail(ctx, loc, "objects nested deeper than " + std::to_string(SceneLoader::kMaxObjectDepth) +
                           " levels (prefabs included)");
    }
    ~DepthGuard() { --b_.depth_; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;

   private:
    Builder& b_;
  };

  ObjectHost& host_;
  const SceneLoader& loader_;
  RefTable refs_;
  // Every component of the load, with where its data starts, for the required references.
  struct BuiltComponent {
    // Not owned: the object in the tree owns it, and the tree outlives the resolve pass.
    Component* component;
    FileCtx ctx;
    std::string location;
  };
  std::vector<BuiltComponent> built_;
  int depth_ = 0;
  size_t objects_ = 0;
};

SceneLoader::SceneLoader(ObjectHost& host) : host_(host) {}

void SceneLoader::attachChild(GameObject& parent, std::unique_ptr<GameObject> child) { parent.attach(std::move(child)); }

// Texts held in sources_ take precedence over the disk and are matched by the exact path string.
// Scenes and prefabs both come through here, so either can be supplied from memory. Reads from
// disk are bounded by kMaxSceneBytes.
bool SceneLoader::readSource(const std::string& path, std::string& text, std::string* why) const {
  if (const auto it = sources_.find(path); it != sources_.end()) {
    text = it->second;
    return true;
  }
  return DataFile::readRegular(path, DataFile::kMaxSceneBytes, text, why);
}

namespace {

// Runs one load step, turning every fault into *error.
template <class F>
bool guarded(const std::string& file, SceneError* error, F&& body) {
  try {
    body();
    return true;
  } catch (const Fault& f) {
    // Callers may pass no error object and learn only from the return value that the load failed.
    if (error) *error = f.error;
  } catch (const std::exception& e) {  // a safety net: the loader never crashes on bad data
    if (error) *error = SceneError{file, "(unknown)", std::string("internal error: ") + e.what(), ""};
  }
  return false;
}

}  // namespace

bool SceneLoader::buildText(std::string_view json, const std::string& fileName, Roots& roots, SceneError* error) {
  // On a fault the caller gets an empty list, not its former contents and not a half-built tree:
  // the work goes on in a local that is moved out only on success.
  roots.clear();
  Roots built;
  const bool ok = guarded(fileName, error, [&] {
    FileCtx ctx{fileName, "", {}};
    Builder builder(host_, *this);
    built = builder.buildScene(parse(std::string(json), ctx), ctx);
    // References are resolved while the tree is still detached, so no component sees an unresolved
    // field once its life-cycle calls begin.
    builder.resolve(built);
  });
  if (ok) roots = std::move(built);
  return ok;
}

bool SceneLoader::buildFile(const std::string& path, Roots& roots, SceneError* error) {
  std::string text, why;
  if (!readSource(path, text, &why)) {
    // Clears here as well, so a file that cannot be read leaves the same empty result as a fault
    // in its text.
    roots.clear();
    if (error) *error = SceneError{path, "(file)", "cannot open scene file: " + why, ""};
    return false;
  }
  return buildText(text, path, roots, error);
}

// Builds one prefab with its references resolved, but adopts and activates nothing; that is left
// to the caller. Returns nullptr on a fault.
std::unique_ptr<GameObject> SceneLoader::buildPrefab(const std::string& prefabFile, SceneError* error) {
  std::unique_ptr<GameObject> out;
  const bool ok = guarded(prefabFile, error, [&] {
    Builder builder(host_, *this);
    Roots roots;
    // The empty context says that no file includes this prefab, so faults in opening it name the
    // prefab itself. It becomes the only root, so absolute references inside it start at its own
    // root's name or at a persistent object.
    roots.push_back(builder.buildPrefabFile(prefabFile, FileCtx{"", "", {}}, ""));
    builder.resolve(roots);
    out = std::move(roots.front());
  });
  return ok ? std::move(out) : nullptr;
}

void SceneLoader::adoptAndActivate(Scene& scene, Roots roots) {
  // Not only a shortcut: the handle table is reached through the first root, so there must be one.
  if (roots.empty()) return;
  const HandleTable& handles = roots.front()->host().handles();
  // All roots are in the scene before the first one is activated, so an awake can already find
  // every root of the load. The handles are noted first, as the pointers move into the scene.
  std::vector<Handle> adopted;
  for (auto& root : roots) {
    adopted.push_back(root->handle());
    scene.adopt(std::move(root));
  }
  // By handle: an awake may destroy or move another root before its turn.
  for (Handle h : adopted) {
    auto* root = static_cast<GameObject*>(handles.find(h));
    // A root that was destroyed in the meantime is no longer found and is skipped; one that is
    // inactive stays in the scene without being activated.
    if (root && root->activeInHierarchy()) Lifecycle::activate(*root);
  }
}

bool SceneLoader::loadFile(Scene& scene, const std::string& path, SceneError* error) {
  Roots roots;
  // The scene is not touched until the whole file has been built and resolved, so a failed load
  // leaves its objects as they were. loadText keeps the same rule.
  if (!buildFile(path, roots, error)) return false;
  adoptAndActivate(scene, std::move(roots));
  return true;
}

bool SceneLoader::loadText(Scene& scene, std::string_view json, const std::string& fileName, SceneError* error) {
  Roots roots;
  if (!buildText(json, fileName, roots, error)) return false;
  adoptAndActivate(scene, std::move(roots));
  return true;
}

}  // namespace snack
