/*
 * Plays one keyed state at a time onto the bound properties. Each update() runs in a fixed order:
 * prepare once, pick a state, settle the bindings after an entry, advance the clock, write the
 * pose. play() and the transitions both end in enter(), which only notes the new index, zeroes the
 * time and raises entered_, so no target is touched before the update that follows. Tracks reach
 * their targets through track.binding, an index into bindings_ that prepare() hands out; a track
 * added to states later keeps -1 and writes nothing.
 */
#include "platform/draw/animator.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/time/time.h"
#include "platform/core/game_object.h"

namespace snack {
namespace {

// currentState() returns a reference, so the "no state" answer needs a string that outlives the
// call.
const std::string kNoState;


template <class List, class Name>
std::string joinNames(const List& list, Name name) {
  std::string out;
  for (const auto& item : list) out += (out.empty() ? "" : ", ") + name(item);
  return out.empty() ? "none" : out;
}

// True the first time a name is seen, which then counts as seen.
bool firstReport(std::vector<std::string>& reported, std::string_view name) {
  if (std::find(reported.begin(), reported.end(), name) != reported.end()) return false;
  reported.emplace_back(name);
  return true;
}

}  // namespace

void Animator::fields(FieldVisitor& v) {
  v.field("states", states);
  v.field("defaultState", defaultState);
  v.field("parameters", parameters);
  v.field("transitions", transitions);
  v.action("play", ActionArg::Kind::String, [this](const ActionArg& a) { play(a.stringValue); });
}

void Animator::onEnable() {
  // A play() made while off has already entered its state, and entering the default here would
  // overwrite it. The flag is spent by this enable, so the next one starts from the default again.
  if (!requestedWhileOff_) enterDefault();
  requestedWhileOff_ = false;
}

void Animator::onDisable() { requestedWhileOff_ = false; }

void Animator::update() {
  // Resolving before the first pose is written lets the bindings read rest values this animator
  // has not yet changed.
  if (!prepared_) prepare();
  // Runs before the entry is settled, so a state reached by a transition is settled and written in
  // this same update.
  followTransitions();
  if (current_ < 0 || current_ >= int(states.size())) return;
  if (entered_) settleEntry();
  // Time moves before the pose is written: a state entered just now with a delta of 0.02 first
  // shows its pose at 0.02, not at 0.
  advance(service<Time>().deltaTime());
  writePose();
}

void Animator::play(std::string_view state) {
  // Checking the current state first skips the name search for a request repeated every frame.
  const bool playing = current_ >= 0 && current_ < int(states.size()) && states[current_].name == state;
  const int index = playing ? current_ : stateIndex(state);
  if (index < 0) {
    if (firstReport(reportedStates_, state))
      service<Log>().error(describe() + ": no state '" + std::string(state) +
                           "' (its states: " + joinNames(states, [](const AnimState& s) { return s.name; }) + ")");
    return;
  }
  // Set even when the state is already current, so that enabling resumes it at its present time
  // instead of entering the default.
  if (!isActiveAndEnabled()) requestedWhileOff_ = true;
  if (!playing) enter(index);
}

void Animator::setBool(std::string_view name, bool value) {
  const int index = parameterIndex(name);
  if (index < 0) {
    if (firstReport(reportedParameters_, name))
      service<Log>().error(describe() + ": no bool parameter '" + std::string(name) +
                           "' (its parameters: " + joinNames(parameters, [](const std::string& p) { return p; }) + ")");
    return;
  }
  // Storage grows on the first set, so setBool() works before any update. New entries are 0, and
  // getBool() reads an index past the end as false too.
  if (values_.size() < parameters.size()) values_.resize(parameters.size());
  values_[size_t(index)] = value;
}

bool Animator::getBool(std::string_view name) const {
  const int index = parameterIndex(name);
  return index >= 0 && size_t(index) < values_.size() && values_[size_t(index)];
}

const std::string& Animator::currentState() const {
  return current_ >= 0 && current_ < int(states.size()) ? states[current_].name : kNoState;
}

int Animator::stateIndex(std::string_view name) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == name) return int(i);
  return -1;
}

int Animator::parameterIndex(std::string_view name) const {
  for (size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i] == name) return int(i);
  return -1;
}

// Several entries between two updates collapse into one settleEntry(), for the last state entered.
void Animator::enter(int index) {
  current_ = index;
  time_ = 0;
  entered_ = true;
}

void Animator::enterDefault() {
  if (!defaultState.empty()) {
    // If defaultState names no state, play() reports it and current_ stays -1, so nothing is
    // written until a play() or a transition from any state enters one.
    current_ = -1;  // so that play() restarts it even when it was playing before the disable
    play(defaultState);
  } else if (!states.empty()) {
    enter(0);
  }
}

// Sorts the keys, makes one binding per (path, property) and resolves them; reports what the
// data names but the object tree or the animator does not have.
void Animator::prepare() {
  prepared_ = true;
  for (AnimState& state : states)
    for (AnimTrack& track : state.tracks) {
      // sampleKeys() relies on time order, and this is the only place that sorts.
      sortKeys(track.keys);
      const AnimProperty property = parseAnimProperty(track.property);
      // States that animate the same property of the same path share one binding and so one rest
      // value: "idle" and "run" both moving "arm" get the same index.
      track.binding = property == AnimProperty::Unknown ? -1 : bindingFor(track.path, property);
      if (property == AnimProperty::Unknown)
        service<Log>().error(describe() + ": state '" + state.name + "' animates an unknown property '" +
                             track.property + "' (expected position, rotation, scale, active, sprite or color)");
    }
  GameObject& root = gameObject();
  for (AnimBinding& b : bindings_)
    if (!b.resolve(root))
      service<Log>().error(describe() + ": nothing to animate for the " + animPropertyName(b.property()) + " of '" +
                           b.path() + "' " +
                           (b.hasTarget() ? "(the object has no component that takes the track's values)"
                                          : "(no such object below the animator)"));
  for (const AnimTransition& t : transitions) {
    // The reported lists are shared with setBool() and play(), so a name gets one line whichever
    // of them meets it first.
    if (parameterIndex(t.parameter) < 0 && firstReport(reportedParameters_, t.parameter))
      service<Log>().error(describe() + ": a transition uses the unknown parameter '" + t.parameter + "'");
    if (stateIndex(t.to) < 0 && firstReport(reportedStates_, t.to))
      service<Log>().error(describe() + ": a transition leads to the unknown state '" + t.to + "'");
  }
}

int Animator::bindingFor(const std::string& path, AnimProperty property) {
  for (size_t i = 0; i < bindings_.size(); ++i)
    if (bindings_[i].property() == property && bindings_[i].path() == path) return int(i);
  bindings_.emplace_back(path, property);
  // Callers keep the index, not a reference, because a later emplace_back may move the bindings.
  return int(bindings_.size() - 1);
}

// Retries the new state's stale bindings, then puts what it leaves alone back to rest.
void Animator::settleEntry() {
  entered_ = false;
  GameObject& root = gameObject();
  for (AnimBinding& b : bindings_) b.covered = false;
  for (const AnimTrack& track : states[current_].tracks) {
    if (track.binding < 0) continue;
    AnimBinding& b = bindings_[size_t(track.binding)];
    if (!b.live()) b.resolve(root);
    // A track without keys still counts as covered: its property is neither restored here nor
    // written by writePose(), and keeps the value it has.
    b.covered = true;
  }
  for (const AnimBinding& b : bindings_)
    if (!b.covered) b.restore();
}

void Animator::followTransitions() {
  const std::string& now = currentState();
  // Written order is priority. At most one transition is taken per update, so a chain from a to b
  // to c needs two updates.
  for (const AnimTransition& t : transitions) {
    if (!t.from.empty() && t.from != now) continue;
    if (t.to == now) continue;
    const int parameter = parameterIndex(t.parameter);  // an unknown one never matches, whatever the value
    if (parameter < 0 || getBool(t.parameter) != t.value) continue;
    const int to = stateIndex(t.to);
    if (to < 0) continue;
    enter(to);
    return;
  }
}

void Animator::advance(float dt) {
  const AnimState& state = states[current_];
  time_ += dt;
  // A loop keeps its overshoot: length 1, time 0.95 and a delta of 0.1 give 0.05, where a one-shot
  // stops at 1. The length test keeps fmod from dividing by zero; without a positive length the
  // time just grows.
  if (state.length > 0) time_ = state.loop ? std::fmod(time_, state.length) : std::min(time_, state.length);
}

void Animator::writePose() {
  for (const AnimTrack& track : states[current_].tracks) {
    // Sampling an empty list would give a default key and push the property to zero.
    if (track.binding < 0 || track.keys.empty()) continue;
    const AnimBinding& b = bindings_[size_t(track.binding)];
    b.write(sampleKeys(track.keys, stepsBetweenKeys(b.property()), time_));
  }
}

std::string Animator::describe() const { return "Animator on '" + gameObject().path() + "'"; }

}  // namespace snack
