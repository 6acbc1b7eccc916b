/*
 * Serves ad requests with scene panels in place of a network. The ready queries and the show calls
 * look at the same references, one panel for each video kind, so an interstitial that is running
 * does not block a rewarded ad. The panel holds the callback and answers it; this provider keeps
 * no state of its own.
 */
#include "toolkit/ads/fake_ads_provider.h"

#include "engine/content/reflect.h"
#include "engine/scene/scene_object.h"

namespace toolkit {

namespace {

bool Free(const engine::Ref<UIFakeVideoAd>& panel) {
  return panel && !panel->showing();
}

// Does not repeat the Free test: a busy panel answers Failed from its own Show. Only an unset
// panel has to be answered here.
void Open(const engine::Ref<UIFakeVideoAd>& panel, AdCallback callback) {
  if (UIFakeVideoAd* p = panel.Get()) {
    p->Show(std::move(callback));
  } else if (callback) {
    callback(AdResult::Failed);
  }
}

}  // namespace

bool FakeAdsProvider::InterstitialReady() {
  return Free(fakeVideoAdObj);
}
void FakeAdsProvider::ShowInterstitialAd(AdCallback callback) {
  Open(fakeVideoAdObj, std::move(callback));
}
bool FakeAdsProvider::RewardedReady() {
  return Free(fakeRewardedVideoAdObj);
}
void FakeAdsProvider::ShowRewardedAd(AdCallback callback) {
  Open(fakeRewardedVideoAdObj, std::move(callback));
}

// Depends only on the reference being set, so a banner already on screen still counts as ready.
bool FakeAdsProvider::BannerReady() {
  return static_cast<bool>(bannerObj);
}
void FakeAdsProvider::ShowBanner() {
  if (engine::SceneObject* banner = bannerObj.Get())
    banner->SetActive(true);
}
void FakeAdsProvider::HideBanner() {
  if (engine::SceneObject* banner = bannerObj.Get())
    banner->SetActive(false);
}

void FakeAdsProvider::Reflect(engine::Visitor& v) {
  v("fakeVideoAdObj", fakeVideoAdObj);
  v("fakeRewardedVideoAdObj", fakeRewardedVideoAdObj);
  v("bannerObj", bannerObj);
}

}  // namespace toolkit
