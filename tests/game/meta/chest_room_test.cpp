// The chest room's rules over a small run world: where keys lie level after level, the
// saved key count and its events, and one chest's draw.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "game/meta/chest_room_controller.h"
#include "game/runner/chest_room_key.h"
#include "game/save/saved_data_tu.h"
#include "skins_scene.h"
#include "support/record_entry.h"

namespace {

using game::ChestRoomController;
using game::ChestRoomKey;
using game::testing::RecordEntry;
using game::testing::SkinsScene;

// A run world whose sections each hold a key spot, with the shipped placement tuning.
struct ChestRoomScene : SkinsScene {
  ChestRoomScene() {
    for (const auto& section : w.Progression().sections)
      w.engine.CreateTemplateObject("KeySpot", &section->object())->AddComponent<ChestRoomKey>();
    key = w.engine.CreateTemplateObject("Key");
    key->transform().SetLocalPosition({0, 0.9f, 0});
    w.Core().keyPrefab = key;
    prize.value->currencies = 300;
    room.value->rewardUnlocksAfterRV.currencyRewardUnlocks = {{prize.Ref(), 1}};
    scene.meta.value->chestRoomDef = room.Ref();
    SetFeature(game::ABFeatures::CHEST_ROOM, true);
    rules = scene.core->object().AddComponent<ChestRoomController>();
    scene.core->chestRoomController = rules;
    rules->Init(scene.app, room.Ref());
    Start();
  }
  // Prepares level `levelIdx` as the player's next level.
  void Play(std::int64_t levelIdx) {
    Saved().inventory.SetCount(game::SavedDataTUType::LEVEL_IDX(), levelIdx);
    scene.Prepare(levelIdx);
  }

  RecordEntry<game::CurrencyReward> prize{"rewards/coins"};
  RecordEntry<game::ChestRoomDef> room{"tuning/chest_room"};
  engine::SceneObject* key = nullptr;
  ChestRoomController* rules = nullptr;
};

// From a fresh record: none on level indices 0 and 1, one from index 2 on until it is
// picked up, then none on the next level, and none at all while three are held.
TEST(ChestRoomKeys, OneKeyLiesOnALevelTwoLevelsAfterTheLastOnePickedUp) {
  ChestRoomScene s;
  struct Step {
    std::int64_t level;
    bool keyPlaced;
    bool pickUp;
  };
  const std::vector<Step> steps = {
      {0, false, false}, {1, false, false}, {2, true, false},  {3, true, true},
      {4, false, false}, {5, true, true},   {6, false, false}, {7, true, true},
      {8, false, false}, {9, false, false},  // three keys held
  };
  int held = 0;
  for (const Step& step : steps) {
    s.Play(step.level);
    ChestRoomKey* spot = s.scene.core->keySpot();
    ASSERT_EQ(spot != nullptr, step.keyPlaced) << "level " << step.level;
    if (spot == nullptr)
      continue;
    // Every spot of the level's sections was a candidate.
    EXPECT_EQ(s.scene.core->allSpawnKey().size(),
              s.scene.dynamic->GetComponentsInChildren<ChestRoomKey>().size());
    ASSERT_EQ(spot->transform().childCount(), 1u);
    EXPECT_EQ(spot->transform().children()[0]->localPosition(), glm::vec3(0, 0.9f, 0));
    if (!step.pickUp)
      continue;
    spot->UseKey();
    ++held;
    EXPECT_EQ(s.scene.app->GetChestRoomKeyCount(), held);
    EXPECT_EQ(s.Saved().lastLevelKeyCollected, step.level);
  }
  EXPECT_TRUE(s.rules->HaveMaxNbrKey());
  EXPECT_TRUE(s.rules->ShouldDisplayChestRoom());
}

TEST(ChestRoomKeys, WithTheFeatureOffNoKeyLiesAndTheRoomNeverShows) {
  ChestRoomScene s;
  s.SetFeature(game::ABFeatures::CHEST_ROOM, false);
  s.scene.app->GainChestRoomKey(3, nullptr);
  for (std::int64_t level : {2, 3, 4}) {
    s.Play(level);
    EXPECT_EQ(s.scene.core->keySpot(), nullptr) << level;
    EXPECT_TRUE(s.scene.core->allSpawnKey().empty());
  }
  EXPECT_FALSE(s.rules->ShouldDisplayChestRoom());
  s.Saved().autoOpenShop = true;
  EXPECT_FALSE(s.rules->ShouldAutoOpenShop());
}

TEST(ChestRoomKeys, PayingAndGainingKeysSaveAndAnnounceEachChange) {
  ChestRoomScene s;
  game::AppController& app = *s.scene.app;
  int changes = 0;
  engine::Transform* flownFrom = nullptr;
  app.onChestRoomKeyCountChanged.Add([&] { ++changes; });
  app.OnGainedChestRoomKey.Add([&](engine::Transform* from) { flownFrom = from; });
  int& saves = s.CountSaves();

  EXPECT_TRUE(app.PayChestRoomKey(0));  // free: nothing happens
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(saves, 0);

  app.GainChestRoomKey(1, &s.key->transform());
  EXPECT_EQ(flownFrom, &s.key->transform());
  EXPECT_EQ(app.GetChestRoomKeyCount(), 1);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(saves, 1);

  EXPECT_FALSE(app.PayChestRoomKey(2));  // more than held: refused, nothing changes
  EXPECT_EQ(app.GetChestRoomKeyCount(), 1);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(saves, 1);

  EXPECT_TRUE(app.PayChestRoomKey(1));
  EXPECT_EQ(app.GetChestRoomKeyCount(), 0);
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(saves, 2);
}

// A skin won in the chest room may be worn at once, while the won run is still on screen:
// the character rebuilt at the finish meets the win zone again, and the level is won once.
TEST(ChestRoomKeys, ASkinWornAfterAWinDoesNotWinTheLevelAgain) {
  ChestRoomScene s;
  s.skins[2].value->prefab = s.w.BuildPlayerTemplate()->GetComponent<game::Player>();
  s.scene.app->Go();
  game::Player* runner = s.scene.core->CurrentPlayer();
  runner->WinAt(2, false);
  ASSERT_EQ(s.scene.app->GetPlayerLevel(), 1);
  s.Players().SetUnlocked(s.Skin(2));
  s.Players().SetCurrentValue(s.Skin(2));
  game::Player* rebuilt = s.scene.core->CurrentPlayer();
  ASSERT_NE(rebuilt, runner);
  rebuilt->WinAt(2, false);  // as the win zone it stands in reports it
  EXPECT_EQ(s.scene.app->GetPlayerLevel(), 1);
  EXPECT_EQ(s.scene.core->CurrentState(), &s.scene.core->GS_WON);
}

// A generator whose draws the test scripts: Next(lo, hi) answers the listed integers,
// NextDouble the listed fractions.
struct ScriptedRandom {
  std::vector<std::int32_t> ints;
  std::vector<double> doubles;
  std::size_t i = 0, d = 0;
  std::int32_t Next() { return ints.at(i++); }
  std::int32_t Next(std::int32_t, std::int32_t) { return ints.at(i++); }
  double NextDouble() { return doubles.at(d++); }
};

TEST(ChestRoomReward, APrizeIsDrawnByWeightAndTheBestRewardByItsChance) {
  RecordEntry<game::CurrencyReward> small{"rewards/small"}, large{"rewards/large"};
  small.value->currencies = 100;
  large.value->currencies = 1000;
  game::RewardsDef rewards;
  rewards.currencyRewardUnlocks = {{small.Ref(), 3}, {large.Ref(), 1}};
  rewards.winBestRewardRatio = 0.05f;
  struct Case {
    std::int32_t weightDraw;  // in 0 .. total weight
    double chance;
    int coins;
    bool best;
  };
  for (const Case& c :
       {Case{0, 0.5, 100, false}, Case{3, 0.9, 100, false}, Case{4, 0.2, 1000, false},
        Case{1, 0.04, 100, true}, Case{4, 0.05, 1000, true}}) {
    ScriptedRandom random{{c.weightDraw}, {c.chance}};
    const ChestRoomController::Reward reward = ChestRoomController::GetReward(rewards, random);
    ASSERT_TRUE(reward.currencyReward) << c.weightDraw;
    EXPECT_EQ(reward.currencyReward->currencies, c.coins) << c.weightDraw;
    EXPECT_EQ(reward.hasBestReward, c.best) << c.chance;
  }
}

TEST(ChestRoomReward, AnEmptyTableIsAContentErrorAndTheRoomIsNotOffered) {
  game::ChestRoomDef room;
  EXPECT_NE(room.Validate().find("currencyRewardUnlocks needs at least one coin prize"),
            std::string::npos);
  ScriptedRandom untouched;
  EXPECT_FALSE(ChestRoomController::GetReward(room.rewardUnlocksAfterRV, untouched).currencyReward);

  ChestRoomScene s;
  s.room.value->rewardUnlocksAfterRV.currencyRewardUnlocks.clear();
  s.scene.app->GainChestRoomKey(3, nullptr);
  EXPECT_FALSE(s.rules->ShouldDisplayChestRoom());
}

}  // namespace
