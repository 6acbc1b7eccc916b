/*
 * Resolves a feature key to on or off from the authored list and the player's cohort. IsActive
 * finds the instance and asks through the cache, IsFeatureActive fills that cache, and Compute
 * does the lookup. A cached answer outlives later changes of cohort or def until the cache is
 * cleared.
 */
#include "services/ab_features_controller.h"

#include "engine/engine.h"

namespace game {

bool ABFeaturesController::IsFeatureActive(std::string_view id, bool useCache) {
  // Neither reads nor refreshes the cache, so a later cached call can still return an older
  // answer.
  if (!useCache)
    return Compute(id);
  const std::string key(id);
  if (auto it = features_.find(key); it != features_.end())
    return it->second;
  const bool state = Compute(id);
  features_.emplace(key, state);
  return state;
}

bool ABFeaturesController::Compute(std::string_view id) {
  if (!def)
    return false;
  for (const toolkit::ABFeature& feature : def->features) {
    if (feature.id != id)
      continue;
    bool state = feature.defaultOn;
    // Without overrides the cohort cannot matter, so the provider is not asked.
    if (feature.modifierCohort.empty())
      return state;
    std::string cohort;
    if (toolkit::IABCohortProvider* provider = cohortProvider.Get()) {
      cohort = provider->GetPlayerCohort();
    } else if (!warnedNoProvider_) {
      warnedNoProvider_ = true;
      engine().log().Warning(
          "ABFeaturesController has no cohortProvider: every player counts as in no cohort", this);
    }
    for (const toolkit::ABCohortDef& modifier : feature.modifierCohort) {
      if (modifier.cohort == cohort) {
        // With overrides A: off, then A: on, cohort A gets off.
        state = modifier.onModifier;
        break;
      }
    }
    return state;
  }
  return false;
}

bool ABFeaturesController::IsActive(engine::Engine& engine, std::string_view id) {
  ABFeaturesController* controller = Instance(engine);
  return controller != nullptr && controller->IsFeatureActive(id, true);
}

void ABFeaturesController::Reflect(engine::Visitor& v) {
  v("cohortProvider", cohortProvider);
  v("def", def);
}

}  // namespace game
