#pragma once
// AdsController: the screens' entry to ads through an editor-set provider. A request that
// cannot be served (no provider, provider not ready) is logged and answered Failed at
// once, so a caller always gets exactly one answer.

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "toolkit/ads/ad_result.h"
#include "toolkit/ads/ads_provider.h"

namespace toolkit {

class AdsController final : public engine::Component {
 public:
  engine::Ref<IAdsProvider> provider;

  // An interstitial.
  void ShowVideoAd(AdCallback callback);
  void ShowRewardedAd(AdCallback callback);
  [[nodiscard]] bool RewardedVideoReady();
  [[nodiscard]] bool BannerReady();
  void ShowBanner();
  void HideBanner();

  void Reflect(engine::Visitor& v) override;

 private:
  // The shared path of both video kinds: log the request, check the provider, then hand
  // the callback over or answer Failed.
  void Show(const char* request, bool (IAdsProvider::*ready)(), const char* notReadyMessage,
            void (IAdsProvider::*show)(AdCallback), AdCallback callback);
};

}  // namespace toolkit
