/*
 * Turns game objects into indented text by running a visitor over the fields each component
 * declares. dumpScene and dumpObject walk the tree parent first, and dumpFields starts one visitor
 * per component. Nested lists and structs are written inline: a stack of open brackets decides
 * whether a value gets its own line or a comma, and whether its name is printed. All output is
 * appended to one string passed down by reference.
 */
#include "platform/scene/field_dump.h"

#include <cstdio>
#include <vector>

#include "platform/scene/assets.h"
#include "platform/core/component.h"
#include "platform/core/fields.h"
#include "platform/core/game_object.h"
#include "platform/scene/scene.h"

namespace snack {
namespace {

// %g keeps six significant digits and drops trailing zeros: 4.0 prints as 4, 1234567 as
// 1.23457e+06.
std::string number(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", double(v));
  return buf;
}


std::string quoted(const std::string& s) {
  std::string out = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\') out += '\\';
    if (c == '\n') {
      out += "\\n";
      continue;
    }
    out += c;
  }
  return out + "\"";
}

// Tells an unset handle from one that is set but no longer resolves. The component flag must match
// what the handle points at, because the target is cast on its word without a check.
std::string reference(const RefBase& ref, bool component) {
  if (!ref.handle()) return "null";
  Object* target = ref.object();
  if (!target) return "(destroyed)";
  if (!component) return "@" + static_cast<GameObject*>(target)->path();
  auto* c = static_cast<Component*>(target);
  return "@" + c->gameObject().path() + ":" + c->typeName();
}

const char* kindName(ActionArg::Kind kind) {
  switch (kind) {
    case ActionArg::Kind::Int: return "int";
    case ActionArg::Kind::Float: return "float";
    case ActionArg::Kind::String: return "string";
    case ActionArg::Kind::Object: return "object";
    default: return "";
  }
}

class DumpVisitor final : public FieldVisitor {
 public:
  using FieldVisitor::field;
  DumpVisitor(std::string& out, int indent) : out_(out), indent_(indent, ' ') {}

  void field(const char* name, int& v) override { put(name, std::to_string(v)); }
  void field(const char* name, float& v) override { put(name, number(v)); }
  void field(const char* name, bool& v) override { put(name, v ? "true" : "false"); }
  void field(const char* name, std::string& v) override { put(name, quoted(v)); }
  void field(const char* name, Vec2& v) override { put(name, "(" + number(v.x) + ", " + number(v.y) + ")"); }
  void field(const char* name, Vec3& v) override {
    put(name, "(" + number(v.x) + ", " + number(v.y) + ", " + number(v.z) + ")");
  }
  void field(const char* name, Color& v) override {
    char buf[16];
    // Clamps to 0..1 and rounds to the nearest of 256 steps: 0.5 becomes 127.5 + 0.5 = 128,
    // printed as 80. Values above 1 therefore all print as FF.
    auto byte = [](float c) { return unsigned(c <= 0 ? 0 : c >= 1 ? 255 : c * 255 + 0.5f); };
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X%02X", byte(v.r), byte(v.g), byte(v.b), byte(v.a));
    put(name, buf);
  }
  void field(const char* name, const SpriteAsset*& v) override { put(name, v ? quoted(v->path) : "null"); }
  void field(const char* name, const AudioClip*& v) override { put(name, v ? quoted(v->path) : "null"); }
  void field(const char* name, Ref<GameObject>& v) override { put(name, reference(v, false)); }
  void componentRef(const char* name, RefBase& v, bool (*)(const Component*)) override { put(name, reference(v, true)); }
  void list(const char* name, ListAccess& list) override {
    begin(name);
    out_ += "[";
    // Pushed after begin(), which must still see the enclosing level to place this list's own
    // comma and name, and popped before end(), so that a top-level list ends its line.
    open_.push_back({true, true});
    for (size_t i = 0; i < list.size(); ++i) list.visitElement(i, *this, name);
    open_.pop_back();
    out_ += "]";
    end();
  }
  void structField(const char* name, StructAccess& value) override {
    begin(name);
    out_ += "{";
    open_.push_back({false, true});
    value.visitFields(*this);
    open_.pop_back();
    out_ += "}";
    end();
  }
  void action(const char* name, ActionArg::Kind kind, const Action&) override {
    // Only actions declared directly by the component are listed; inside a list or struct they
    // would break up the inline text.
    if (open_.empty()) out_ += indent_ + "action " + name + "(" + kindName(kind) + ")\n";
  }

 private:
  // One open bracket. first is true until something is written inside it, so the comma goes
  // between elements and not before the first.
  struct Open {
    bool isList;
    bool first;
  };
  void put(const char* name, const std::string& text) {
    begin(name);
    out_ += text;
    end();
  }
  // Writes what precedes a value. With slots holding 3 and 5, the list call writes "slots: ", the
  // first element nothing and the second ", ", giving "slots: [3, 5]". Elements receive the list's
  // name too, but isList keeps it from being repeated.
  void begin(const char* name) {
    if (open_.empty()) {
      out_ += indent_ + name + ": ";
      return;
    }
    Open& o = open_.back();
    if (!o.first) out_ += ", ";
    o.first = false;
    if (!o.isList) out_ += std::string(name) + ": ";
  }
  void end() {
    if (open_.empty()) out_ += "\n";
  }

  // Refers to the caller's string, which must outlive the visitor.
  std::string& out_;
  std::string indent_;
  std::vector<Open> open_;
};

void dumpInto(const GameObject& o, int depth, std::string& out) {
  const std::string pad(size_t(depth) * 2, ' ');
  const Vec3 p = o.localPosition(), s = o.localScale();
  out += pad + o.name() + (o.activeSelf() ? "" : " (inactive)") + " tag=" + o.tag() + " pos=(" + number(p.x) + ", " +
         number(p.y) + ", " + number(p.z) + ") rot=" + number(o.localRotation()) + " scale=(" + number(s.x) + ", " +
         number(s.y) + ", " + number(s.z) + ")\n";
  for (auto& c : o.components()) {
    out += pad + "  [" + c->typeName() + "]" + (c->enabled() ? "" : " (disabled)") + "\n";
    // Fields sit two spaces deeper than their component's heading: at depth 1 the heading is
    // indented by 4 and its fields by 6.
    out += dumpFields(*c, depth * 2 + 4);
  }
  for (size_t i = 0; i < o.childCount(); ++i) dumpInto(*o.child(i), depth + 1, out);
}

}  // namespace

// Takes a mutable component because fields() hands out mutable references; DumpVisitor only reads
// through them.
std::string dumpFields(Component& component, int indent) {
  std::string out;
  DumpVisitor v(out, indent);
  component.fields(v);
  return out;
}

std::string dumpObject(const GameObject& root) {
  std::string out;
  dumpInto(root, 0, out);
  return out;
}

std::string dumpScene(const Scene& scene) {
  std::string out;
  for (size_t i = 0; i < scene.rootCount(); ++i) dumpInto(*scene.root(i), 0, out);
  return out;
}

}  // namespace snack
