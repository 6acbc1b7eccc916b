/*
 * Checks the counting rules of SavedDataInventory and the units it counts by, with no engine or
 * file involved. A unit is a category plus an id, and AddReward, HasCost, PayCost and GetCount all
 * look entries up by that pair. The tests also pin down when an entry comes into being and in
 * which order entries stand, since both show in the stored JSON.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/content/json_writer.h"
#include "game/save/saved_data_tu.h"

namespace game {
namespace {

using ::testing::ElementsAre;
using ::testing::Pair;

SavedDataTU Coins(int count) {
  return SavedDataTU(SavedDataTUType::CURRENCY(), count);
}

// These numbers are written into records as the key's type, so changing one would make existing
// records mean something else. LEVEL_IDX() is the unit of category PLAYER_LEVEL, despite the
// different name.
TEST(SavedDataTUType, WellKnownUnitsKeepTheirStoredNumbers) {
  EXPECT_EQ(static_cast<int>(SavedDataTUCategory::CURRENCY), 0);
  EXPECT_EQ(static_cast<int>(SavedDataTUCategory::SKIN), 1);
  EXPECT_EQ(static_cast<int>(SavedDataTUCategory::BEST_SCORE_DEFAULT), 10);
  EXPECT_EQ(static_cast<int>(SavedDataTUCategory::PLAYER_LEVEL), 11);
  EXPECT_EQ(SavedDataTUType::CURRENCY(), SavedDataTUType(SavedDataTUCategory::CURRENCY, ""));
  EXPECT_EQ(SavedDataTUType::BEST_SCORE_DEFAULT(),
            SavedDataTUType(SavedDataTUCategory::BEST_SCORE_DEFAULT, ""));
  EXPECT_EQ(SavedDataTUType::LEVEL_IDX(), SavedDataTUType(SavedDataTUCategory::PLAYER_LEVEL, ""));
  EXPECT_EQ(&SavedDataTUType::CURRENCY(), &SavedDataTUType::CURRENCY()) << "one shared instance";
}

TEST(SavedDataInventory, FreshInventoryOwnsNothing) {
  SavedDataInventory inventory;
  EXPECT_EQ(inventory.GetCount(SavedDataTUType::CURRENCY()), 0);
  EXPECT_FALSE(inventory.HasCost(Coins(10)));
  // A cost of zero is covered even without an entry, and paying it must not add one.
  EXPECT_TRUE(inventory.HasCost(Coins(0)));
  EXPECT_TRUE(inventory.PayCost(Coins(0)));
  EXPECT_TRUE(inventory.empty()) << "free costs create no entry";
  EXPECT_FALSE(inventory.PayCost(Coins(10)));
  EXPECT_TRUE(inventory.empty());
}

TEST(SavedDataInventory, PayingKeepsTheEntryAndRefusesOverdrafts) {
  SavedDataInventory inventory;
  inventory.AddReward(Coins(50));
  // A refused payment takes nothing: 51 against 50 leaves all 50.
  EXPECT_FALSE(inventory.PayCost(Coins(51)));
  EXPECT_EQ(inventory.GetCount(SavedDataTUType::CURRENCY()), 50);
  EXPECT_TRUE(inventory.HasCost(Coins(50)));
  EXPECT_TRUE(inventory.PayCost(Coins(50)));
  EXPECT_EQ(inventory.GetCount(SavedDataTUType::CURRENCY()), 0);
  // Spending the last coin leaves an entry with count 0 instead of removing it.
  EXPECT_TRUE(inventory.ContainsKey(SavedDataTUType::CURRENCY()));
  EXPECT_TRUE(inventory.PayCost(Coins(0)));
  EXPECT_FALSE(inventory.PayCost(Coins(1)));
}

TEST(SavedDataInventory, RewardOfZeroCreatesAStoredEntry) {
  SavedDataInventory inventory;
  // Unlike a cost of zero, a reward of zero does create an entry, and it is stored.
  inventory.AddReward(SavedDataTUType::CURRENCY(), 0);
  EXPECT_TRUE(inventory.ContainsKey(SavedDataTUType::CURRENCY()));
  EXPECT_EQ(engine::ToJson(inventory), R"({"keys":[{"type":0,"id":""}],"values":[0]})");
}

TEST(SavedDataInventory, UnitsMatchByCategoryAndId) {
  SavedDataInventory inventory;
  // An equal unit built by hand lands in the same entry as the shared instance, giving 5 + 5 = 10.
  // A different id or category alone makes a separate entry.
  inventory.AddReward(SavedDataTUType(SavedDataTUCategory::CURRENCY, ""), 5);
  inventory.AddReward(SavedDataTUType::CURRENCY(), 5);
  inventory.AddReward(SavedDataTUType(SavedDataTUCategory::CURRENCY, "x"), 1);
  inventory.AddReward(SavedDataTUType(SavedDataTUCategory::SKIN, ""), 1);
  EXPECT_THAT(inventory, ElementsAre(Pair(SavedDataTUType::CURRENCY(), 10),
                                     Pair(SavedDataTUType(SavedDataTUCategory::CURRENCY, "x"), 1),
                                     Pair(SavedDataTUType(SavedDataTUCategory::SKIN, ""), 1)));
}

TEST(SavedDataInventory, AddsRewardListsInOrder) {
  SavedDataTUList rewards;
  // The skin appears twice with coins between: its counts add up to 2 in the place where it first
  // appeared, ahead of the coins.
  rewards.content = {SavedDataTU(SavedDataTUCategory::SKIN, "skin_cat", 1), Coins(30),
                     SavedDataTU(SavedDataTUCategory::SKIN, "skin_cat", 1)};
  SavedDataInventory inventory;
  inventory.AddRewards(rewards);
  EXPECT_THAT(inventory,
              ElementsAre(Pair(SavedDataTUType(SavedDataTUCategory::SKIN, "skin_cat"), 2),
                          Pair(SavedDataTUType::CURRENCY(), 30)));
}

}  // namespace
}  // namespace game
