// The shipped skins: what the shop offers (names, prices, unlock levels, characters that keep
// the tiers' clothes), and a whole game in which the equipped skin and item set are the
// ones on the track.

#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/content/asset_database.h"
#include "engine/engine.h"
#include "engine/scene/scene_object.h"
#include "game/level/rich_level_object.h"
#include "game/runner/pick_up_item.h"
#include "game/runner/player.h"
#include "game/shell/app_controller.h"
#include "game/shell/core_controller.h"
#include "game/shell/meta_def.h"
#include "support/player_data.h"
#include "support/shipped_content.h"
#include "toolkit/localization/locale_def.h"
#include "toolkit/localization/localization_utils.h"

namespace {

using game::PickupsSkinDef;
using game::PlayerSkinDef;

struct ShippedSkins : fs_test::ShippedContent {
  ShippedSkins() : meta(assets.Find<game::MetaDef>("tuning/meta")) {}
  const game::MetaDef* meta;
};

// Every name has a text (the locales share their keys, so the default's answer holds for
// all eight); prices rise from a free first item; the level rewards hand the sets out at
// rising levels, from the start.
TEST(ShippedSkins, TheShopOffersNamedSkinsAtRisingPrices) {
  ShippedSkins s;
  ASSERT_NE(s.meta, nullptr);
  const toolkit::LocaleDef* locale = s.assets.FindFirst<toolkit::LocalesList>()->Default();
  auto named = [&](const std::string& key) {
    const std::string text = toolkit::LocalizationUtils::Localize(locale, key);
    return !text.empty() && text.front() != '#';
  };
  ASSERT_GE(s.meta->playerSkins.size(), 8u);
  std::int64_t price = -1;
  for (const auto& skin : s.meta->playerSkins) {
    const std::string& id = skin.entry()->name;
    SCOPED_TRACE(id);
    EXPECT_TRUE(named(PlayerSkinDef::NameKey(PlayerSkinDef::kNamePrefix, id)));
    EXPECT_GT(skin->purchaseCost, price);
    price = skin->purchaseCost;
  }
  EXPECT_EQ(s.meta->playerSkins.front()->purchaseCost, 0);
  EXPECT_GE(price, 10000);  // the last takes several levels of saving

  ASSERT_GE(s.meta->pickupsSkins.size(), 4u);
  std::int64_t level = -1;
  for (const auto& set : s.meta->pickupsSkins) {
    const std::string& id = set.entry()->name;
    SCOPED_TRACE(id);
    EXPECT_TRUE(named(PickupsSkinDef::NameKey(PickupsSkinDef::kNamePrefix, id)));
    EXPECT_GT(set->unlockLevel, level);
    level = set->unlockLevel;
    EXPECT_NE(set->prefabGood.Get(), set->prefabBad.Get());
  }
  EXPECT_EQ(s.meta->pickupsSkins.front()->unlockLevel, 0);
  EXPECT_EQ(s.meta->pickupsSkins.front()->purchaseCost, 0);
  EXPECT_GT(s.meta->gachaDef.gachaCostPerRarity.at(0).cost, 0);
}

// Each skin is a character of its own that still wears every tier's clothes.
TEST(ShippedSkins, EachSkinIsItsOwnCharacterWithEveryTiersClothes) {
  ShippedSkins s;
  std::set<const game::Player*> templates;
  for (const auto& skin : s.meta->playerSkins) {
    SCOPED_TRACE(skin.entry()->name);
    ASSERT_TRUE(skin->prefab);
    templates.insert(skin->prefab.Get());
    std::set<std::string> tiers;
    for (const auto* piece :
         skin->prefab->object().GetComponentsInChildren<game::RichLevelObject>(true))
      tiers.insert(piece->level);
    EXPECT_EQ(tiers,
              (std::set<std::string>{"BROKE", "POOR", "MIDDLE CLASS", "RICH", "MILLIONAIRE"}));
  }
  EXPECT_EQ(templates.size(), s.meta->playerSkins.size());
}

// A whole game: coins won, a skin bought and worn, an item set granted and worn; the next
// level runs that character among items of that set, and a loss and the return to the
// menu leave no pooled effect destroyed.
TEST(ShippedSkins, TheEquippedSkinAndSetAreOnTheTrack) {
  ShippedSkins s;
  fs_test::PlayerData data{s.engine};
  data.preferences->SetString("ABCohort", "Control");
  s.engine.InstantiateRoots(*s.assets.FindScene("scenes/main"));
  auto* app = s.engine.FindObjectOfType<game::AppController>();
  auto* core = s.engine.FindObjectOfType<game::CoreController>();
  auto warmUp = [&] {
    for (int frames = 0; !core->IsReadyToPlay() && frames < 300; ++frames)
      s.engine.RunFrame();
    ASSERT_TRUE(core->IsReadyToPlay());
  };
  warmUp();

  const auto& skin = s.meta->playerSkins.back();
  const auto& set = s.meta->pickupsSkins.at(1);
  app->WinCurrencies(static_cast<int>(skin->purchaseCost));
  ASSERT_TRUE(app->GetPlayerSkinController().Purchase(skin));
  app->GetPlayerSkinController().SetCurrentValue(skin);
  app->GetPickupsSkinsController().SetUnlocked(set);
  app->GetPickupsSkinsController().SetCurrentValue(set);
  EXPECT_EQ(app->GetCurrencies(), 0);
  EXPECT_EQ(core->CurrentPlayer()->object().name(), skin->prefab->object().name());

  app->Go();
  for (int i = 0; i < 240; ++i)  // items taken, their effects played on the character
    s.engine.RunFrame();
  core->CurrentPlayer()->OnLose();
  app->Quit();
  warmUp();
  EXPECT_EQ(core->CurrentPlayer()->object().name(), skin->prefab->object().name());
  int skinned = 0;
  for (const game::PickUpItem* item :
       core->dynamicCont()->object()->GetComponentsInChildren<game::PickUpItem>(true)) {
    if (!item->skinnable || item->visualInstance() == nullptr)
      continue;
    const engine::SceneObject* model =
        item->typeItem == game::TypeItem::Rich ? set->prefabGood.Get() : set->prefabBad.Get();
    EXPECT_EQ(item->visualInstance()->name(), model->name()) << item->object().name();
    ++skinned;
  }
  EXPECT_GT(skinned, 10);

  app->Go();
  for (int i = 0; i < 60; ++i)
    s.engine.RunFrame();
  EXPECT_GT(core->CurrentPlayer()->transform().position().z, 5.0f);
  EXPECT_EQ(s.capture.CountLevel(engine::LogLevel::Warning), 0);
  EXPECT_EQ(s.capture.CountLevel(engine::LogLevel::Error), 0);
}

}  // namespace
