#pragma once
// FakeAdsProvider: ads of the desktop and test builds, shown by two UIFakeVideoAd panels
// (an interstitial and a rewarded one) and, optionally, a banner placeholder object that
// is shown and hidden. A kind is ready when its panel (or banner) is set and free.

#include "engine/scene/ref.h"
#include "toolkit/ads/ads_provider.h"
#include "toolkit/ads/ui_fake_video_ad.h"

namespace toolkit {

class FakeAdsProvider final : public IAdsProvider {
 public:
  engine::Ref<UIFakeVideoAd> fakeVideoAdObj;
  engine::Ref<UIFakeVideoAd> fakeRewardedVideoAdObj;
  engine::Ref<engine::SceneObject> bannerObj;

  [[nodiscard]] bool InterstitialReady() override;
  void ShowInterstitialAd(AdCallback callback) override;
  [[nodiscard]] bool RewardedReady() override;
  void ShowRewardedAd(AdCallback callback) override;
  [[nodiscard]] bool BannerReady() override;
  void ShowBanner() override;
  void HideBanner() override;

  void Reflect(engine::Visitor& v) override;
};

}  // namespace toolkit
