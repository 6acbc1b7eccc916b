// The toolkit's ad layer: every request gets exactly one answer, whatever the provider; the
// fake video runs on real time, so it finishes while the game is paused.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "toolkit/ads/ads_controller.h"
#include "toolkit/ads/fake_ads_provider.h"
#include "toolkit/ads/placeholder_ads_provider.h"
#include "toolkit/ads/ui_fake_video_ad.h"

namespace {

using toolkit::AdResult;

// Every answer a request got, in order.
struct Answers {
  toolkit::AdCallback Callback() {
    // The callback captures this object's address, so the Answers must stay in place until the
    // request has been answered.
    return [this](AdResult r) { results.push_back(r); };
  }
  std::vector<AdResult> results;
};

// A fake video panel with its gauge, finish and skip buttons and countdown, hidden.
struct FakeVideo {
  FakeVideo(engine::Engine& e, const std::string& name) {
    panel = e.CreateObject(name);
    // Hidden before the ad component is added, so the panel is inactive while its references are
    // still being filled in.
    panel->SetActive(false);
    ad = panel->AddComponent<toolkit::UIFakeVideoAd>();
    gauge = e.CreateObject("Gauge", panel)->AddComponent<engine::ui::Image>();
    finish = e.CreateObject("Finish", panel);
    skip = e.CreateObject("Skip", panel);
    countdown = e.CreateObject("Count", panel)->AddComponent<engine::ui::Text>();
    // The ad reaches its parts through these references; the names of the child objects are just
    // labels here.
    ad->gaugeImage = gauge;
    ad->finishButton = finish;
    ad->skipButton = skip;
    ad->countdownText = countdown;
  }
  engine::SceneObject* panel;
  toolkit::UIFakeVideoAd* ad;
  engine::ui::Image* gauge;
  engine::SceneObject* finish;
  engine::SceneObject* skip;
  engine::ui::Text* countdown;
};

// An engine with an ads controller that has no provider yet. A test either leaves it so, sets its
// own provider, or calls AddFake.
struct AdsWorld {
  AdsWorld() {
    engine.log().SetStderrEnabled(false);
    engine.log().AddSink(&capture);
    controller = engine.CreateObject("Ads")->AddComponent<toolkit::AdsController>();
  }
  ~AdsWorld() {
    // Shutting down first lets components that log on their way out still reach the sink.
    engine.Shutdown();
    engine.log().RemoveSink(&capture);
  }
  // Puts the fake provider on the controller's own object and makes it the current one. Without
  // panels the provider has nothing to show, which is how the tests get a provider that is present
  // but not ready.
  toolkit::FakeAdsProvider* AddFake(bool withPanels) {
    auto* fake = controller->object().AddComponent<toolkit::FakeAdsProvider>();
    if (withPanels) {
      interstitial.emplace(engine, "Interstitial");
      rewarded.emplace(engine, "Rewarded");
      fake->fakeVideoAdObj = interstitial->ad;
      fake->fakeRewardedVideoAdObj = rewarded->ad;
    }
    controller->provider = fake;
    return fake;
  }
  void RunSeconds(double seconds) {
    // Assumes 60 frames a second. Adding 0.5 rounds to the nearest frame, so a product that falls
    // just short of a whole number loses no frame: 2.4 seconds gives 144 frames.
    const int frames = static_cast<int>(seconds * 60.0 + 0.5);
    for (int i = 0; i < frames; ++i)
      engine.RunFrame();
  }

  engine::CaptureSink capture;
  engine::Engine engine;
  toolkit::AdsController* controller = nullptr;
  // Empty until AddFake(true), so a test may dereference these only after that call.
  std::optional<FakeVideo> interstitial;
  std::optional<FakeVideo> rewarded;
};

// Runs the same requests against three setups that cannot show an ad. No frame is run between
// request and check, so the failure has to arrive within the call itself.
TEST(AdsController, MissingOrUnreadyProvidersAnswerFailedAtOnceWithTheirLog) {
  enum class Provider { None, Placeholder, FakeWithoutPanels };
  struct Case {
    const char* name;
    Provider provider;
    // Where this is null, the two info texts are expected instead.
    const char* error;  // logged as an error, or null
    const char* rewardedInfo;
    const char* interstitialInfo;
  };
  const Case cases[] = {
      {"no provider", Provider::None, "No video provider defined", nullptr, nullptr},
      {"placeholder", Provider::Placeholder, nullptr, "Rewarded ad provider not ready",
       "Interstitial ad provider not ready"},
      {"fake without panels", Provider::FakeWithoutPanels, nullptr,
       "Rewarded ad provider not ready", "Interstitial ad provider not ready"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new world for each case keeps the log counts from adding up across cases.
    AdsWorld w;
    if (c.provider == Provider::Placeholder) {
      w.controller->provider =
          w.controller->object().AddComponent<toolkit::PlaceholderAdsProvider>();
    } else if (c.provider == Provider::FakeWithoutPanels) {
      w.AddFake(false);
    }
    Answers rewarded, interstitial;
    w.controller->ShowRewardedAd(rewarded.Callback());
    w.controller->ShowVideoAd(interstitial.Callback());
    EXPECT_EQ(rewarded.results, std::vector<AdResult>{AdResult::Failed});
    EXPECT_EQ(interstitial.results, std::vector<AdResult>{AdResult::Failed});
    EXPECT_FALSE(w.controller->RewardedVideoReady());
    EXPECT_FALSE(w.controller->BannerReady());
    EXPECT_EQ(w.capture.Count(engine::LogLevel::Info, "ShowRewardedAd"), 1);
    EXPECT_EQ(w.capture.Count(engine::LogLevel::Info, "ShowVideoAd"), 1);
    if (c.error != nullptr) {
      // One error for each of the two show requests. The readiness queries above must add none, or
      // this count would be higher.
      EXPECT_EQ(w.capture.Count(engine::LogLevel::Error, c.error), 2);
    } else {
      // A provider that is present but not ready is reported as information, not as an error.
      EXPECT_EQ(w.capture.CountLevel(engine::LogLevel::Error), 0);
      EXPECT_EQ(w.capture.Count(engine::LogLevel::Info, c.rewardedInfo), 1);
      EXPECT_EQ(w.capture.Count(engine::LogLevel::Info, c.interstitialInfo), 1);
    }
    // Requests without a callback are served the same way and do not crash.
    w.controller->ShowRewardedAd(nullptr);
  }
}

TEST(AdsController, TheBannerGoesThroughTheProviderWhenItIsReady) {
  AdsWorld w;
  w.controller->ShowBanner();
  w.controller->HideBanner();
  // Show and hide each report the missing provider.
  EXPECT_EQ(w.capture.Count(engine::LogLevel::Error, "No video provider defined"), 2);

  toolkit::FakeAdsProvider* fake = w.AddFake(false);
  w.controller->ShowBanner();
  // The fake provider is in place now, but it has no banner object to show.
  EXPECT_EQ(w.capture.Count(engine::LogLevel::Info, "Banner ad provider not ready"), 1);

  engine::SceneObject* banner = w.engine.CreateObject("Banner");
  banner->SetActive(false);
  // Assigning the object is enough to make the banner ready, even while it is hidden.
  fake->bannerObj = banner;
  EXPECT_TRUE(w.controller->BannerReady());
  w.controller->ShowBanner();
  EXPECT_TRUE(banner->activeSelf());
  w.controller->HideBanner();
  EXPECT_FALSE(banner->activeSelf());
  // The call is logged whatever its outcome: ShowBanner ran without a provider, with an unready
  // one and with a ready one, HideBanner without a provider and with a ready one.
  EXPECT_EQ(w.capture.Count(engine::LogLevel::Info, "ShowBanner"), 3);
  EXPECT_EQ(w.capture.Count(engine::LogLevel::Info, "HideBanner"), 2);
}

TEST(UIFakeVideoAd, FillsOnRealTimeWhilePausedAndFinishesOnce) {
  AdsWorld w;
  w.AddFake(true);
  FakeVideo& video = *w.rewarded;
  video.ad->duration = 5;
  // Stops the game clock, as a pause does, while the unscaled clock keeps running.
  w.engine.time().SetTimeScale(0);
  w.RunSeconds(1);  // the start time is the unscaled clock's, not zero
  Answers answers;
  ASSERT_TRUE(w.controller->RewardedVideoReady());
  w.controller->ShowRewardedAd(answers.Callback());
  EXPECT_TRUE(video.panel->activeSelf());
  EXPECT_FLOAT_EQ(video.gauge->fillAmount, 0);
  EXPECT_FALSE(video.finish->activeSelf());
  EXPECT_EQ(video.countdown->text, "5");
  EXPECT_FALSE(w.controller->RewardedVideoReady());  // busy

  w.RunSeconds(2.5);
  // 2.5 of the 5 seconds have passed, so the gauge is half full, and the 2.5 seconds left are
  // shown as 3.
  EXPECT_NEAR(video.gauge->fillAmount, 0.5f, 0.01f);
  EXPECT_FALSE(video.finish->activeSelf());
  EXPECT_EQ(video.countdown->text, "3");
  w.RunSeconds(2.4);
  // 4.9 seconds in, the finish button must still be hidden; the next 0.2 seconds carry the video
  // past its 5.
  EXPECT_FALSE(video.finish->activeSelf());
  w.RunSeconds(0.2);
  EXPECT_TRUE(video.finish->activeSelf());
  EXPECT_FLOAT_EQ(video.gauge->fillAmount, 1);
  EXPECT_EQ(video.countdown->text, "");
  EXPECT_FLOAT_EQ(w.engine.time().time(), 0);  // the game clock never moved
  // A full gauge does not answer the request by itself; that takes the call to Finish.
  EXPECT_TRUE(answers.results.empty());

  video.ad->Finish();
  // The repeated call stands for a double press and must not add a second answer.
  video.ad->Finish();
  EXPECT_EQ(answers.results, std::vector<AdResult>{AdResult::Finished});
  EXPECT_FALSE(video.panel->activeSelf());
  EXPECT_TRUE(w.controller->RewardedVideoReady());
}

TEST(UIFakeVideoAd, SkipAnswersSkippedOnlyWhenAllowed) {
  for (const bool canSkip : {false, true}) {
    SCOPED_TRACE(canSkip ? "can skip" : "cannot skip");
    AdsWorld w;
    w.AddFake(true);
    FakeVideo& video = *w.interstitial;
    video.ad->canSkip = canSkip;
    Answers answers;
    w.controller->ShowVideoAd(answers.Callback());
    // Show sets the button to match canSkip, so the flag has to be chosen before the request.
    EXPECT_EQ(video.skip->activeSelf(), canSkip);
    // Called directly, without the button, so the ad itself has to refuse when skipping is not
    // allowed.
    video.ad->Skip();
    if (canSkip) {
      EXPECT_EQ(answers.results, std::vector<AdResult>{AdResult::Skipped});
      EXPECT_FALSE(video.panel->activeSelf());
    } else {
      EXPECT_TRUE(answers.results.empty());
      EXPECT_TRUE(video.panel->activeSelf());
      // The refused skip must leave the request open, so it can still finish normally.
      video.ad->Finish();
      EXPECT_EQ(answers.results, std::vector<AdResult>{AdResult::Finished});
    }
  }
}

TEST(UIFakeVideoAd, EveryShowIsAnsweredOnceEvenWhenBusyOrClosedFromOutside) {
  AdsWorld w;
  w.AddFake(true);
  FakeVideo& video = *w.rewarded;
  Answers first, second;
  // These requests go straight to the ad, past the controller and its readiness check, so the
  // panel's own handling of a busy state is what gets tested.
  video.ad->Show(first.Callback());
  video.ad->Show(second.Callback());  // one at a time: the second fails, the first runs on
  EXPECT_EQ(second.results, std::vector<AdResult>{AdResult::Failed});
  EXPECT_TRUE(first.results.empty());
  EXPECT_TRUE(video.panel->activeSelf());

  // Hiding the panel from outside ends the running request as skipped, so its caller is not left
  // waiting.
  video.panel->SetActive(false);
  EXPECT_EQ(first.results, std::vector<AdResult>{AdResult::Skipped});

  // A callback that chains the next ad finds the panel free.
  Answers chained;
  video.ad->Show([&](AdResult r) {
    first.results.push_back(r);
    // Asks for a new ad from inside the answer to the old one. This works only if the ad has let
    // go of the finished request before calling back; otherwise the new one would fail as busy.
    video.ad->Show(chained.Callback());
  });
  video.ad->Finish();
  EXPECT_EQ(first.results, (std::vector<AdResult>{AdResult::Skipped, AdResult::Finished}));
  // The panel must stay open for the chained ad: closing it after the callback would hide the new
  // video and end it as skipped.
  EXPECT_TRUE(video.panel->activeSelf());
  EXPECT_TRUE(chained.results.empty());
  video.ad->Finish();
  EXPECT_EQ(chained.results, std::vector<AdResult>{AdResult::Finished});

  Answers destroyed;
  video.ad->Show(destroyed.Callback());
  w.engine.Destroy(video.panel);
  // The answer is checked after a frame has run, which gives the destruction time to take effect.
  w.engine.RunFrame();
  EXPECT_EQ(destroyed.results, std::vector<AdResult>{AdResult::Skipped});
}

}  // namespace
