// The locale keys of the skins' names: the prefix of their kind and the id, lowercased.

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "game/meta/pickups_skin_def.h"
#include "game/meta/player_skin_def.h"
#include "support/locale_fixture.h"

namespace game {
namespace {

TEST(SkinNames, TheKeyIsThePrefixAndTheIdLowercased) {
  struct Case {
    std::string_view prefix, id, key;
  };
  for (const Case c : {Case{PlayerSkinDef::kNamePrefix, "Viking", "skin_viking"},
                       Case{PlayerSkinDef::kNamePrefix, "runner_default", "skin_runner_default"},
                       Case{PickupsSkinDef::kNamePrefix, "Gold_BARS2", "vehicle_gold_bars2"},
                       Case{PickupsSkinDef::kNamePrefix, "", "vehicle_"}}) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(CustomizableDef::NameKey(c.prefix, c.id), c.key);
  }
}

// The name follows the current locale; a skin without a text shows its key, as every
// missing text does.
TEST(SkinNames, TheNameIsTheCurrentLocalesText) {
  fs_test::LocaleFixture f;
  EXPECT_EQ(PlayerSkinDef::GetLocalizedName(f.engine, "Viking"), "#####");  // no locale yet
  f.Manager(f.List({fs_test::MakeLocale(engine::SystemLanguage::French, "fr",
                                        {{"skin_viking", "Viking"}, {"vehicle_gems", "Gemmes"}})}),
            engine::SystemLanguage::French);
  EXPECT_EQ(PlayerSkinDef::GetLocalizedName(f.engine, "Viking"), "Viking");
  EXPECT_EQ(PickupsSkinDef::GetLocalizedName(f.engine, "GEMS"), "Gemmes");
  EXPECT_EQ(PickupsSkinDef::GetLocalizedName(f.engine, "viking"), "#vehicle_viking#");
}

}  // namespace
}  // namespace game
