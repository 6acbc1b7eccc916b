#include "services/register_services_types.h"

#include "engine/asset_database.h"
#include "engine/component_registry.h"
#include "services/analytics_controller.h"
#include "services/consent_popup.h"
#include "services/local_analytics_service.h"
#include "services/performance_manager.h"
#include "services/version_data.h"
#include "toolkit/ads/ads_controller.h"
#include "toolkit/ads/fake_ads_provider.h"
#include "toolkit/ads/placeholder_ads_provider.h"
#include "toolkit/ads/ui_fake_video_ad.h"

namespace game {

void RegisterServicesTypes(engine::ComponentRegistry& components, engine::AssetDatabase& assets) {
  // The toolkit's ad layer.
  components.Register<toolkit::AdsController>("AdsController");
  components.Register<toolkit::FakeAdsProvider>("FakeAdsProvider");
  components.Register<toolkit::PlaceholderAdsProvider>("PlaceholderAdsProvider");
  components.Register<toolkit::UIFakeVideoAd>("UIFakeVideoAd");
  // The local publishing service's consent popup (the service itself is registered with
  // the checkpoints that report to it).
  components.Register<ConsentPopup>("ConsentPopup");
  // Analytics, quality and the version record.
  components.Register<LocalAnalyticsService>("LocalAnalyticsService");
  components.Register<AnalyticsController>("AnalyticsController");
  components.Register<PerformanceManager>("PerformanceManager");
  assets.RegisterRecord<VersionData>("VersionData");
}

}  // namespace game
