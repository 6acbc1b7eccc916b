#pragma once
// ABFeaturesController: answers whether an A/B feature is active for this player, from the
// authored feature list and the player's cohort. Answers are cached per key until
// ClearCache (the data reset calls it). The single instance is created by the scene before
// anything asks a feature.

#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/content/asset_ref.h"
#include "engine/scene/ref.h"
#include "services/feature_query.h"
#include "toolkit/ab_cohort_provider.h"
#include "toolkit/ab_features_def.h"
#include "toolkit/unique_instance.h"

namespace game {

class ABFeaturesController final : public toolkit::UniqueInstance<ABFeaturesController>,
                                   public IFeatureQuery {
 public:
  engine::Ref<toolkit::IABCohortProvider> cohortProvider;
  engine::AssetRef<toolkit::ABFeaturesDef> def;

  // The first authored feature with this exact key: its default state, overridden by the
  // first override naming the player's cohort. Missing keys are inactive.
  bool IsFeatureActive(std::string_view id, bool useCache = true) override;
  void ClearCache() { features_.clear(); }

  // The registered controller's answer (cache allowed); false without a controller.
  static bool IsActive(engine::Engine& engine, std::string_view id);

  void Reflect(engine::Visitor& v) override;

 private:
  bool Compute(std::string_view id);

  std::unordered_map<std::string, bool> features_;
  bool warnedNoProvider_ = false;
};

}  // namespace game
