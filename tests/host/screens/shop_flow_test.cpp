// The shop on the shipped scene, by taps on its screens: open it from the main menu, pick,
// buy, equip and draw characters, switch to the item sets, close — with the saved record
// read back from its file — and what the slots and buttons show on the way.

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/ui/model_view.h"
#include "game/runner/cam_controller.h"
#include "game/runner/player.h"
#include "game/save/saved_data_controller.h"
#include "host/screens/shipped_screens_fixture.h"
#include "toolkit/widgets/text_wrapper.h"
#include "ui/shop/ui_shop.h"

namespace {

using game::testing::ShippedScreens;

constexpr const char* kCharacters = "ShopScreens/Shop/Card/Characters";
constexpr const char* kItems = "ShopScreens/Shop/Card/Items";

struct Shop : ShippedScreens {
  Shop()
      : shop(Get<game::UIShop>("ShopScreens/Shop")),
        characters(Get<game::UICharacPanel>(kCharacters)),
        items(Get<game::UIPickupsPanel>(kItems)),
        skins(app->GetPlayerSkinController()),
        sets(app->GetPickupsSkinsController()) {}

  void Open() {
    RunUntil([&] { return Visible("MainMenu/Shop"); }, 30);
    Tap("MainMenu/Shop");
    ASSERT_TRUE(RunUntil([&] { return Top() == "Shop"; }, 30));
  }
  void Close() {
    Tap("ShopScreens/Shop/Close");
    ASSERT_TRUE(RunUntil([&] { return Top() == "MainMenu" && !Visible("ShopScreens/Shop"); }, 60));
  }
  // The buy button, then the answer to "Buy this for … coins?".
  void Buy(const std::string& panel, bool yes = true) {
    Tap(panel + "/Buttons/Buy");
    if (Top() != "BuyConfirm")
      return;
    Tap(yes ? "ShopScreens/BuyConfirm/Panel/Yes" : "ShopScreens/BuyConfirm/Panel/No");
    RunUntil([&] { return Top() == "Shop"; }, 30);
  }
  // The path of the slot at `index` of a panel's grid.
  std::string SlotPath(const std::string& panel, std::size_t index) {
    return panel + "/Grid/" + At(panel + "/Grid").GetChild(index)->name();
  }
  template <class Panel>
  std::size_t IndexOf(Panel& panel, const std::string& skin) {
    for (std::size_t i = 0; i < panel.slots.size(); ++i) {
      if (Panel::Controller::NameOf(panel.slots[i]->skinDef) == skin)
        return i;
    }
    ADD_FAILURE() << "no slot for " << skin;
    return 0;
  }
  // A fresh read of the saved file.
  game::SavedData Reread() {
    auto* reread = engine.CreateObject("Reread")->AddComponent<game::SavedDataController>();
    game::SavedData copy = reread->SavedData();
    engine.Destroy(&reread->object());
    return copy;
  }
  static bool Unlocked(const game::SavedData& saved, const std::string& id) {
    for (const auto& d : saved.playerSkins.customizablesList) {
      if (d.id == id)
        return d.unlocked;
    }
    return false;
  }
  std::string Current() { return game::PlayerSkinController::NameOf(skins.GetCurrent()); }

  game::UIShop& shop;
  game::UICharacPanel& characters;
  game::UIPickupsPanel& items;
  game::PlayerSkinController& skins;
  game::PickupsSkinsController& sets;
};

TEST(ShopFlow, BuyEquipDrawSwitchTabAndCloseAreSavedAtOnce) {
  Shop f;
  f.app->WinCurrencies(100000);
  f.Open();
  EXPECT_TRUE(f.core->CurrentPlayer()->ShopMode());
  EXPECT_FALSE(f.Reread().autoOpenShop);
  ASSERT_EQ(f.characters.slots.size(), f.skins.GetDefList().size());
  ASSERT_GE(f.characters.slots.size(), 4u);
  const std::string first = f.Current();

  // A locked character: selected to show its price, not worn.
  const auto& def = f.skins.GetDefList()[2];
  const std::string chosen = game::PlayerSkinController::NameOf(def);
  f.Tap(f.SlotPath(kCharacters, 2));
  EXPECT_EQ(f.characters.CurrentSelection(), f.characters.slots[2].Get());
  EXPECT_TRUE(f.Visible(std::string(kCharacters) + "/Buttons/Buy"));
  EXPECT_FALSE(f.Visible(std::string(kCharacters) + "/Buttons/Equip"));
  EXPECT_EQ(f.Current(), first);
  EXPECT_EQ(f.app->GetCurrencies(), 100000);

  f.Tap(std::string(kCharacters) + "/Buttons/Buy");
  ASSERT_EQ(f.Top(), "BuyConfirm");
  EXPECT_NE(f.Get<toolkit::TextWrapper>("ShopScreens/BuyConfirm/Panel/Body")
                .text()
                .find(std::to_string(def->purchaseCost)),
            std::string::npos);
  f.Tap("ShopScreens/BuyConfirm/Panel/No");  // changed their mind: nothing is paid
  EXPECT_EQ(f.app->GetCurrencies(), 100000);
  EXPECT_FALSE(f.skins.IsUnlocked(def));
  f.Buy(kCharacters);
  EXPECT_EQ(f.app->GetCurrencies(), 100000 - def->purchaseCost);
  EXPECT_EQ(f.Current(), chosen);
  EXPECT_FALSE(f.Visible(std::string(kCharacters) + "/Buttons/Buy"));
  EXPECT_FALSE(f.Visible(std::string(kCharacters) + "/Buttons/Equip"));
  f.Buy(kCharacters);  // hidden: a second buy pays nothing
  EXPECT_EQ(f.app->GetCurrencies(), 100000 - def->purchaseCost);

  // An owned character is worn as soon as it is tapped; the run's character follows.
  f.Tap(f.SlotPath(kCharacters, 0));
  EXPECT_EQ(f.Current(), first);
  EXPECT_EQ(&f.core->CurrentPlayer()->object() != nullptr, true);
  EXPECT_TRUE(f.core->CurrentPlayer()->ShopMode());  // rebuilt, still posing for the shop

  // The draw lands on a character not owned before, then pays, unlocks and equips it.
  const auto pool = f.app->GetGachaPool(game::PlayerSkinRarity::COMMON);
  std::set<std::string> lockedBefore;
  for (const auto& skin : pool)
    lockedBefore.insert(game::PlayerSkinController::NameOf(skin));
  const std::int64_t beforeDraw = f.app->GetCurrencies();
  f.Tap(std::string(kCharacters) + "/Buttons/Draw");
  ASSERT_TRUE(f.characters.Drawing());
  EXPECT_EQ(f.app->GetCurrencies(), beforeDraw);  // nothing is paid before it lands
  EXPECT_FALSE(f.Visible(std::string(kCharacters) + "/Buttons/Draw"));
  ASSERT_TRUE(f.RunUntil([&] { return !f.characters.Drawing(); }, 60 * 30));
  const std::string drawn = f.Current();
  EXPECT_TRUE(lockedBefore.contains(drawn)) << drawn;
  EXPECT_EQ(f.app->GetCurrencies(),
            beforeDraw - f.app->GetGachaCost(game::PlayerSkinRarity::COMMON));
  EXPECT_TRUE(f.Visible(std::string(kCharacters) + "/Buttons/Draw"));

  // The item sets: a tap on the tab, a set bought there.
  f.Tap("ShopScreens/Shop/Tabs/ItemsTab");
  EXPECT_TRUE(f.Visible(kItems));
  EXPECT_FALSE(f.Visible(kCharacters));
  const auto& set = f.sets.GetDefList().back();
  const std::size_t setIndex = f.IndexOf(f.items, game::PickupsSkinsController::NameOf(set));
  const std::int64_t beforeSet = f.app->GetCurrencies();
  f.Tap(f.SlotPath(kItems, setIndex));
  f.Buy(kItems);
  EXPECT_EQ(f.app->GetCurrencies(), beforeSet - set->purchaseCost);
  EXPECT_EQ(f.sets.GetCurrent().Get(), set.Get());

  f.Close();
  EXPECT_FALSE(f.core->CurrentPlayer()->ShopMode());
  const game::SavedData saved = f.Reread();
  EXPECT_EQ(saved.playerSkins.currentId, drawn);
  EXPECT_TRUE(Shop::Unlocked(saved, chosen));
  EXPECT_TRUE(Shop::Unlocked(saved, drawn));
  EXPECT_EQ(saved.pickupsSkins.currentId, game::PickupsSkinsController::NameOf(set));
  EXPECT_EQ(saved.inventory.GetCount(game::SavedDataTUType::CURRENCY()), f.app->GetCurrencies());
  EXPECT_EQ(f.capture.CountLevel(engine::LogLevel::Error), 0);
}

TEST(ShopFlow, TooFewCoinsBuyNothingDrawNothingAndSaveNothing) {
  Shop f;
  f.Open();
  const game::SavedData before = f.Reread();
  f.Tap(f.SlotPath(kCharacters, 3));
  f.Buy(kCharacters);
  f.Tap(std::string(kCharacters) + "/Buttons/Draw");
  EXPECT_FALSE(f.characters.Drawing());
  EXPECT_FALSE(f.characters.slots[3]->IsUnlocked());
  EXPECT_EQ(f.app->GetCurrencies(), 0);
  const game::SavedData after = f.Reread();
  EXPECT_EQ(after.playerSkins.currentId, before.playerSkins.currentId);
  EXPECT_FALSE(
      Shop::Unlocked(after, game::PlayerSkinController::NameOf(f.characters.slots[3]->skinDef)));
}

TEST(ShopFlow, TheShopReopensOnTheTabUsedLastAndTheItemsButtonOnItemSets) {
  Shop f;
  f.Open();
  EXPECT_TRUE(f.Visible(kCharacters));
  f.Tap("ShopScreens/Shop/Tabs/ItemsTab");
  f.Close();
  f.Open();
  EXPECT_TRUE(f.Visible(kItems));
  EXPECT_FALSE(f.Visible(kCharacters));
  f.Tap("ShopScreens/Shop/Tabs/CharactersTab");
  f.Close();
  f.Open();
  EXPECT_TRUE(f.Visible(kCharacters));
  f.Close();
  f.Tap("MainMenu/ItemsShop");
  ASSERT_TRUE(f.RunUntil([&] { return f.Top() == "Shop"; }, 30));
  EXPECT_TRUE(f.Visible(kItems));
  // Slots are pooled: reopening creates none beyond the first visit's.
  EXPECT_EQ(f.capture.CountLevel(engine::LogLevel::Warning), 0);
}

// The marks of a slot after each change, as the animator shows them.
TEST(ShopFlow, SlotMarksFollowOwnedWornNewAndSelected) {
  Shop f;
  f.app->WinCurrencies(100000);
  const auto& gift = f.skins.GetDefList()[1];
  f.skins.SetUnlocked(gift);  // as the chest room or a level reward would
  f.Open();
  auto marks = [&](std::size_t i) {
    f.Frames(3);
    const std::string slot = f.SlotPath(kCharacters, i);
    std::string s;
    for (const char* mark : {"Lock", "Current", "New", "Frame"})
      s += f.Visible(slot + "/" + mark) ? std::string(mark) + " " : "";
    return s;
  };
  EXPECT_EQ(marks(0), "Current Frame ");  // worn and selected
  EXPECT_EQ(marks(1), "New ");            // owned, never worn
  EXPECT_EQ(marks(2), "Lock ");
  f.Tap(f.SlotPath(kCharacters, 2));
  EXPECT_EQ(marks(2), "Lock Frame ");  // selected to see its price
  EXPECT_EQ(marks(0), "Current ");
  f.Tap(f.SlotPath(kCharacters, 1));  // worn: no longer new
  EXPECT_EQ(marks(1), "Current Frame ");
  EXPECT_EQ(marks(0), "");
  EXPECT_FALSE(f.skins.IsNewSkin(gift));
}

// With two characters left, the highlight alternates between them and lands on the one
// drawn; with none left the draw and free-coins offers are gone.
TEST(ShopFlow, TheDrawHopsBetweenLockedSlotsAndIsHiddenOnceAllAreOwned) {
  Shop f;
  const auto& list = f.skins.GetDefList();
  for (std::size_t i = 3; i < list.size(); ++i)  // the free first one is owned too
    f.skins.SetUnlocked(list[i]);
  f.app->WinCurrencies(f.app->GetGachaCost(game::PlayerSkinRarity::COMMON) * 2);
  f.Open();
  ASSERT_TRUE(f.Visible(std::string(kCharacters) + "/Buttons/FreeCoins"));
  EXPECT_NE(std::count(f.publishing->shownButtons.begin(), f.publishing->shownButtons.end(),
                       "shopFreeCoins"),
            0);
  f.Tap(std::string(kCharacters) + "/Buttons/Draw");
  ASSERT_TRUE(f.characters.Drawing());
  std::vector<int> lit;  // the highlighted slot, each time it changes
  while (f.characters.Drawing()) {
    int on = -1;
    for (std::size_t i = 0; i < f.characters.slots.size(); ++i) {
      if (f.characters.slots[i]->animator->GetBool("GachaOn"))
        on = static_cast<int>(i);
    }
    if (on >= 0 && (lit.empty() || lit.back() != on))
      lit.push_back(on);
    f.Idle();
  }
  ASSERT_GE(lit.size(), 2u);
  for (int slot : lit)
    EXPECT_TRUE(slot == 1 || slot == 2) << slot;  // only the locked ones light up
  // Every hop moves to the other slot (never twice on one), so each shows as a change.
  EXPECT_GE(static_cast<int>(lit.size()), f.app->metaDef->gachaDef.stepCount);
  const std::size_t result = f.IndexOf(f.characters, f.Current());
  EXPECT_EQ(lit.back(), static_cast<int>(result));
  EXPECT_TRUE(f.Visible(f.SlotPath(kCharacters, result) + "/Result"));

  f.Tap(std::string(kCharacters) + "/Buttons/Draw");
  ASSERT_TRUE(f.RunUntil([&] { return !f.characters.Drawing(); }, 60 * 30));
  f.Frames(2);
  EXPECT_FALSE(f.Visible(std::string(kCharacters) + "/Buttons/Draw"));
  EXPECT_FALSE(f.Visible(std::string(kCharacters) + "/Buttons/FreeCoins"));
}

TEST(ShopFlow, AWatchedFreeCoinsVideoPaysAndTheOfferGoesWhenNoVideoIsLeft) {
  Shop f;
  f.Open();
  f.publishing->rewardedAvailable = false;  // this video is the last one
  f.Tap(std::string(kCharacters) + "/Buttons/FreeCoins");
  EXPECT_EQ(f.app->GetCurrencies(), f.app->metaDef->freeCoinsRv);
  EXPECT_TRUE(std::count(f.publishing->requests.begin(), f.publishing->requests.end(),
                         "rewarded:shopFreeCoins") == 1);
  EXPECT_FALSE(f.Visible(std::string(kCharacters) + "/Buttons/FreeCoins"));
}

// A separate turntable given to the shop shows the worn character, follows each equip and
// goes away with the shop.
TEST(ShopFlow, ATurntablePreviewShowsTheWornCharacterAndFollowsEachEquip) {
  Shop f;
  engine::SceneObject* stage = f.engine.CreateObject("Stage", &f.At("ShopScreens/Shop"));
  stage->AddComponent<engine::ui::RectTransform>()->sizeDelta = {400, 400};
  auto* scene = stage->AddComponent<game::UIShopScene>();
  scene->view = stage->AddComponent<engine::ui::ModelView>();
  f.shop.worldScene = scene;
  f.shop.OnSetup();
  EXPECT_FALSE(stage->activeSelf());
  f.app->WinCurrencies(100000);
  f.Open();
  ASSERT_TRUE(stage->activeSelf());
  auto shows = [&](const engine::AssetRef<game::PlayerSkinDef>& skin) {
    const engine::SceneObject* copy = scene->view->instance();
    return copy != nullptr && scene->currentPlayer() != nullptr &&
           copy->name().starts_with(skin->prefab->object().name());
  };
  EXPECT_TRUE(shows(f.skins.GetCurrent()));
  f.Tap(f.SlotPath(kCharacters, 1));
  f.Buy(kCharacters);
  EXPECT_TRUE(shows(f.skins.GetDefList()[1]));
  f.Close();
  EXPECT_FALSE(stage->activeSelf());
}

}  // namespace
