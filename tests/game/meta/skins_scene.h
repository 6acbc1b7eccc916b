#pragma once
// The application over a small run world with skins of the test's own: player skins
// "a", "b", ... and pickup sets "s0", "s1", ... at the prices given (the first of each list
// is the default), an A/B feature list the test switches (the player-skin shop and the
// pickup skins on), and the saved coins at hand.

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "game/meta/pickups_skin_def.h"
#include "game/meta/player_skin_def.h"
#include "game/save/saved_data_tu.h"
#include "services/ab_features.h"
#include "services/ab_features_controller.h"
#include "support/record_entry.h"
#include "support/run_scene.h"
#include "toolkit/ab_features_def.h"

namespace game::testing {

struct SkinsScene {
  explicit SkinsScene(std::vector<std::int64_t> skinPrices = {0, 0, 500, 1000, 2000},
                      std::vector<std::int64_t> setPrices = {0, 800})
      : scene(w, true) {
    w.Progression().initialSection = w.MakeSection("initial", 0);
    for (int i = 0; i < 3; ++i)
      w.AddSection("s" + std::to_string(i), 1);
    w.Progression().levels = {RunWorld::Level(1, 3, {{1, 1}})};

    engine::SceneObject* services = w.engine.CreateObject("Services");
    services->SetActive(false);
    features = services->AddComponent<ABFeaturesController>();
    features->def = featureList.Ref();
    services->SetActive(true);
    SetFeature(ABFeatures::Shop_Player_Skins, true);
    SetFeature(ABFeatures::Pickups_Skins, true);

    scene.meta.value->playerSkins.clear();
    for (std::size_t i = 0; i < skinPrices.size(); ++i) {
      auto& skin = skins.emplace_back("skins/" + std::string(1, static_cast<char>('a' + i)));
      skin.value->purchaseCost = skinPrices[i];
      skin.value->prefab = w.skin.value->prefab;
      scene.meta.value->playerSkins.push_back(skin.Ref());
    }
    for (std::size_t i = 0; i < setPrices.size(); ++i) {
      auto& set = sets.emplace_back("skins/pickups/s" + std::to_string(i));
      set.value->purchaseCost = setPrices[i];
      set.value->unlockLevel = static_cast<std::int64_t>(i) * 3;
      set.value->prefabGood = w.engine.CreateTemplateObject("Good" + std::to_string(i));
      set.value->prefabBad = w.engine.CreateTemplateObject("Bad" + std::to_string(i));
      scene.meta.value->pickupsSkins.push_back(set.Ref());
    }
    scene.meta.value->gachaDef.gachaCostPerRarity = {{PlayerSkinRarity::COMMON, 300}};
  }

  // The first frame's quit applies the saved skins and prepares the level.
  void Start() {
    w.engine.RunFrame();
    scene.RunUntilReady();
  }
  void SetFeature(std::string_view id, bool on) {
    for (toolkit::ABFeature& f : featureList.value->features) {
      if (f.id == id) {
        f.defaultOn = on;
        features->ClearCache();
        return;
      }
    }
    featureList.value->features.push_back(toolkit::ABFeature{std::string(id), on, {}});
    features->ClearCache();
  }
  void SetCoins(std::int64_t coins) {
    scene.saved->SavedData().inventory.SetCount(SavedDataTUType::CURRENCY(), coins);
  }
  std::int64_t Coins() {
    return scene.saved->SavedData().inventory.GetCount(SavedDataTUType::CURRENCY());
  }
  SavedData& Saved() { return scene.saved->SavedData(); }
  engine::AssetRef<PlayerSkinDef> Skin(std::size_t i) const { return skins[i].Ref(); }
  engine::AssetRef<PickupsSkinDef> Set(std::size_t i) const { return sets[i].Ref(); }
  PlayerSkinController& Players() { return scene.app->GetPlayerSkinController(); }
  PickupsSkinsController& Pickups() { return scene.app->GetPickupsSkinsController(); }
  // Counts the saves from now on.
  int& CountSaves() {
    scene.saved->onStoredPlayerDataUpdated.Add([this] { ++saves; });
    return saves;
  }

  RunWorld w;
  RecordEntry<toolkit::ABFeaturesDef> featureList{"tuning/ab_features"};
  // Before the scene: the engine's shutdown still sees the definitions.
  std::deque<RecordEntry<PlayerSkinDef>> skins;
  std::deque<RecordEntry<PickupsSkinDef>> sets;
  RunScene scene;
  ABFeaturesController* features = nullptr;
  int saves = 0;
};

}  // namespace game::testing
