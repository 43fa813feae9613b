/*
 * Runs a button's clicks and refusals and gives its look to the drawing walk. A click goes through
 * the scene bindings first; each is resolved anew from target to component to operation, by
 * passing a visitor through the component's fields() that keeps the matching action. The code
 * listeners follow. Clicks and refusals share one loop that lets a listener change the list it
 * runs from. The look combines the pressed flag, which the touch handling sets, with interactable.
 */
#include "platform/ui/ui_button.h"

#include <string>

#include "platform/core/log.h"
#include "platform/core/game_object.h"

namespace snack {

namespace {
// Listeners added meanwhile run from the next time; a copy of each survives edits of the list.
void runListeners(const std::vector<std::function<void()>>& listeners) {
  const size_t count = listeners.size();
  // The size is read again each round because a listener may clear the list: with three listeners,
  // if the first clears it, i = 1 meets size 0 and the loop ends.
  for (size_t i = 0; i < count && i < listeners.size(); ++i) {
    const std::function<void()> listener = listeners[i];
    if (listener) listener();
  }
}

// Finds one bindable operation among a component's fields.
class ActionFinder final : public FieldVisitor {
 public:
  explicit ActionFinder(const std::string& name) : name_(name) {}
  using FieldVisitor::action;
  using FieldVisitor::field;

  // The empty bodies pass over plain fields, so the search writes nothing to the component.
  void field(const char*, int&) override {}
  void field(const char*, float&) override {}
  void field(const char*, bool&) override {}
  void field(const char*, std::string&) override {}
  void field(const char*, Vec2&) override {}
  void field(const char*, Vec3&) override {}
  void field(const char*, Color&) override {}
  void field(const char*, const SpriteAsset*&) override {}
  void field(const char*, const AudioClip*&) override {}
  void field(const char*, Ref<GameObject>&) override {}
  void componentRef(const char*, RefBase&, bool (*)(const Component*)) override {}
  void list(const char*, ListAccess&) override {}
  void action(const char* name, ActionArg::Kind kind, const Action& invoke) override {
    // The first action of that name wins; later ones are ignored.
    if (found || name_ != name) return;
    found = true;
    this->kind = kind;
    this->invoke = invoke;
  }

  bool found = false;
  ActionArg::Kind kind = ActionArg::Kind::None;
  Action invoke;

 private:
  // Held by reference, so the string must outlive the search.
  const std::string& name_;
};


Component* componentNamed(const GameObject& o, const std::string& type) {
  for (auto& c : o.components())
    if (type == c->typeName()) return c.get();
  return nullptr;
}

}  // namespace

void ButtonBinding::fields(FieldVisitor& v) {
  v.field("target", target);
  v.field("component", component);
  v.field("operation", operation);
  v.field("intArgument", intArgument);
  v.field("floatArgument", floatArgument);
  v.field("stringArgument", stringArgument);
  v.field("objectArgument", objectArgument);
}

void Button::fields(FieldVisitor& v) {
  v.field("interactable", interactable);
  v.field("greyWhenDisabled", greyWhenDisabled);
  v.field("onClick", onClick);
  v.field("size", size);
}

void Button::addListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }

void Button::removeAllListeners() { listeners_.clear(); }

void Button::addRefusedListener(std::function<void()> listener) { refusedListeners_.push_back(std::move(listener)); }

void Button::refuse() { runListeners(refusedListeners_); }

ButtonLook Button::look() const {
  // Tested before pressed_, so a button switched off while held stops looking pressed at once.
  if (!interactable) return greyWhenDisabled ? ButtonLook::Disabled : ButtonLook::Normal;
  return pressed_ ? ButtonLook::Pressed : ButtonLook::Normal;
}

void Button::click() {
  // By index, re-reading the sizes: an operation may edit the bindings or the listeners.
  for (size_t i = 0; i < onClick.size(); ++i) invoke(onClick[i], i);
  runListeners(listeners_);
}

void Button::invoke(ButtonBinding& binding, size_t index) {
  GameObject* target = binding.target.get();
  if (!target) return report(binding, index, "no target object");
  Component* component = componentNamed(*target, binding.component);
  if (!component) return report(binding, index, "'" + target->path() + "' has no component " + binding.component);
  ActionFinder finder(binding.operation);
  component->fields(finder);
  if (!finder.found)
    return report(binding, index,
                  binding.component + " on '" + target->path() + "' has no operation '" + binding.operation + "'");
  ActionArg arg;
  // The kind comes from the operation's own declaration, not from the scene data; the argument
  // fields are filled in whatever it is.
  arg.kind = finder.kind;
  arg.intValue = binding.intArgument;
  arg.floatValue = binding.floatArgument;
  arg.stringValue = binding.stringArgument;
  arg.object = binding.objectArgument.get();
  finder.invoke(arg);
}

void Button::report(ButtonBinding& binding, size_t index, const std::string& fault) {
  // One flag serves all faults of a binding, so a different fault on a later click stays unlogged.
  if (binding.reported) return;
  binding.reported = true;
  service<Log>().error("Button '" + gameObject().path() + "' click binding " + std::to_string(index) + ": " + fault);
}

void Button::enterScope(ObjectHost&, DrawContext& ctx, bool live) const {
  if (!live || !ctx.canvas) return;
  const ButtonLook shown = look();
  if (shown == ButtonLook::Normal) return;
  ctx.look = shown;
  // Subtracted from the offset already in the context, so a drop set further up adds to this one.
  // The pass picks the unit, since world canvases do not measure in pixels.
  if (shown == ButtonLook::Pressed) ctx.lookOffset.y -= inCanvasPixels(ctx.uiPass) ? kPressDropPixels : kPressDropWorld;
}

}  // namespace snack
