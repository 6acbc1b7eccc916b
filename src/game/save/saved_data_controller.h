#pragma once
// The game's player-record controller: the one SavedData of the player.

#include <functional>
#include <string_view>

#include "game/save/saved_data.h"
#include "toolkit/saved_data_controller.h"

namespace game {

class SavedDataController final : public toolkit::SavedDataController<game::SavedData> {
 public:
  // Answers whether an A/B feature is active (key, cache allowed). Until the feature
  // controller is wired, every feature counts as inactive, as a key missing from the
  // authored feature list does.
  using FeatureQuery = std::function<bool(std::string_view key, bool useCache)>;
  void SetFeatureQuery(FeatureQuery query) { featureQuery_ = std::move(query); }

 protected:
  // A fresh record's sound setting follows the "Sounds_On" feature.
  void FillInitialData(game::SavedData& initialData) override {
    initialData.soundEnabled = featureQuery_ && featureQuery_("Sounds_On", true);
  }

 private:
  FeatureQuery featureQuery_;
};

}  // namespace game
