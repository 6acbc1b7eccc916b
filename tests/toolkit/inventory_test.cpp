/*
 * Checks an inventory that maps typed ids to signed 64-bit counts. Rewards add to a count and
 * costs subtract from it, so a negative amount does the opposite, and results beyond the 64-bit
 * range stop at its ends. Several checks compare the whole inventory in order, since entries keep
 * the order in which they were first added. The last test fixes the JSON form of a transaction
 * list.
 */
#include "toolkit/inventory.h"

#include <cstdint>
#include <limits>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/content/json_writer.h"
#include "toolkit/tu_type_str_id.h"

namespace toolkit {
namespace {

using ::testing::ElementsAre;
using ::testing::Pair;

// The numbers are part of the stored form: Gem is written as 1 in the JSON test at the end.
enum class Kind : std::int32_t { Coin = 0, Gem = 1 };
using Id = TUTypeStrId<Kind>;
using Unit = TransactionUnit<Id>;

// Game lists hold their own unit type derived from TransactionUnit.
struct Reward : Unit {
  using Unit::Unit;
};

// The second "red" gem reward joins the first entry, 2 + 3 = 5, and that entry stays ahead of the
// coins although Coin has the lower number.
TEST(Inventory, AddRewardsInListOrder) {
  Inventory<Id> inventory;
  TransactionUnitList<Reward> rewards;
  rewards.content = {Reward(Id(Kind::Gem, "red"), 2), Reward(Id(Kind::Coin, ""), 5),
                     Reward(Id(Kind::Gem, "red"), 3)};
  inventory.AddRewards(rewards);
  EXPECT_THAT(inventory, ElementsAre(Pair(Id(Kind::Gem, "red"), 5), Pair(Id(Kind::Coin, ""), 5)));
  inventory.AddReward(Unit(Id(Kind::Coin, ""), -7));
  EXPECT_EQ(inventory.GetCount(Id(Kind::Coin, "")), -2) << "counts are not clamped";
}

TEST(Inventory, SetCountOverwritesOrAdds) {
  Inventory<Id> inventory;
  inventory.SetCount(Id(Kind::Coin, ""), 9);
  inventory.SetCount(Id(Kind::Gem, "x"), 1);
  // Overwriting leaves the entry in its first place, and the largest count is stored unchanged.
  inventory.SetCount(Id(Kind::Coin, ""), std::numeric_limits<std::int64_t>::max());
  EXPECT_THAT(inventory,
              ElementsAre(Pair(Id(Kind::Coin, ""), std::numeric_limits<std::int64_t>::max()),
                          Pair(Id(Kind::Gem, "x"), 1)));
}

TEST(Inventory, CostsOfEveryKind) {
  Inventory<Id> inventory;
  inventory.SetCount(Id(Kind::Gem, "x"), 3);
  struct Case {
    Unit cost;
    bool affordable;
  };
  // A cost equal to the count is affordable, one more is not. An id that is not held counts as 0,
  // so a cost of 0 can still be met.
  const Case cases[] = {
      {Unit(Id(Kind::Gem, "x"), 3), true},  {Unit(Id(Kind::Gem, "x"), 4), false},
      {Unit(Id(Kind::Gem, "y"), 1), false}, {Unit(Id(Kind::Gem, "y"), 0), true},
      {Unit(Id(Kind::Gem, "x"), -2), true},  // a negative cost is a gain
  };
  for (const Case& c : cases)
    EXPECT_EQ(inventory.HasCost(c.cost), c.affordable) << c.cost.count;
  EXPECT_TRUE(inventory.PayCost(Unit(Id(Kind::Gem, "x"), -2)));
  EXPECT_EQ(inventory.GetCount(Id(Kind::Gem, "x")), 5);
  // Asking about the cost of an id that is not held must not create an entry for it.
  EXPECT_FALSE(inventory.ContainsKey(Id(Kind::Gem, "y")));
}

TEST(Inventory, RewardsAndCostsSaturateInsteadOfWrapping) {
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
  const Id coin(Kind::Coin, "");
  struct Case {
    std::int64_t owned;
    std::int64_t reward;  // added; or, with `paid`, the cost
    bool paid;
    std::int64_t after;
  };
  // The smallest value has no positive counterpart in 64 bits, so a cost of kMin cannot simply be
  // negated and added. With -3 owned the exact result is -3 + 2^63 = kMax - 2, which fits; with 5
  // owned it is too large and stops at kMax. kMin gaining kMax is exactly -1 and needs no limit.
  const Case cases[] = {
      {kMax, 1160, false, kMax},   {kMax - 5, 10, false, kMax}, {kMin, -1, false, kMin},
      {kMin + 1, -7, false, kMin}, {kMax, kMax, false, kMax},   {kMin, kMax, false, -1},
      {kMax, -2, true, kMax},      {5, kMin, true, kMax},       {-3, kMin, true, kMax - 2},
      {kMin, 0, true, kMin},       {kMax, kMax, true, 0},
  };
  for (const Case& c : cases) {
    Inventory<Id> inventory;
    inventory.SetCount(coin, c.owned);
    if (c.paid)
      EXPECT_TRUE(inventory.PayCost(Unit(coin, c.reward)));
    else
      inventory.AddReward(coin, c.reward);
    EXPECT_EQ(inventory.GetCount(coin), c.after)
        << c.owned << (c.paid ? " paying " : " gaining ") << c.reward;
  }
}

TEST(TransactionUnit, StoresTypeAndCount) {
  TransactionUnitList<Unit> list;
  // The count is far beyond 32 bits and must come out as plain digits, without an exponent.
  list.content = {Unit(Id(Kind::Gem, "g"), 637000000000000000)};
  EXPECT_EQ(engine::ToJson(list),
            R"({"content":[{"type":{"type":1,"id":"g"},"count":637000000000000000}]})");
}

}  // namespace
}  // namespace toolkit
