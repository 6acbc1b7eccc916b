// The level rewards over pickup skins: the gauge toward the next item set, its unlock, and
// the sets passed without being collected, granted on the return to the menu.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "game/meta/pickup_level_rewards.h"
#include "game/save/saved_data_tu.h"
#include "skins_scene.h"

namespace {

using game::testing::SkinsScene;

// Sets "s0", "s1", ... unlocking at the given levels (all priced, so none is owned at
// the start but the first, the default).
struct RewardsScene : SkinsScene {
  explicit RewardsScene(const std::vector<std::int64_t>& unlockLevels)
      : SkinsScene({0}, std::vector<std::int64_t>(unlockLevels.size(), 900)) {
    for (std::size_t i = 0; i < unlockLevels.size(); ++i)
      sets[i].value->unlockLevel = unlockLevels[i];
    Start();
  }
  void SetPlayerLevel(std::int64_t level) {
    Saved().inventory.SetCount(game::SavedDataTUType::LEVEL_IDX(), level);
  }
  game::PickupLevelRewardsController& Rewards() {
    return scene.app->GetPickupLevelRewardsController();
  }
  std::string NextName() {
    return game::PickupsSkinsController::NameOf(Rewards().GetNextUnlock().levelLockedElem);
  }
};

TEST(LevelRewards, TheGaugeRunsFromTheLastUnlockLevelPassedToTheNextItems) {
  struct Case {
    std::vector<std::int64_t> levels;
    std::int64_t player;
    std::string next;  // empty: none
    float ratio, previous;
  };
  const std::vector<Case> cases = {
      {{0, 3, 6}, 4, "s2", 1.0f / 3, 0}, {{0, 3, 6}, 6, "s2", 1, 2.0f / 3},
      {{5}, 2, "s0", 0.4f, 0.2f},        {{0, 3, 6}, 7, "", 0, 0},  // every level passed: no popup
      {{0, 4, 4}, 2, "s1", 0.5f, 0.25f},  // two at one level: the first listed
      {{0, 3}, 0, "s0", 1, 0},            // reached at level 0 from 0: full, not a division by 0
  };
  for (const Case& c : cases) {
    RewardsScene s(c.levels);
    s.SetPlayerLevel(c.player);
    const game::PickupLevelRewardData data = s.Rewards().GetNextUnlock();
    const std::string what = "player level " + std::to_string(c.player);
    EXPECT_EQ(s.NextName(), c.next) << what;
    EXPECT_FLOAT_EQ(data.unlockRatio, c.ratio) << what;
    EXPECT_FLOAT_EQ(data.previousUnlockRatio, c.previous) << what;
  }
}

TEST(LevelRewards, AReachedSetIsUnlockedOnceAndAnOwnedOneIsLeftAlone) {
  RewardsScene s({0, 3, 6});
  s.SetPlayerLevel(5);
  EXPECT_FALSE(s.Rewards().TryApplyUnlock(s.Rewards().GetNextUnlock()));  // not reached yet
  EXPECT_FALSE(s.Pickups().IsUnlocked(s.Set(2)));
  s.SetPlayerLevel(6);
  const game::PickupLevelRewardData data = s.Rewards().GetNextUnlock();
  EXPECT_TRUE(s.Rewards().TryApplyUnlock(data));
  EXPECT_TRUE(s.Pickups().IsUnlocked(s.Set(2)));
  EXPECT_TRUE(s.Pickups().IsNewSkin(s.Set(2)));
  EXPECT_FALSE(s.Rewards().TryApplyUnlock(data));  // already owned
}

TEST(LevelRewards, SetsPassedWithoutBeingCollectedAreGrantedOnTheReturnToTheMenu) {
  RewardsScene s({0, 4, 4, 9});
  s.SetPlayerLevel(4);
  EXPECT_EQ(s.NextName(), "s1");
  s.scene.app->Quit();  // 4 is not passed yet: nothing
  EXPECT_FALSE(s.Pickups().IsUnlocked(s.Set(1)));
  EXPECT_FALSE(s.Pickups().IsUnlocked(s.Set(2)));

  s.SetPlayerLevel(5);  // the next win: both sets of level 4 are behind
  s.scene.app->Quit();
  EXPECT_TRUE(s.Pickups().IsUnlocked(s.Set(1)));
  EXPECT_TRUE(s.Pickups().IsUnlocked(s.Set(2)));
  EXPECT_FALSE(s.Pickups().IsUnlocked(s.Set(3)));
}

TEST(LevelRewards, WithPickupSkinsOffNothingIsOfferedNorGranted) {
  RewardsScene s({0, 3});
  s.SetFeature(game::ABFeatures::Pickups_Skins, false);
  s.SetPlayerLevel(8);
  EXPECT_FALSE(s.Rewards().GetNextUnlock().levelLockedElem);
  s.scene.app->Quit();
  EXPECT_FALSE(s.Pickups().IsUnlocked(s.Set(1)));
}

}  // namespace
