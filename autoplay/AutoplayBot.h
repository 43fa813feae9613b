#pragma once
// The bot behind --autoplay: it plays a gameplay level as a skilled player would, from the start
// button to the result page, and quits a little after the result shows.
//
// It lives on an object kept across scene loads. Its update runs every frame: it plays the next
// event of the gesture under way, or, once its finger is free, reads the scene the way a player
// looks at the screen (KitchenView), decides (Strategy) and acts only through its hand (Hand) on
// the shared scripted finger: synthetic touches on the engine's input queue, one gesture at a
// time, at a human pace. It writes no game state and nothing into the game's log; with the environment variable
// SNACK_AUTOPLAY_TRACE set to anything but "" or "0" it traces its gestures on standard error,
// and the level's coin counter once the result page is up ("autoplay T result coins N").
#include <iosfwd>
#include <memory>
#include <string>

#include "autoplay/Hand.h"
#include "platform/input/touch_sink.h"
#include "platform/core/component.h"

namespace snack {

class AutoplayBot final : public Component {
 public:
  // Real seconds the result page stays up before the bot quits.
  static constexpr double kQuitDelay = 2.0;
  // Real seconds between two looks at the kitchen while there is nothing to do.
  static constexpr double kGlance = 0.1;
  // Real seconds between the starting page being fully shown and the press on its start button.
  static constexpr double kReadStartPage = 0.4;
  // The slowest pace the bot accepts: every delay of a player's hand and eye at most this many
  // times the skilled player's.
  static constexpr double kSlowestPace = 10;

  SNACK_COMPONENT(AutoplayBot)
  void awake() override;
  void update() override;

  // The run's bot: a new object kept across loads, carrying it; returns the bot.
  static AutoplayBot* start(Engine& engine);

  // Where the finger's touches go; null: the engine's input queue.
  void setTouchSink(TouchSink* sink);
  // The gesture trace; null: none (the default unless SNACK_AUTOPLAY_TRACE is set).
  void setTrace(std::ostream* trace) { trace_ = trace; }
  Hand& hand() { return *hand_; }
  // Scales every delay of the player it plays (the gaps between gestures, the reaction after a
  // lift, drag and glance times) by factor: 1 is a skilled player, 1.67 a relaxed one. Factors
  // below 1, above kSlowestPace or not finite are refused (the pace stays as it was).
  void setPace(double factor);
  double pace() const { return pace_; }

 private:
  void decide(double now);
  void trace(double now, const std::string& what) const;

  std::unique_ptr<TouchSink> inputSink_;
  std::unique_ptr<Hand> hand_;
  std::ostream* trace_ = nullptr;
  double pace_ = 1;
  double nextLook_ = 0;
  double startPageSince_ = -1;
  double quitAt_ = -1;
};

}  // namespace snack
