#pragma once
// A UI button.
//
// It takes touches on its Image's box, or on its own size when the object has no Image (see
// ui_events.h for the hit rules). A press released over the same button clicks it: first the
// bindings from scene data, in order, then the listeners game code added.
//
// A binding names an operation that the target's component declares in fields() through
// v.action(...), for example
//   {"target": "@Canvas", "component": "UI_Functions", "operation": "LoadScene", "intArgument": 3}
// The operation receives the argument field of the kind it declared (none, int, float, string or
// object). A binding that cannot run (no target, no such component, no such operation) logs one
// error naming the button, the first time it is clicked.
//
// A press that lands on a button that is not interactable and is let go over it is refused: the
// refused listeners run (a locked level answers with a shake), nothing clicks.
//
// Looks: pressed (darker, 4 design px lower) while a press is held over it; disabled (grey) when
// not interactable, unless greyWhenDisabled is off (a tab whose page is shown keeps its colours).
// A button that is not interactable still blocks the touch, because it belongs to the page under
// the finger, but it never shows pressed nor clicks.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/draw/draw_list.h"

namespace snack {

struct ButtonBinding {
  Ref<GameObject> target;
  std::string component;  // the type name of a component on target
  std::string operation;  // an action that component declares
  int intArgument = 0;
  float floatArgument = 0;
  std::string stringArgument;
  Ref<GameObject> objectArgument;
  bool reported = false;  // its fault has been logged; not a field

  void fields(FieldVisitor& v);
};

class Button final : public Component, public DrawScope {
 public:
  SNACK_COMPONENT(Button)
  void fields(FieldVisitor& v) override;
  void onDisable() override { pressed_ = false; }
  // Under a canvas, a live button shows its look on its subtree: pressed drops and darkens it,
  // disabled greys it.
  void enterScope(ObjectHost& host, DrawContext& ctx, bool live) const override;

  bool interactable = true;
  bool greyWhenDisabled = true;
  std::vector<ButtonBinding> onClick;
  Vec2 size;  // the hit box when the object has no Image; local units

  // Adds an action run on every click, after the scene bindings.
  void addListener(std::function<void()> listener);
  void removeAllListeners();
  // Runs the bindings, then the listeners. Listeners added meanwhile run from the next click.
  void click();
  // Adds an action run when a press is refused; refuse() runs them, as the UI does.
  void addRefusedListener(std::function<void()> listener);
  void refuse();

  bool pressed() const { return pressed_; }
  ButtonLook look() const;

 private:
  friend class UiEvents;
  void setPressed(bool pressed) { pressed_ = pressed; }
  void invoke(ButtonBinding& binding, size_t index);
  void report(ButtonBinding& binding, size_t index, const std::string& fault);

  std::vector<std::function<void()>> listeners_;
  std::vector<std::function<void()>> refusedListeners_;
  bool pressed_ = false;
};

}  // namespace snack
