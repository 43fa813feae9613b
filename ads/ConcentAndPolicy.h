#pragma once
// The consent panel: asks once whether ads may be personalised, stores the answer in "ConsentSet"
// (1 yes, 0 no), hands it to the ad SDK at once and starts the ad service after it. The
// privacy-policy page opens from it; the answer can be changed at any time from the button that
// shows consentPanel.
#include "platform/core/component.h"

namespace snack {

class ConcentAndPolicy final : public Component {
 public:
  SNACK_COMPONENT(ConcentAndPolicy)
  void fields(FieldVisitor& v) override;
  // The answer check: answered before (any value), the service starts and the panel hides;
  // otherwise the panel shows and waits.
  void start() override;

  // Stores consent (1), hides the panel, starts the service.
  void Accept();
  // Stores no consent (0), hides the panel, starts the service: ads go on, non-personalised.
  void Decline();
  // Shows and hides the privacy-policy page; the stored answer stays as it is. The back key closes
  // the page as its OK does.
  void ShowPrivacy();
  void PrivacyOkay();
  // Shows the consent question again, to change the answer; the back key closes it unanswered,
  // keeping the answer given before.
  void ShowConsent();

  Ref<GameObject> consentPanel;
  Ref<GameObject> privacyPanel;
  const AudioClip* buttonClick = nullptr;  // played by each of its buttons; may be null

 private:
  void click();
  void answer(int consent);
  void startAds();
};

}  // namespace snack
