/*
 * Asks the A/B controller once, at creation, and deactivates the owning object when the answer is
 * no; a scene without a controller counts as no.
 */
#include "services/ab_feature_disabler.h"

#include "engine/scene/scene_object.h"
#include "services/ab_features_controller.h"

namespace game {

void ABFeatureDisabler::Reflect(engine::Visitor& v) {
  v("enableWithFeature", enableWithFeature);
}

void ABFeatureDisabler::OnCreated() {
  if (!ABFeaturesController::IsActive(engine(), enableWithFeature))
    object().SetActive(false);
}

}  // namespace game
