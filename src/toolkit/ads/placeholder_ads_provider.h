#pragma once
// PlaceholderAdsProvider: the provider of a build without ads. Never ready; a show
// request is answered Failed at once.

#include "toolkit/ads/ads_provider.h"

namespace toolkit {

class PlaceholderAdsProvider final : public IAdsProvider {
 public:
  [[nodiscard]] bool InterstitialReady() override { return false; }
  void ShowInterstitialAd(AdCallback callback) override { Fail(callback); }
  [[nodiscard]] bool RewardedReady() override { return false; }
  void ShowRewardedAd(AdCallback callback) override { Fail(callback); }

  void Reflect(engine::Visitor& /*v*/) override {}

 private:
  static void Fail(const AdCallback& callback) {
    if (callback)
      callback(AdResult::Failed);
  }
};

}  // namespace toolkit
