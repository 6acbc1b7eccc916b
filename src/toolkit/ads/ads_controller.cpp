/*
 * Passes ad requests on to the provider and answers those that cannot be served. Both video kinds
 * go through Show, which logs the request, tests the provider and its readiness, and then either
 * hands the callback over or answers Failed. From the handover on, the provider owes the answer.
 * Banner calls carry no callback, so their failures appear only in the log.
 */
#include "toolkit/ads/ads_controller.h"

#include "engine/content/reflect.h"
#include "engine/engine.h"

namespace toolkit {

namespace {
constexpr const char* kNoProvider = "No video provider defined";

// Callers may pass an empty callback; invoking an empty std::function would throw, hence the test.
void Answer(AdCallback& callback, AdResult result) {
  if (callback)
    callback(result);
}
}  // namespace

// The member pointers choose the ad kind, and calls through them still dispatch virtually to the
// actual provider. `ready` and `show` must belong to the same kind, or the test would say nothing
// about the ad requested.
void AdsController::Show(const char* request, bool (IAdsProvider::*ready)(),
                         const char* notReadyMessage, void (IAdsProvider::*show)(AdCallback),
                         AdCallback callback) {
  engine::Log& log = engine().log();
  log.Info(request, this);
  IAdsProvider* p = provider.Get();
  if (p == nullptr) {
    log.Error(kNoProvider, this);
    Answer(callback, AdResult::Failed);
    return;
  }
  // A Failed answer runs inside this call, so the caller's callback can execute before its own
  // request returns.
  if (!(p->*ready)()) {
    log.Info(notReadyMessage, this);
    Answer(callback, AdResult::Failed);
    return;
  }
  (p->*show)(std::move(callback));
}

void AdsController::ShowVideoAd(AdCallback callback) {
  Show("ShowVideoAd", &IAdsProvider::InterstitialReady, "Interstitial ad provider not ready",
       &IAdsProvider::ShowInterstitialAd, std::move(callback));
}

void AdsController::ShowRewardedAd(AdCallback callback) {
  Show("ShowRewardedAd", &IAdsProvider::RewardedReady, "Rewarded ad provider not ready",
       &IAdsProvider::ShowRewardedAd, std::move(callback));
}

bool AdsController::RewardedVideoReady() {
  IAdsProvider* p = provider.Get();
  return p != nullptr && p->RewardedReady();
}

bool AdsController::BannerReady() {
  IAdsProvider* p = provider.Get();
  return p != nullptr && p->BannerReady();
}

void AdsController::ShowBanner() {
  engine::Log& log = engine().log();
  log.Info("ShowBanner", this);
  IAdsProvider* p = provider.Get();
  if (p == nullptr) {
    log.Error(kNoProvider, this);
    return;
  }
  if (p->BannerReady())
    p->ShowBanner();
  else
    log.Info("Banner ad provider not ready", this);
}

void AdsController::HideBanner() {
  engine::Log& log = engine().log();
  log.Info("HideBanner", this);
  // Unlike ShowBanner, hiding does not ask BannerReady, so the request reaches a provider that
  // reports no banner ready.
  if (IAdsProvider* p = provider.Get())
    p->HideBanner();
  else
    log.Error(kNoProvider, this);
}

void AdsController::Reflect(engine::Visitor& v) {
  v("provider", provider);
}

}  // namespace toolkit
