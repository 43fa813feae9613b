/*
 * Turns the state of the running scene into finger gestures, frame by frame. Each update takes one
 * branch: advance the gesture under way, count down to quitting, notice the result page, or look
 * for the next gesture. Creation comes first, since awake builds the hand that pace, sink and
 * update all work through. Times are real seconds since startup, and the pace stretches the bot's
 * own waits as well as the hand's.
 */
#include "autoplay/AutoplayBot.h"

#include <cmath>
#include <cstdlib>
#include <iomanip>
#include <iostream>
#include <string>

#include "autoplay/KitchenView.h"
#include "autoplay/Strategy.h"
#include "level/MainScript.h"
#include "platform/engine/engine.h"
#include "platform/input/input.h"
#include "platform/input/input_queue_sink.h"
#include "platform/ui/ui_text.h"

namespace snack {

namespace {

// "drag Patty > BurgerBun (297,621) (298,789)": the gesture and its screen points.
std::string describe(const Gesture& g) {
  std::string line = g.label;
  for (Vec2 p : g.path) line += " (" + std::to_string(int(p.x)) + "," + std::to_string(int(p.y)) + ")";
  return line;
}

bool traceWanted() {
  const char* flag = std::getenv("SNACK_AUTOPLAY_TRACE");
  return flag && *flag && std::string(flag) != "0";
}

}  // namespace

AutoplayBot* AutoplayBot::start(Engine& engine) {
  GameObject* holder = engine.createObject("AutoplayBot");
  engine.dontDestroyOnLoad(holder);
  auto* bot = holder->addComponent<AutoplayBot>();
  if (traceWanted()) bot->setTrace(&std::cerr);
  return bot;
}

// setPace and setTouchSink dereference hand_, so neither may be called before this has run.
void AutoplayBot::awake() {
  inputSink_ = std::make_unique<InputQueueSink>(engine().input());
  hand_ = std::make_unique<Hand>(*inputSink_);
}

void AutoplayBot::setTouchSink(TouchSink* sink) { hand_->setSink(sink ? *sink : *inputSink_); }

void AutoplayBot::setPace(double factor) {
  // NaN needs the isfinite test, because both range comparisons are false for it.
  if (!std::isfinite(factor) || factor < 1 || factor > kSlowestPace) return;
  pace_ = factor;
  hand_->setPace(factor);
}

void AutoplayBot::update() {
  const double now = engine().time().realtimeSinceStartup();
  // Comes before the quit and result checks, so a finger already down still gets its lift.
  if (!hand_->idle()) {
    hand_->step(now, engine().input().touchedObject());
    return;
  }
  if (quitAt_ >= 0) {
    if (now >= quitAt_) {
      trace(now, "quit");
      engine().app().quit();
    }
    return;
  }
  if (KitchenView::resultShown(engine())) {
    quitAt_ = now + kQuitDelay;
    if (const MainScript* main = MainScript::instance(engine()); main && main->coinsCounterText)
      trace(now, "result coins " + main->coinsCounterText->text);
    return;
  }
  if (now >= nextLook_ && hand_->ready(now)) decide(now);
}

void AutoplayBot::decide(double now) {
  const KitchenView view = KitchenView::look(engine());
  // A player reads the starting page before pressing its button.
  if (!view.startButton) startPageSince_ = -1;
  // Stamped only on the first sighting; at pace 2 the press waits 0.4 * 2 = 0.8 s from here.
  if (view.startButton && startPageSince_ < 0) startPageSince_ = now;
  if (view.startButton && now - startPageSince_ < kReadStartPage * pace_) return;
  std::optional<Gesture> gesture = Strategy(engine(), view, pace_).next();
  if (!gesture) {
    nextLook_ = now + kGlance * pace_;
    return;
  }
  // Must precede the start call, which moves the gesture away.
  if (trace_) trace(now, describe(*gesture));
  hand_->start(std::move(*gesture), now);
}

void AutoplayBot::trace(double now, const std::string& what) const {
  if (trace_) *trace_ << "autoplay " << std::fixed << std::setprecision(3) << now << " " << what << "\n" << std::flush;
}

}  // namespace snack
