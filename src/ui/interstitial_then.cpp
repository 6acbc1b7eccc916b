/*
 * Runs a continuation once the publishing service reports the interstitial over, whether or not an
 * ad was shown, and tolerates an empty continuation.
 */
#include "ui/interstitial_then.h"

#include "services/publishing_service.h"

namespace game {

void ShowInterstitialThen(engine::Engine& engine, std::function<void()> next) {
  IPublishingService* publishing = IPublishingService::Find(engine);
  if (publishing == nullptr) {
    if (next)
      next();
    return;
  }
  publishing->ShowInterstitial(
      [next = std::move(next)](bool /*shown*/) {
        if (next)
          next();
      },
      false);
}

}  // namespace game
