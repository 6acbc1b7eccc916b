// The random draw of a locked player skin: its pool, its price, the pick from a scripted
// generator, and the confirmation that pays, grants and equips.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/meta/skins_scene.h"
#include "toolkit/scripted_random.h"

namespace game {
namespace {

using testing::SkinsScene;
using toolkit::testing::ScriptedRandom;

std::vector<std::string> Names(const std::vector<engine::AssetRef<PlayerSkinDef>>& skins) {
  std::vector<std::string> names;
  for (const auto& skin : skins)
    names.push_back(skin.entry()->name);
  return names;
}

struct GachaFixture : SkinsScene {
  GachaFixture() {
    Start();
    scene.app->onDrawGacha.Add([this](PlayerSkinRarity) { ++draws; });
    scene.app->onGachaUnlockSkin.Add([this](const engine::AssetRef<PlayerSkinDef>& skin) {
      granted.push_back(skin.entry()->name);
    });
  }
  // Draws from `script`, which must hold exactly the numbers the draw takes.
  engine::AssetRef<PlayerSkinDef> Draw(ScriptedRandom& script) {
    scene.app->SetGachaRandom(toolkit::AnyRandom(script));
    return scene.app->DrawGacha(PlayerSkinRarity::COMMON);
  }
  int draws = 0;
  std::vector<std::string> granted;
};

// The pool is the locked skins in list order (the free ones count as owned); one number
// picks among them, taken modulo the pool's size.
TEST(SkinGacha, TheDrawPicksAmongTheLockedSkinsWithOneNumber) {
  GachaFixture f;
  f.SetCoins(300);
  f.Players().SetUnlocked(f.Skin(3));
  EXPECT_EQ(Names(f.scene.app->GetGachaPool(PlayerSkinRarity::COMMON)),
            (std::vector<std::string>{"c", "e"}));
  struct Case {
    std::int32_t number;
    const char* skin;
  };
  for (const Case c : {Case{0, "c"}, Case{1, "e"}, Case{2, "c"}, Case{2147483645, "e"}}) {
    SCOPED_TRACE(c.number);
    ScriptedRandom script({c.number});
    const auto drawn = f.Draw(script);
    ASSERT_TRUE(drawn);
    EXPECT_EQ(drawn.entry()->name, c.skin);
    EXPECT_EQ(script.draws, 1);
  }
  // Drawing pays and grants nothing.
  EXPECT_EQ(f.Coins(), 300);
  EXPECT_FALSE(f.Players().IsUnlocked("c"));
  EXPECT_EQ(f.draws, 4);
  EXPECT_TRUE(f.granted.empty());
}

// Refused draws raise nothing and take no number (the script is empty).
TEST(SkinGacha, TheDrawIsRefusedWhenCoinsAreShortOrNothingIsLocked) {
  GachaFixture f;
  ScriptedRandom none({});
  f.SetCoins(299);
  EXPECT_FALSE(f.scene.app->CanDrawGacha(PlayerSkinRarity::COMMON));
  EXPECT_FALSE(f.Draw(none));

  f.SetCoins(5000);
  for (std::size_t i = 2; i < f.skins.size(); ++i)
    f.Players().SetUnlocked(f.Skin(i));
  EXPECT_TRUE(f.scene.app->CanDrawGacha(PlayerSkinRarity::COMMON));
  EXPECT_TRUE(f.scene.app->GetGachaPool(PlayerSkinRarity::COMMON).empty());
  EXPECT_FALSE(f.Draw(none));
  EXPECT_EQ(f.draws, 0);
  EXPECT_EQ(none.draws, 0);
}

// Whatever the numbers, the drawn skin is one the player does not own yet.
TEST(SkinGacha, TheDrawNeverReturnsAnOwnedSkin) {
  GachaFixture f;
  f.SetCoins(300 * 3);
  std::vector<std::string> drawn;
  for (std::int32_t number : {0, 0, 0}) {
    ScriptedRandom script({number});
    const auto skin = f.Draw(script);
    ASSERT_TRUE(skin);
    EXPECT_FALSE(f.Players().IsUnlocked(skin));
    f.scene.app->ConfirmGacha(skin);
    drawn.push_back(skin.entry()->name);
  }
  EXPECT_EQ(drawn, (std::vector<std::string>{"c", "d", "e"}));
  EXPECT_EQ(f.Coins(), 0);
}

// The confirmation pays the price of the skin's rarity, grants it, wears it at once (so it
// is not new) and announces it; when the coins went in between, nothing happens.
TEST(SkinGacha, ConfirmingPaysGrantsAndWearsOrDoesNothingWhenCoinsAreGone) {
  GachaFixture f;
  f.SetCoins(300);
  ScriptedRandom script({1});
  const auto drawn = f.Draw(script);
  ASSERT_TRUE(drawn);
  ASSERT_EQ(drawn.entry()->name, "d");

  f.SetCoins(299);  // spent elsewhere during the highlight
  f.scene.app->ConfirmGacha(drawn);
  EXPECT_FALSE(f.Players().IsUnlocked(drawn));
  EXPECT_TRUE(f.granted.empty());
  EXPECT_EQ(f.Coins(), 299);

  f.SetCoins(450);
  f.scene.app->ConfirmGacha(drawn);
  EXPECT_EQ(f.Coins(), 150);
  EXPECT_TRUE(f.Players().IsUnlocked(drawn));
  EXPECT_FALSE(f.Players().IsNewSkin(drawn));
  EXPECT_EQ(f.Players().GetCurrent().entry(), drawn.entry());
  EXPECT_EQ(f.granted, std::vector<std::string>{"d"});
}

// A rarity without a price draws for free.
TEST(SkinGacha, ARarityWithoutAPriceCostsNothing) {
  GachaFixture f;
  f.scene.meta.value->gachaDef.gachaCostPerRarity.clear();
  f.SetCoins(0);
  EXPECT_EQ(f.scene.app->GetGachaCost(PlayerSkinRarity::COMMON), 0);
  EXPECT_TRUE(f.scene.app->CanDrawGacha(PlayerSkinRarity::COMMON));
  ScriptedRandom script({0});
  const auto drawn = f.Draw(script);
  ASSERT_TRUE(drawn);
  f.scene.app->ConfirmGacha(drawn);
  EXPECT_TRUE(f.Players().IsUnlocked(drawn));
}

}  // namespace
}  // namespace game
