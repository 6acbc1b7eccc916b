#pragma once
// IAdsProvider: where the ads controller gets its ads from (a network, the fake video
// overlays of the desktop build, or nothing). A show request must answer its callback
// exactly once.

#include "engine/scene/component.h"
#include "toolkit/ads/ad_result.h"

namespace toolkit {

class IAdsProvider : public engine::Component {
 public:
  [[nodiscard]] virtual bool InterstitialReady() = 0;
  virtual void ShowInterstitialAd(AdCallback callback) = 0;
  [[nodiscard]] virtual bool RewardedReady() = 0;
  virtual void ShowRewardedAd(AdCallback callback) = 0;
  [[nodiscard]] virtual bool BannerReady() { return false; }
  virtual void ShowBanner() {}
  virtual void HideBanner() {}

 protected:
  IAdsProvider() = default;
  IAdsProvider(const IAdsProvider& other) = default;
};

}  // namespace toolkit
