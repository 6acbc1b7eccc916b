// The skin controllers over the player's record: what is owned, worn and new, buying, the
// debug preview, and what the return to the menu applies.

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/meta/skins_scene.h"

namespace game {
namespace {

using testing::SkinsScene;

std::vector<std::string> Ids(const PlayerSkinsData& data) {
  std::vector<std::string> ids;
  for (const PlayerSkinData& entry : data.customizablesList)
    ids.push_back(entry.id);
  return ids;
}

TEST(SkinController, AFreshRecordWearsTheFirstSkinAndFreeSkinsAreOwnedWithoutARecord) {
  SkinsScene f;
  f.Start();
  PlayerSkinController& skins = f.Players();
  EXPECT_EQ(skins.GetCurrent().entry(), f.Skin(0).entry());
  EXPECT_EQ(f.Saved().playerSkins.currentId, "a");
  EXPECT_TRUE(skins.IsUnlocked(f.Skin(0)));
  EXPECT_FALSE(skins.IsNewSkin(f.Skin(0)));

  EXPECT_TRUE(skins.IsUnlocked(f.Skin(1)));  // free, never looked at
  EXPECT_FALSE(skins.IsNewSkin("b"));        // ...and not new
  EXPECT_FALSE(skins.IsUnlocked(f.Skin(2)));
  EXPECT_EQ(Ids(f.Saved().playerSkins), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(skins.GetUnlockedList().size(), 2u);
}

// Ids that name no skin (or a reference to nothing) answer false and leave no record.
TEST(SkinController, UnknownSkinsAreNeitherOwnedNorNewAndLeaveNoRecord) {
  SkinsScene f;
  f.Start();
  PlayerSkinController& skins = f.Players();
  const std::vector<std::string> before = Ids(f.Saved().playerSkins);
  for (const char* id : {"zz", "", "A"}) {
    SCOPED_TRACE(id);
    EXPECT_FALSE(skins.IsUnlocked(id));
    EXPECT_FALSE(skins.IsNewSkin(id));
  }
  EXPECT_FALSE(skins.IsUnlocked(PlayerSkinController::DefRef{}));
  EXPECT_FALSE(skins.IsNewSkin(PlayerSkinController::DefRef{}));
  EXPECT_FALSE(skins.CanPurchase(PlayerSkinController::DefRef{}));
  EXPECT_FALSE(skins.Purchase(PlayerSkinController::DefRef{}));
  EXPECT_EQ(Ids(f.Saved().playerSkins), before);
}

TEST(SkinController, BuyingWithTooFewCoinsChangesAndSavesNothing) {
  SkinsScene f;
  f.Start();
  PlayerSkinController& skins = f.Players();
  f.SetCoins(999);
  const std::size_t records = f.Saved().playerSkins.customizablesList.size();
  int purchased = 0, changed = 0;
  skins.onPurchased.Add([&](const PlayerSkinController::DefRef&) { ++purchased; });
  f.scene.app->onCurrenciesChanged.Add([&] { ++changed; });
  int& saves = f.CountSaves();

  EXPECT_FALSE(skins.CanPurchase(f.Skin(3)));
  EXPECT_FALSE(skins.Purchase(f.Skin(3)));  // 1000
  EXPECT_EQ(f.Coins(), 999);
  EXPECT_EQ(saves, 0);
  EXPECT_EQ(purchased, 0);
  EXPECT_EQ(changed, 0);
  EXPECT_EQ(f.Saved().playerSkins.customizablesList.size(), records);
}

// A second purchase of an owned skin takes nothing (a double tap on the buy button).
TEST(SkinController, BuyingPaysOnceUnlocksAsNewAndASecondPurchaseIsRefused) {
  SkinsScene f;
  f.Start();
  PlayerSkinController& skins = f.Players();
  f.SetCoins(1500);
  std::vector<std::string> purchased;
  skins.onPurchased.Add(
      [&](const PlayerSkinController::DefRef& def) { purchased.push_back(def.entry()->name); });
  int& saves = f.CountSaves();

  EXPECT_TRUE(skins.CanPurchase(f.Skin(3)));
  EXPECT_TRUE(skins.Purchase(f.Skin(3)));
  EXPECT_EQ(f.Coins(), 500);
  EXPECT_TRUE(skins.IsUnlocked("d"));
  EXPECT_TRUE(skins.IsNewSkin("d"));
  EXPECT_GE(saves, 1);
  EXPECT_EQ(skins.GetCurrent().entry(), f.Skin(0).entry());  // bought, not worn

  EXPECT_FALSE(skins.Purchase(f.Skin(3)));
  EXPECT_EQ(f.Coins(), 500);
  EXPECT_EQ(purchased, std::vector<std::string>{"d"});
  EXPECT_TRUE(skins.Purchase(f.Skin(2)));  // 500: exactly what is left
  EXPECT_EQ(f.Coins(), 0);
}

TEST(SkinController, ANewSkinStaysNewUntilItIsWornOnce) {
  SkinsScene f;
  f.Start();
  PlayerSkinController& skins = f.Players();
  int changes = 0;
  skins.onChanged.Add([&] { ++changes; });
  skins.SetUnlocked(f.Skin(2));
  skins.SetUnlocked(f.Skin(4));
  EXPECT_TRUE(skins.IsNewSkin(f.Skin(2)));

  skins.SetCurrentValue(f.Skin(4));  // wearing another leaves it new
  EXPECT_TRUE(skins.IsNewSkin(f.Skin(2)));
  EXPECT_FALSE(skins.IsNewSkin(f.Skin(4)));
  skins.SetCurrentValue(f.Skin(2));
  EXPECT_FALSE(skins.IsNewSkin(f.Skin(2)));
  skins.SetCurrentValue(f.Skin(0));  // ...and taking it off does not make it new again
  EXPECT_FALSE(skins.IsNewSkin(f.Skin(2)));
  EXPECT_EQ(changes, 3);
  EXPECT_EQ(f.Saved().playerSkins.currentId, "a");
}

TEST(SkinController, TheForcedValueWinsOverTheSavedChoiceAndIsNeverSaved) {
  SkinsScene f;
  f.Start();
  PlayerSkinController& skins = f.Players();
  skins.SetUnlocked(f.Skin(3));
  skins.SetCurrentValue(f.Skin(3));
  skins.ForcedValue = f.Skin(4);
  EXPECT_EQ(skins.GetCurrent().entry(), f.Skin(4).entry());
  EXPECT_EQ(f.Saved().playerSkins.currentId, "d");
  skins.ForcedValue = {};
  EXPECT_EQ(skins.GetCurrent().entry(), f.Skin(3).entry());
}

// The debug preview forces the skin and restarts the level at the next frame, with the
// forced skin's template on the track; nothing of it reaches the record.
TEST(SkinController, ThePreviewRestartsTheLevelShowingTheForcedSkin) {
  SkinsScene f;
  engine::SceneObject* other = f.w.BuildPlayerTemplate();
  other->SetName("RunnerE");
  f.skins[4].value->prefab = other->GetComponent<Player>();
  f.Start();
  EXPECT_TRUE(PlayerSkinDef::TestPreview(f.w.engine, f.Skin(4)));
  EXPECT_TRUE(f.scene.app->needRestart);
  f.w.engine.RunFrame();
  f.scene.RunUntilReady();
  EXPECT_FALSE(f.scene.app->needRestart);
  EXPECT_EQ(f.scene.core->CurrentPlayer()->object().name(), other->name());
  EXPECT_EQ(f.Saved().playerSkins.currentId, "a");

  EXPECT_TRUE(PickupsSkinDef::TestPreview(f.w.engine, f.Set(1)));
  EXPECT_EQ(f.Pickups().GetCurrent().entry(), f.Set(1).entry());
}

TEST(SkinController, APreviewWithoutApplicationChangesNothing) {
  SkinsScene f;
  f.Start();
  f.scene.app->object().SetActive(false);
  EXPECT_FALSE(PlayerSkinDef::TestPreview(f.w.engine, f.Skin(4)));
  EXPECT_FALSE(f.scene.app->needRestart);
  EXPECT_FALSE(f.Players().ForcedValue);
}

// A saved choice that names no skin any more (removed in an update, or an edited file)
// falls back to the default skin.
TEST(SkinController, ASavedChoiceOfAMissingSkinFallsBackToTheDefault) {
  SkinsScene f;
  f.Saved().playerSkins.currentId = "gone";
  f.Saved().pickupsSkins.currentId = "gone";
  f.Start();
  EXPECT_EQ(f.Saved().playerSkins.currentId, "a");
  EXPECT_EQ(f.Saved().pickupsSkins.currentId, "s0");
  EXPECT_EQ(f.scene.pickupSkins->skin().entry(), f.Set(0).entry());
}

// Looking up skins never seen appends to the saved list; entries read before stay valid.
TEST(SkinController, AnEntryReadBeforeTheSavedListGrowsStaysValid) {
  SkinsScene f({0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120});
  f.Start();
  PlayerSkinController& skins = f.Players();
  const std::optional<PlayerSkinData> current = skins.GetCurrentData();
  ASSERT_TRUE(current);
  for (std::size_t i = 1; i < f.skins.size(); ++i)
    skins.SetUnlocked(f.Skin(i));
  EXPECT_EQ(current->id, "a");
  EXPECT_TRUE(current->unlocked);
  EXPECT_EQ(f.Saved().playerSkins.customizablesList.size(), f.skins.size());
  for (const PlayerSkinData& entry : f.Saved().playerSkins.customizablesList) {
    SCOPED_TRACE(entry.id);
    EXPECT_TRUE(entry.unlocked);
  }
}

// Every return to the menu shows the saved choices: the character and the item models.
// With the player-skin shop switched off, the default character comes back.
TEST(SkinController, TheReturnToTheMenuAppliesBothSavedChoices) {
  for (const bool shop : {true, false}) {
    SCOPED_TRACE(shop);
    SkinsScene f;
    engine::SceneObject* other = f.w.BuildPlayerTemplate();
    other->SetName("RunnerD");
    f.skins[3].value->prefab = other->GetComponent<Player>();
    f.SetFeature(ABFeatures::Shop_Player_Skins, shop);
    f.Saved().playerSkins.currentId = "d";
    f.Saved().pickupsSkins.currentId = "s1";
    f.Start();
    EXPECT_EQ(f.scene.pickupSkins->skin().entry(), f.Set(1).entry());
    EXPECT_EQ(f.scene.core->CurrentPlayer()->object().name(), shop ? "RunnerD" : "Runner");
    EXPECT_EQ(f.Saved().playerSkins.currentId, shop ? "d" : "a");
  }
}

}  // namespace
}  // namespace game
