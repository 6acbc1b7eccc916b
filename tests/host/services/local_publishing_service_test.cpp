// The local publishing service over the shipped publishing template: its fake videos pause
// the game, silence it and take every touch until they close, then give everything back;
// every request is answered once; the consent popup asks until the player answers.

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <vector>

#include "engine/audio/decibels.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/shape.h"
#include "host/services/services_world.h"
#include "services/local_publishing_service.h"
#include "toolkit/ads/ui_fake_video_ad.h"
#include "toolkit/menus/back_key_guard.h"
#include "toolkit/widgets/ui_utils.h"

namespace {

using game::LocalPublishingService;
using game::testing::ServicesWorld;

// Design points (1080 × 1920, from the bottom left) of the overlay's controls.
constexpr glm::vec2 kCentre{540, 960};
constexpr glm::vec2 kUpperHalf{540, 1400};  // on the screen's button
constexpr glm::vec2 kLowerLeft{200, 400};   // on no control of the screen
constexpr glm::vec2 kFinishButton{540, 255};
constexpr glm::vec2 kSkipButton{900, 1815};
constexpr glm::vec2 kConsentAccept{745, 620};
constexpr glm::vec2 kConsentDecline{335, 620};

struct PublishingWorld : ServicesWorld {
  PublishingWorld() {
    root = Instantiate("services/publishing");
    service = root->GetComponent<LocalPublishingService>();
    paced = service->interstitialMinInterval;
    service->interstitialMinInterval = 0;  // every test but the pacing one shows at once
    rewarded = root->FindDeep("FakeRewarded");
    interstitial = root->FindDeep("FakeInterstitial");
    banner = root->FindDeep("Banner");
    consent = root->FindDeep("ConsentPopup");
    // A screen below the overlays with a button over its upper half, as the menus have.
    engine::SceneObject* screen = engine.CreateObject("Screen");
    screen->AddComponent<engine::ui::Canvas>();
    screen->AddComponent<engine::ui::RectTransform>();
    engine::SceneObject* tapArea = engine.CreateObject("TapArea", screen);
    auto* rect = tapArea->AddComponent<engine::ui::RectTransform>();
    rect->anchorMin = {0, 0.5f};
    rect->anchorMax = {1, 1};
    rect->sizeDelta = {0, 0};
    tapArea->AddComponent<engine::ui::Shape>();
    tapArea->AddComponent<engine::ui::Button>()->onClick.Add([this] { ++screenTaps; });
    engine.RunFrame();
  }
  [[nodiscard]] toolkit::UIFakeVideoAd& Ad(engine::SceneObject* overlay) const {
    return *overlay->GetComponent<toolkit::UIFakeVideoAd>();
  }
  [[nodiscard]] float MasterVolume() const { return *audio->GetParameter("MasterVolume"); }
  [[nodiscard]] bool TouchBlocked(glm::vec2 designPoint) {
    return toolkit::UIUtils::IsInputBlocked(engine, designPoint * 0.5f);
  }

  engine::SceneObject* root = nullptr;
  LocalPublishingService* service = nullptr;
  engine::SceneObject* rewarded = nullptr;
  engine::SceneObject* interstitial = nullptr;
  engine::SceneObject* banner = nullptr;
  engine::SceneObject* consent = nullptr;
  int screenTaps = 0;
  float paced = 0;  // the shipped pacing
};

TEST(LocalPublishingService, ARewardedVideoHoldsTheGameUntilItsFinishButtonIsTapped) {
  PublishingWorld w;
  ASSERT_NE(w.service, nullptr);
  EXPECT_EQ(game::IPublishingService::Find(w.engine), w.service);
  w.engine.time().SetTimeScale(0.5);
  w.audio->SetParameter("MasterVolume", -6);
  EXPECT_FALSE(w.TouchBlocked(kLowerLeft));
  ASSERT_TRUE(w.service->IsRewardedVideoAvailable(true));

  std::vector<bool> answers;
  w.service->ShowRewardedVideo("Revive", [&](bool watched) { answers.push_back(watched); });
  EXPECT_TRUE(w.rewarded->activeSelf());
  EXPECT_TRUE(w.service->adPlaying());
  // The menus' back key waits for the ad too.
  EXPECT_EQ(toolkit::IBackKeyGuard::Find(w.engine), w.service);
  EXPECT_TRUE(w.service->BackKeyTaken());
  EXPECT_FLOAT_EQ(w.engine.time().timeScale(), 0);
  EXPECT_LE(w.MasterVolume(), engine::audio::kSilenceDb);
  EXPECT_FALSE(w.service->IsRewardedVideoAvailable(false));

  // Touches go to the overlay only: the screen below and the steering get none.
  w.Tap(kUpperHalf);
  EXPECT_EQ(w.screenTaps, 0);
  EXPECT_TRUE(w.TouchBlocked(kLowerLeft));
  EXPECT_TRUE(w.TouchBlocked({20, 20}));
  w.Tap(kFinishButton);  // not there before the gauge is full
  EXPECT_TRUE(answers.empty());

  w.RunSeconds(5);
  w.Tap(kFinishButton);
  EXPECT_EQ(answers, std::vector<bool>{true});
  EXPECT_FALSE(w.rewarded->activeSelf());
  EXPECT_FALSE(w.service->adPlaying());
  EXPECT_FALSE(w.service->BackKeyTaken());
  EXPECT_FLOAT_EQ(w.engine.time().timeScale(), 0.5f);
  EXPECT_FLOAT_EQ(w.MasterVolume(), -6);
  EXPECT_FALSE(w.TouchBlocked(kLowerLeft));
  w.Tap(kUpperHalf);
  EXPECT_EQ(w.screenTaps, 1);
  EXPECT_EQ(w.capture.Count(engine::LogLevel::Info, "Publishing: rewarded video Revive finished"),
            1);
}

TEST(LocalPublishingService, EachKindOfEndingGivesItsAnswerOnce) {
  struct Case {
    const char* name;
    bool rewardedAd;
    bool skip;  // tap the skip button, else wait and tap the finish button
    bool expected;
  };
  const Case cases[] = {
      {"rewarded watched", true, false, true},
      {"rewarded skipped", true, true, false},
      {"interstitial watched", false, false, true},
      {"interstitial skipped", false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PublishingWorld w;
    std::vector<bool> answers;
    auto record = [&](bool value) { answers.push_back(value); };
    if (c.rewardedAd) {
      w.service->ShowRewardedVideo("multiplyCoins", record);
    } else {
      w.service->ShowInterstitial(record, false);
    }
    EXPECT_TRUE((c.rewardedAd ? w.rewarded : w.interstitial)->activeSelf());
    if (!c.skip)
      w.RunSeconds(5);
    w.Tap(c.skip ? kSkipButton : kFinishButton);
    w.RunSeconds(1);
    EXPECT_EQ(answers, std::vector<bool>{c.expected});
    EXPECT_FLOAT_EQ(w.engine.time().timeScale(), 1);
  }
}

TEST(LocalPublishingService, RequestsThatCannotBeShownAreAnsweredAtOnceWithoutAPause) {
  PublishingWorld w;
  std::vector<bool> first, second, interstitial;
  w.service->ShowRewardedVideo("Revive", [&](bool v) { first.push_back(v); });
  // One ad at a time: the second request fails at once, the first plays on.
  w.service->ShowInterstitial([&](bool v) { second.push_back(v); }, false);
  w.service->ShowRewardedVideo("Revive", [&](bool v) { second.push_back(v); });
  EXPECT_EQ(second, (std::vector<bool>{false, false}));
  EXPECT_TRUE(first.empty());
  EXPECT_TRUE(w.service->adPlaying());
  w.Tap(kSkipButton);
  EXPECT_EQ(first, std::vector<bool>{false});

  w.service->ShowBanner();
  EXPECT_TRUE(w.banner->activeSelf());
  w.service->SetAdsAvailable(false);
  EXPECT_FALSE(w.banner->activeSelf());
  EXPECT_FALSE(w.service->IsRewardedVideoAvailable(true));
  w.service->ShowRewardedVideo("shopFreeCoins", [&](bool v) { first.push_back(v); });
  w.service->ShowInterstitial([&](bool v) { interstitial.push_back(v); }, false);
  w.service->ShowBanner();
  EXPECT_EQ(first, (std::vector<bool>{false, false}));
  EXPECT_EQ(interstitial, std::vector<bool>{false});
  EXPECT_FALSE(w.rewarded->activeSelf());
  EXPECT_FALSE(w.banner->activeSelf());
  EXPECT_FLOAT_EQ(w.engine.time().timeScale(), 1);

  w.service->SetAdsAvailable(true);
  EXPECT_TRUE(w.service->IsRewardedVideoAvailable(false));
  w.service->HideBanner();
  EXPECT_FALSE(w.banner->activeSelf());

  // An overlay removed while it plays still answers, and the game resumes.
  w.service->ShowInterstitial([&](bool v) { interstitial.push_back(v); }, false);
  EXPECT_FLOAT_EQ(w.engine.time().timeScale(), 0);
  w.engine.Destroy(w.interstitial);
  w.engine.RunFrame();
  EXPECT_EQ(interstitial, (std::vector<bool>{false, true}));
  EXPECT_FLOAT_EQ(w.engine.time().timeScale(), 1);
  EXPECT_FALSE(w.service->adPlaying());
}

TEST(LocalPublishingService, InterstitialsArePacedUnlessForced) {
  PublishingWorld w;
  w.service->interstitialMinInterval = w.paced;
  ASSERT_GT(w.paced, 0);
  std::vector<bool> answers;
  auto record = [&](bool v) { answers.push_back(v); };
  w.service->ShowInterstitial(record, false);  // too soon after the launch
  EXPECT_FALSE(w.interstitial->activeSelf());
  w.service->ShowInterstitial(record, true);  // forced: shown
  EXPECT_TRUE(w.interstitial->activeSelf());
  w.Tap(kSkipButton);
  w.RunSeconds(w.paced - 1);
  w.service->ShowInterstitial(record, false);  // counted from the forced one's end
  EXPECT_FALSE(w.interstitial->activeSelf());
  w.RunSeconds(2);
  w.service->ShowInterstitial(record, false);
  EXPECT_TRUE(w.interstitial->activeSelf());
  w.Tap(kSkipButton);
  EXPECT_EQ(answers, (std::vector<bool>{false, true, false, true}));
}

TEST(LocalPublishingService, TheConsentPopupAsksUntilAnsweredAndTheAnswerIsKept) {
  PublishingWorld w;
  std::optional<bool> applies;
  w.service->QueryConsentApplies([&](bool a) { applies = a; });
  EXPECT_EQ(applies, false);  // not asked yet: the banner will ask

  w.service->ShowConsentBanner();
  EXPECT_TRUE(w.consent->activeSelf());
  EXPECT_TRUE(w.service->BackKeyTaken());  // the question is answered by its buttons only
  w.Tap(kUpperHalf);  // outside the popup's buttons: it stays, the screen gets nothing
  EXPECT_TRUE(w.consent->activeSelf());
  EXPECT_EQ(w.screenTaps, 0);
  w.Tap(kConsentAccept);
  EXPECT_FALSE(w.consent->activeSelf());
  EXPECT_FALSE(w.service->BackKeyTaken());
  EXPECT_EQ(w.service->consentAnswer(), 1);

  // Kept in the preference file: a later launch does not ask again.
  w.data.ReopenPreferences();
  w.service->ShowConsentBanner();
  EXPECT_FALSE(w.consent->activeSelf());
  w.service->QueryConsentApplies([&](bool a) { applies = a; });
  EXPECT_EQ(applies, true);

  // The settings reopen the choice.
  w.service->OpenConsentSettings();
  EXPECT_TRUE(w.consent->activeSelf());
  w.Tap(kConsentDecline);
  EXPECT_FALSE(w.consent->activeSelf());
  EXPECT_EQ(w.data.preferences->GetInt(LocalPublishingService::kConsentKey, -1), 0);
}

// The stored counter is a file the player can edit: it starts at 0 or more and stops at the
// top instead of wrapping to a negative count.
TEST(LocalPublishingService, TheGamesPlayedCounterStaysWithinItsRange) {
  constexpr int kTop = std::numeric_limits<int>::max();
  struct Case {
    int stored;
    int loaded;
    int afterOneGame;
  };
  for (const Case& c :
       {Case{kTop, kTop, kTop}, Case{kTop - 1, kTop - 1, kTop}, Case{-5, 0, 1}, Case{41, 41, 42}}) {
    SCOPED_TRACE(c.stored);
    ServicesWorld w;
    w.data.preferences->SetInt(LocalPublishingService::kGamesPlayedKey, c.stored);
    auto* service = w.Instantiate("services/publishing")->GetComponent<LocalPublishingService>();
    EXPECT_EQ(service->gamesPlayed(), c.loaded);
    service->IncrementGamesPlayed();
    EXPECT_EQ(service->gamesPlayed(), c.afterOneGame);
    EXPECT_EQ(w.data.preferences->GetInt(LocalPublishingService::kGamesPlayedKey), c.afterOneGame);
  }
}

}  // namespace
