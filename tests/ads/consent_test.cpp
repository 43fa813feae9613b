// The player's ad consent: the consent panel's answer check and buttons, how the answer reaches the
// SDK's partner flag and every ad request; and the test panel's counters.
#include <gtest/gtest.h>

#include <optional>

#include "ads/AdsCallingScript.h"
#include "ads/ConcentAndPolicy.h"
#include "ads/MobAdsNetwork.h"
#include "platform/ui/ui_text.h"
#include "tests/ads/ad_fixture.h"

namespace snack {
namespace {

using test::AdFixture;

class ConsentTest : public AdFixture {
 protected:
  // A consent panel with its two pages, as the menu's prefab builds it (both start hidden).
  ConcentAndPolicy* makePanel() {
    GameObject* root = engine.createObject("AdConsent");
    GameObject* consent = engine.createObject("ConsentPanel", root);
    GameObject* privacy = engine.createObject("PrivacyPanel", root);
    consent->setActive(false);
    privacy->setActive(false);
    auto* panel = root->addComponent<ConcentAndPolicy>();
    panel->consentPanel = consent;
    panel->privacyPanel = privacy;
    frames(1);  // its answer check
    return panel;
  }
  // Every request so far carries the keyword "game", and "npa" = "1" exactly when unpersonalised.
  void expectRequests(bool personalised, size_t from = 0) {
    ASSERT_GT(sdk().requests().size(), from);
    for (size_t i = from; i < sdk().requests().size(); ++i) {
      const AdRequest& r = sdk().requests()[i].request;
      EXPECT_EQ(r.keywords, std::vector<std::string>{"game"}) << i;
      if (personalised)
        EXPECT_EQ(r.extras.count("npa"), 0u) << i;
      else
        EXPECT_EQ(r.extras.at("npa"), "1") << i;
    }
  }
};

// The stored answer, as the SDK sees it: only 1 is consent; absent, 0 or anything else asks for
// non-personalised ads on every request, and the partner flag is on only with consent.
TEST_F(ConsentTest, TheStoredAnswerReachesThePartnerFlagAndEveryRequest) {
  const std::optional<int> answers[] = {std::nullopt, 0, 1, 2};  // absent first: keys cannot be removed
  for (const std::optional<int>& answer : answers) {
    SCOPED_TRACE(answer ? std::to_string(*answer) : "absent");
    const size_t from = sdk().requests().size();
    if (answer) engine.store().setInt("ConsentSet", *answer);
    MobAdsNetwork* s = makeService();
    s->InitializeAds();  // the test panel's start, which asks nothing
    runFor(2);
    EXPECT_EQ(sdk().mediationConsent(), answer == 1);
    EXPECT_EQ(sdk().requests().size(), from + 3);
    expectRequests(answer == 1, from);
    engine.destroy(&s->gameObject());
    frames(1);
  }
}

// The panel's answer check: not asked yet, it shows the question and starts nothing; any stored
// answer (even one that is not 0 or 1) hides it and starts the service.
TEST_F(ConsentTest, ThePanelAsksOnlyWhileNoAnswerIsStored) {
  const std::optional<int> answers[] = {std::nullopt, 0, 1, 2};
  for (const std::optional<int>& answer : answers) {
    SCOPED_TRACE(answer ? std::to_string(*answer) : "absent");
    if (answer) engine.store().setInt("ConsentSet", *answer);
    MobAdsNetwork* s = makeService();
    const int calls = sdk().initializeCalls();
    ConcentAndPolicy* panel = makePanel();
    EXPECT_EQ(panel->consentPanel->activeSelf(), !answer);
    EXPECT_EQ(sdk().initializeCalls(), calls + (answer ? 1 : 0));
    engine.destroy(&panel->gameObject());
    engine.destroy(&s->gameObject());
    frames(1);
  }
}

// Accept and Decline store the answer, close the question and start the service; the privacy
// page opens and closes without touching the answer.
TEST_F(ConsentTest, TheButtonsStoreTheAnswerAndStartTheService) {
  MobAdsNetwork* s = makeService();
  ConcentAndPolicy* panel = makePanel();
  ASSERT_TRUE(panel->consentPanel->activeSelf());
  panel->ShowPrivacy();
  EXPECT_TRUE(panel->privacyPanel->activeSelf());
  panel->PrivacyOkay();
  EXPECT_FALSE(panel->privacyPanel->activeSelf());
  EXPECT_FALSE(engine.store().hasKey("ConsentSet"));
  panel->Decline();
  EXPECT_EQ(engine.store().getInt("ConsentSet", -1), 0);
  EXPECT_FALSE(panel->consentPanel->activeSelf());
  EXPECT_EQ(sdk().initializeCalls(), 1);
  runFor(2);
  EXPECT_TRUE(s->initialized);
  panel->ShowConsent();
  EXPECT_TRUE(panel->consentPanel->activeSelf());
  panel->Accept();
  EXPECT_EQ(engine.store().getInt("ConsentSet", -1), 1);
  EXPECT_EQ(sdk().initializeCalls(), 1);  // started once per run
}

// Why: a decline after the privacy notice's OK left the partner told yes for the rest of the run.
// Each answer reaches the partner's flag at once, and the next request, before or after the start.
TEST_F(ConsentTest, EachAnswerReachesThePartnerFlagAndTheNextRequestAtOnce) {
  engine.store().setInt("ConsentSet", 1);  // the notice's OK
  MobAdsNetwork* s = makeService();
  ConcentAndPolicy* panel = makePanel();
  runFor(2);
  ASSERT_TRUE(s->initialized);
  EXPECT_TRUE(sdk().mediationConsent());

  panel->ShowConsent();
  panel->Decline();
  EXPECT_FALSE(sdk().mediationConsent());
  size_t from = sdk().requests().size();
  s->ShowInterstitial();
  screen().closeFullScreen();  // the close loads the next interstitial
  expectRequests(false, from);

  runFor(2);  // the next interstitial loaded
  panel->ShowConsent();
  panel->Accept();
  EXPECT_TRUE(sdk().mediationConsent());
  from = sdk().requests().size();
  s->ShowInterstitial();
  screen().closeFullScreen();
  expectRequests(true, from);
  EXPECT_EQ(sdk().initializeCalls(), 1);  // started once per run
}

// The test panel: its start shows "0" in both texts while the counts keep their values, and each
// rewarded outcome counts into its text.
TEST_F(ConsentTest, TheTestPanelCountsRewardedOutcomes) {
  makeService();
  GameObject* root = engine.createObject("AdsTestPanel");
  auto* panel = root->addComponent<AdsCallingScript>();
  Text* successText = engine.createObject("SuccessCount", root)->addComponent<Text>();
  Text* failText = engine.createObject("FailCount", root)->addComponent<Text>();
  panel->successCount = successText;
  panel->failCOunt = failText;
  panel->ShowRewardedAd();  // before the start: fails at once
  EXPECT_EQ(failText->text, "1");
  panel->InitializeAds();
  EXPECT_EQ(failText->text, "0");
  EXPECT_EQ(successText->text, "0");
  EXPECT_EQ(panel->fails, 1);
  runFor(2);
  panel->ShowRewardedAd();
  runFor(HouseAdScreen::kRewardedLength + 0.1f);
  EXPECT_EQ(successText->text, "1");
  EXPECT_EQ(panel->success, 1);
}

}  // namespace
}  // namespace snack
