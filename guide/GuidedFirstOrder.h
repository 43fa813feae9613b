#pragma once
// The guided first order: the first time the first level of a restaurant is played, a pointing
// hand and a one-line hint walk the player through one order, step by step (tap the bun box, tap
// the frier, drag the patty onto the bun, drag the burger to the customer, tap the coins). A step
// ends when the player has done it, whatever way, and the guide steps back when what a step works
// on is lost (a burnt patty thrown away; while it lies burnt, burntHint says to bin it). The guide
// never takes a touch (its hand and hint catch none), so every other touch works as usual. It
// shows only while the level is Playing.
//
// A newcomer reading the hints is not punished for it: the customer who took the guided order gets
// its patience back each time the player does a step (while a customer the player ignores still
// runs out of patience and leaves), the level clock stands until the guided order is served, and
// nothing fried while the guide runs burns.
//
// Done once, it is remembered under storeKey ("Tutorial.Burger", "Tutorial.Donut") and not shown
// again; level 1's starting page then offers it (offerButton), and the offer pressed (ShowAgain)
// clears that and starts it over. "How to play" only shows its pages.
#include <string>
#include <vector>

#include "platform/core/component.h"

namespace snack {

class Engine;

class Text;

// One step: its hint, what the hand points at, and what ends it. Objects are named as the
// engine finds them: a name or a path, "*" for the first child ("BurgerPlate1/*"); "<customer>"
// is the customer who took the guided order. doneWhen may list alternatives, "A|B": any one
// ends the step (the donut may go onto any place of the tray).
struct GuideStep {
  std::string hint;
  std::string pointAt;
  std::string until;      // "shown": doneWhen exists; "cooked": doneWhen is tagged "Cooked"; "coins": coins earned
  std::string doneWhen;

  void fields(FieldVisitor& v);
};

class GuidedFirstOrder final : public Component {
 public:
  SNACK_COMPONENT(GuidedFirstOrder)
  void fields(FieldVisitor& v) override;
  void start() override;
  void update() override;

  // True while the guide runs.
  bool running() const { return running_; }

  // Starts the guide over from its first step and forgets that it was done.
  void ShowAgain();
  // The step being shown, or -1 when the guide is not running.
  int currentStep() const { return running_ ? step_ : -1; }

  std::string storeKey;
  std::vector<GuideStep> steps;
  // The order item's name ("OrderBurger") that the first customer to order while the guide runs
  // asks for alone; a step whose pointAt is "<customer>" points at that customer. Empty: orders
  // stay as drawn.
  std::string firstOrder;
  std::string burntHint;   // shown instead of the step's hint while what it points at is burnt
  Ref<GameObject> hand;  // a UI image on the screen canvas
  Ref<GameObject> hintPanel;  // the strip the hint sits on, shown with it
  Ref<Text> hintText;
  // On level 1's starting page, shown once the guide has been done; pressed, it shows offerOnMark
  // and takes no second press. Both may be null.
  Ref<GameObject> offerButton;
  Ref<GameObject> offerOnMark;
  float handLift = 70;   // canvas px above the target, so the fingertip does not hide it

 private:
  void begin();
  GameObject* guidedCustomer() const;
  bool stepDone(const GuideStep& step) const;
  // The object the step points at is gone (not the customer, who may simply leave).
  bool targetLost(const GuideStep& step) const;
  bool targetBurnt(const GuideStep& step) const;
  void pointAt(const GuideStep& step);
  void show(bool shown);
  void finish();
  // Writes what the guide holds back now (the clock, burning) into the session.
  void holdBack();
  void showOffer();
  // Fills the guided customer's patience bar again, unless it has already turned angry.
  void refreshPatience();

  bool running_ = false;
  int step_ = 0;
  float clock_ = 0;
};

}  // namespace snack
