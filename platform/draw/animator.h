#pragma once
// The animator: named states of keyed tracks, bool parameters, and transitions between states.
//
// Design note.
// - One state plays at a time. play() switches to a state and restarts it from 0, unless that
//   state is already playing: game code requests a state every frame while a condition holds, and
//   that must not restart it.
// - Every update (scaled game time): the first transition that matches switches the state (a
//   transition matches when its parameter has its value, it starts from the current state or from
//   any, and it leads to another state); then the state's time advances (a loop wraps at its
//   length, a one-shot holds its end) and every track writes its sampled value.
// - Tracks write through bindings: one per (path, property), resolved at the first update and kept
//   as handles, so a frame does no string lookup and allocates nothing. A binding whose target has
//   gone is skipped; entering a state retries the stale bindings of that state.
// - Each binding remembers the rest value its property had when first bound. Entering a state puts
//   every property that other states animate, but this one does not, back to its rest value, so a
//   state keys only what it moves.
// - Enabling the animator (and its creation) enters defaultState (the first state when empty), unless
//   play() was called while it was off: that request is kept (a component that plays a state when
//   it is created may run before the animator is). A disabled animator neither advances nor writes.
//   Parameters keep their values across disable and enable.
// - Unknown states and parameters are reported once each by name as an error line; nothing else
//   happens.
#include <string>
#include <string_view>
#include <vector>

#include "platform/draw/animation_binding.h"
#include "platform/draw/animation_clip.h"
#include "platform/core/component.h"

namespace snack {

class Animator final : public Component {
 public:
  SNACK_COMPONENT(Animator)
  void fields(FieldVisitor& v) override;
  void onEnable() override;
  void onDisable() override;
  void update() override;

  std::vector<AnimState> states;
  std::string defaultState;             // "" : the first state
  std::vector<std::string> parameters;  // bool parameters, all false at start
  std::vector<AnimTransition> transitions;

  // Switches to the state and restarts it from 0; the state already playing goes on undisturbed.
  // An unknown name changes nothing (one error line per name).
  void play(std::string_view state);
  // Sets a bool parameter; an unknown name changes nothing (one error line per name).
  void setBool(std::string_view name, bool value);
  // A bool parameter's value; false for an unknown name.
  bool getBool(std::string_view name) const;
  // The name of the playing state; "" before any state was entered.
  const std::string& currentState() const;
  // Seconds into the playing state: wrapped for a loop, held at the length for a one-shot.
  float stateTime() const { return time_; }

 private:
  int stateIndex(std::string_view name) const;
  int parameterIndex(std::string_view name) const;
  void enter(int index);
  void enterDefault();
  void prepare();
  int bindingFor(const std::string& path, AnimProperty property);
  void settleEntry();
  void followTransitions();
  void advance(float dt);
  void writePose();
  std::string describe() const;

  int current_ = -1;
  float time_ = 0;
  bool prepared_ = false;
  bool entered_ = false;            // a state was entered since the last update
  bool requestedWhileOff_ = false;  // play() called while not live
  std::vector<char> values_;        // parameter values, by index of `parameters`
  std::vector<AnimBinding> bindings_;
  std::vector<std::string> reportedStates_, reportedParameters_;
};

}  // namespace snack
