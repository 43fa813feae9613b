#pragma once
// The coins a served customer pays, shown for a moment where its coin bundle lands: "+14" for
// the items and, under it, "+10 tip". The label rises a little, fades out and removes itself;
// it only shows what the bundle will count, it adds nothing.
#include "platform/core/component.h"
#include "platform/time/routine.h"

namespace snack {

class Text;

class FloatingPayment final : public Component {
 public:
  SNACK_COMPONENT(FloatingPayment)
  void fields(FieldVisitor& v) override;

  // Writes the two amounts (the tip line stays empty for no tip) and starts the rise and fade;
  // the label's object is destroyed when it has faded.
  void show(int paid, int tip);

  Ref<Text> amountText;
  Ref<Text> tipText;
  float riseHeight = 0.7f;  // world units over the whole life
  float lifetime = 1.6f;    // seconds of game time

 private:
  Routine RiseAndFade();
};

}  // namespace snack
