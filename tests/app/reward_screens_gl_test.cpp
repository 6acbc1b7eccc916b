// The screens that follow a win, in a real window over the shipped main scene: the chest
// room halfway through a visit and the level-reward popup with its item set reached. The
// tests check what each shows and that every text fits its box.
//
// With FS_WIDGET_SCREENSHOTS=DIR set, they also write DIR/chest-room.png,
// DIR/chest-room-skin.png and DIR/level-reward.png.

#include <string>

#include <gtest/gtest.h>

#include "app/main_scene_window.h"
#include "game/meta/chest_room_controller.h"
#include "game/save/saved_data_tu.h"
#include "game/shell/app_controller.h"
#include "game/shell/core_controller.h"
#include "toolkit/menus/ui_menus_controller.h"
#include "ui/ui_chest_room_popup.h"
#include "ui/ui_level_rewards_popup.h"

namespace {

class RewardScreensTest : public fs_test::MainSceneWindowTest {
 protected:
  void SetUp() override {
    data.preferences->SetString("ABCohort", "Control");
    data.preferences->SetInt("publishing_consent", 1);  // the privacy question is answered
    StartMainScene();
    if (IsSkipped() || HasFatalFailure())
      return;
    auto* menus = engine.FindObjectOfType<toolkit::UIMenusController>();
    ASSERT_NE(menus, nullptr);
    root = &menus->object();
  }
  void TapAt(const engine::ui::RectTransform& rect) {
    glm::vec3 corners[4];
    rect.GetOutputCorners(corners);
    const glm::vec2 at = (glm::vec2(corners[0]) + glm::vec2(corners[2])) * 0.5f;
    engine.input().InjectTouch(engine::TouchPhase::Began, at);
    Frames(1);
    engine.input().InjectTouch(engine::TouchPhase::Ended, at);
    Frames(1);
    engine.input().InjectTouch(engine::TouchPhase::None, at);
    Frames(1);
  }
  void TapChest(game::UIChestRoomPopup& room, std::size_t index) {
    TapAt(*room.slots().at(index)->button->GetComponent<engine::ui::RectTransform>());
  }
};

TEST_F(RewardScreensTest, TheChestRoomHalfwayThroughAVisit) {
  app->GainChestRoomKey(3, nullptr);
  auto& room = Get<game::UIChestRoomPopup>("ChestRoom/ChestRoom");
  room.Show([] {});
  Seconds(0.6);
  ASSERT_EQ(room.slots().size(), 9u);
  TapChest(room, 1);
  Seconds(0.4);
  TapChest(room, 5);
  Seconds(1.0);
  EXPECT_EQ(room.attemptsLeft(), 1);
  EXPECT_EQ(app->GetChestRoomKeyCount(), 1);
  EXPECT_TRUE(room.slots()[1]->IsRevealed());
  EXPECT_TRUE(room.slots()[5]->IsRevealed());
  EXPECT_FALSE(room.slots()[0]->IsRevealed());
  EXPECT_TRUE(Find("ChestRoom/ChestRoom/Panel/Hint").activeInHierarchy());
  EXPECT_FALSE(Find("ChestRoom/ChestRoom/Panel/Final").activeInHierarchy());
  ExpectEveryShownTextFits("chest room");
  EXPECT_EQ(MissingGlyphWarnings(), 0);
  Screenshot("chest-room");
}

TEST_F(RewardScreensTest, TheLevelRewardPopupWithItsItemSetReached) {
  // Three levels won: the first item set earned by level is reached.
  app->savedDataController->SavedData().inventory.SetCount(game::SavedDataTUType::LEVEL_IDX(), 3);
  const game::PickupLevelRewardData data = app->GetPickupLevelRewardsController().GetNextUnlock();
  ASSERT_TRUE(data.levelLockedElem);
  auto& popup = Get<game::UILevelRewardsPopup>("LevelRewards");
  bool unlocked = false;
  popup.Show([] {},
             {data.levelLockedElem->thumbnail, data.levelLockedElem->prefabGood.Get(),
              data.unlockRatio, data.previousUnlockRatio},
             [&] { return unlocked = true; }, [] {});
  Seconds(1.6);
  EXPECT_TRUE(Find("LevelRewards/Panel/Equip").activeInHierarchy());
  EXPECT_EQ(popup.unlockCounter->targetValue, 100);
  ExpectEveryShownTextFits("level reward");
  EXPECT_EQ(MissingGlyphWarnings(), 0);
  Screenshot("level-reward");
  EXPECT_FALSE(unlocked);
}

// A first visit with one key: its chest gives the teased skin, announced in a popup.
TEST_F(RewardScreensTest, AWonSkinIsAnnounced) {
  app->GainChestRoomKey(1, nullptr);
  auto& room = Get<game::UIChestRoomPopup>("ChestRoom/ChestRoom");
  room.Show([] {});
  Seconds(0.6);
  const engine::AssetRef<game::PlayerSkinDef> teased = room.bestReward();
  ASSERT_TRUE(teased);
  TapChest(room, 4);
  Seconds(1.2);
  EXPECT_TRUE(Find("ChestRoom/NewSkin").activeInHierarchy());
  EXPECT_TRUE(app->GetPlayerSkinController().IsUnlocked(teased));
  ExpectEveryShownTextFits("won skin");
  EXPECT_EQ(MissingGlyphWarnings(), 0);
  Screenshot("chest-room-skin");
}

}  // namespace
