/*
 * Ties the service components and the version record to the names that content uses for them,
 * through one function that fills the engine's component registry and the asset database.
 */
#include "services/register_services_types.h"

#include "engine/content/asset_database.h"
#include "engine/content/component_registry.h"
#include "engine/engine.h"
#include "services/ab_feature_disabler.h"
#include "services/ab_features_controller.h"
#include "services/consent_popup.h"
#include "services/local_analytics_service.h"
#include "services/local_publishing_service.h"
#include "services/material_ab_test.h"
#include "services/version_data.h"

namespace game {

void RegisterServicesTypes(engine::Engine& engine, engine::AssetDatabase& assets) {
  engine::ComponentRegistry& components = engine.registry();
  // Content refers to the type by this string, so it has to stay the same even if the class is
  // renamed.
  components.Register<LocalPublishingService>("LocalPublishingService");
  components.Register<ConsentPopup>("ConsentPopup");
  components.Register<LocalAnalyticsService>("LocalAnalyticsService");
  components.Register<ABFeaturesController>("ABFeaturesController");
  components.Register<ABFeatureDisabler>("ABFeatureDisabler");
  components.Register<MaterialABTest>("MaterialABTest");
  // A record rather than a component, so it goes to the asset database.
  assets.RegisterRecord<VersionData>("VersionData");
}

}  // namespace game
