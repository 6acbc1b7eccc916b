// A chest-room visit through the shipped screens, by taps as a player makes them: three
// keys open the room after a win, each chest spends one key, the "more attempts" video
// buys three more once per visit, a first won skin comes on the last key and its popup
// leads out, and leaving returns to the menu (the shipped skins are the room's prizes). The saved
// record is read again from its file after each step.

#include <string>

#include "game/save/saved_data_controller.h"
#include "host/screens/shipped_screens_fixture.h"
#include "ui/ui_chest_room_popup.h"

namespace {

using game::testing::ShippedScreens;

constexpr const char* kRoom = "ChestRoom/ChestRoom";

struct Visit {
  // Every player skin owned: no skin left for the room to tease.
  void OwnEverySkin() {
    game::PlayerSkinController& skins = f.app->GetPlayerSkinController();
    for (const auto& skin : skins.GetDefList())
      skins.SetUnlocked(skin);
  }
  // Wins a level with `keys` keys held and goes through the victory and the level reward.
  void WinInto(int keys) {
    f.app->GainChestRoomKey(keys, nullptr);
    f.StartRun();
    f.Win(40, 2);
    f.Tap("Victory/NoThanks");
    f.Seconds(1);
    f.ContinuePastLevelReward();
    f.RunUntil([&] { return f.Top() == "ChestRoom"; }, 60);
  }
  game::UIChestRoomPopup& Room() { return f.Get<game::UIChestRoomPopup>(kRoom); }
  void TapChest(std::size_t index) {
    engine::SceneObject& button = Room().slots().at(index)->button->object();
    f.Frames(20);
    glm::vec3 corners[4];
    button.GetComponent<engine::ui::RectTransform>()->GetOutputCorners(corners);
    const glm::vec2 centre = (glm::vec2(corners[0]) + glm::vec2(corners[2])) * 0.5f;
    f.engine.input().InjectTouch(engine::TouchPhase::Began, centre);
    f.engine.RunFrame();
    f.engine.input().InjectTouch(engine::TouchPhase::Ended, centre);
    f.engine.RunFrame();
    f.Idle();
  }
  // The record as the next launch reads it.
  game::SavedData Reread() {
    auto* reader = f.engine.CreateObject("Reread")->AddComponent<game::SavedDataController>();
    game::SavedData copy = reader->SavedData();
    f.engine.DestroyNow(&reader->object());
    return copy;
  }
  std::int64_t Coins(const game::SavedData& d) {
    return d.inventory.GetCount(game::SavedDataTUType::CURRENCY());
  }

  ShippedScreens f;
};

TEST(ChestRoomVisit, AFirstVisitGivesCoinsThenTheTeasedSkinOnTheLastKeyAndLeadsToTheShop) {
  Visit v;
  const auto locked = v.f.app->GetGachaPool(game::PlayerSkinRarity::COMMON);
  ASSERT_GE(locked.size(), 2u);
  const std::string teased = game::PlayerSkinController::NameOf(locked[0]);
  const std::string next = game::PlayerSkinController::NameOf(locked[1]);
  v.WinInto(3);
  ASSERT_EQ(v.f.Top(), "ChestRoom");
  game::UIChestRoomPopup& room = v.Room();
  EXPECT_EQ(v.Reread().chestRoomLevel, 0);
  EXPECT_EQ(room.slots().size(), 9u);
  ASSERT_TRUE(v.f.Visible(std::string(kRoom) + "/Panel/Teaser"));
  EXPECT_EQ(game::PlayerSkinController::NameOf(room.bestReward()), teased);

  std::int64_t coins = v.Coins(v.Reread());
  for (std::size_t chest : {0u, 4u}) {
    v.TapChest(chest);
    const game::SavedData saved = v.Reread();
    EXPECT_GT(v.Coins(saved), coins) << "chest " << chest;
    coins = v.Coins(saved);
    EXPECT_FALSE(v.f.app->GetPlayerSkinController().IsUnlocked(teased));
  }
  EXPECT_EQ(v.Reread().chestRoomKeyCount, 1);
  v.TapChest(8);  // the last key: the skin
  v.TapChest(7);  // during the short wait for its popup: nothing
  game::SavedData saved = v.Reread();
  EXPECT_EQ(saved.chestRoomKeyCount, 0);
  EXPECT_EQ(v.Coins(saved), coins);
  EXPECT_FALSE(room.slots()[7]->IsRevealed());
  v.f.RunUntil([&] { return v.f.Top() == "NewSkin"; }, 120);
  ASSERT_EQ(v.f.Top(), "NewSkin");
  saved = v.Reread();
  EXPECT_FALSE(saved.firstOpen);
  EXPECT_TRUE(saved.autoOpenShop);
  EXPECT_TRUE(v.f.app->GetPlayerSkinController().IsUnlocked(teased));
  EXPECT_FALSE(v.f.app->GetPlayerSkinController().IsUnlocked(next));
  EXPECT_FALSE(v.f.Visible("ChestRoom/NewSkin/Panel/No"));  // the only way is on

  // Back in the menu, the shop opens by itself on the won skin, once.
  v.f.Tap("ChestRoom/NewSkin/Panel/Yes");
  v.f.RunUntil([&] { return v.f.Top() == "Shop"; }, 120);
  EXPECT_EQ(v.f.Top(), "Shop");
  EXPECT_EQ(v.f.core->CurrentLevelIdx(), 1);
  EXPECT_FALSE(v.Reread().autoOpenShop);
}

TEST(ChestRoomVisit, TheVideoBuysThreeMoreKeysOncePerVisitThenTheRoomIsLeft) {
  Visit v;
  v.OwnEverySkin();
  v.WinInto(3);
  ASSERT_EQ(v.f.Top(), "ChestRoom");
  EXPECT_FALSE(v.f.Visible(std::string(kRoom) + "/Panel/Teaser"));  // every skin is owned
  for (std::size_t chest : {0u, 1u, 2u})
    v.TapChest(chest);
  EXPECT_EQ(v.Reread().chestRoomKeyCount, 0);
  const std::string final = std::string(kRoom) + "/Panel/Final";
  EXPECT_TRUE(v.f.Visible(final + "/MoreAttempts"));
  EXPECT_TRUE(v.f.Visible(final + "/Leave"));
  EXPECT_EQ(std::count(v.f.publishing->shownButtons.begin(), v.f.publishing->shownButtons.end(),
                       "chestroom_moreAttempts"),
            1);

  v.f.publishing->watchRewarded = false;  // a video left early: nothing, the buttons back
  v.f.Tap(final + "/MoreAttempts");
  EXPECT_EQ(v.Reread().chestRoomKeyCount, 0);
  EXPECT_TRUE(v.f.Visible(final + "/MoreAttempts"));

  v.f.publishing->watchRewarded = true;
  v.f.Tap(final + "/MoreAttempts");
  EXPECT_EQ(v.Reread().chestRoomKeyCount, 3);
  EXPECT_EQ(v.Room().attemptsLeft(), 3);
  EXPECT_FALSE(v.f.Visible(final));
  v.TapChest(0);  // opened already: nothing
  EXPECT_EQ(v.Reread().chestRoomKeyCount, 3);
  for (std::size_t chest : {3u, 4u, 5u})
    v.TapChest(chest);
  EXPECT_EQ(v.Reread().chestRoomKeyCount, 0);
  EXPECT_FALSE(v.f.Visible(final + "/MoreAttempts"));  // one video per visit
  v.TapChest(6);                                       // no key left: nothing
  EXPECT_FALSE(v.Room().slots()[6]->IsRevealed());

  v.f.Tap(final + "/Leave");
  v.f.Frames(30);
  EXPECT_EQ(v.f.Top(), "MainMenu");
  EXPECT_EQ(v.Reread().chestRoomLevel, 0);
}

// Keys have no upper bound: with more keys than chests the visit still ends once every
// chest is open, and the keys left wait for the next visit.
TEST(ChestRoomVisit, MoreKeysThanChestsStillEndsTheVisit) {
  Visit v;
  v.OwnEverySkin();
  v.WinInto(11);
  ASSERT_EQ(v.f.Top(), "ChestRoom");
  for (std::size_t chest = 0; chest < 9; ++chest)
    v.TapChest(chest);
  EXPECT_EQ(v.Reread().chestRoomKeyCount, 2);
  const std::string final = std::string(kRoom) + "/Panel/Final";
  EXPECT_TRUE(v.f.Visible(final + "/Leave"));
  EXPECT_FALSE(v.f.Visible(final + "/MoreAttempts"));  // no chest left to buy keys for
  v.f.Tap(final + "/Leave");
  v.f.Frames(30);
  EXPECT_EQ(v.f.Top(), "MainMenu");
}

}  // namespace
