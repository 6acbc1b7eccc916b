/*
 * These tests pin down how IdTable hands out ids for reusable slots. An id stops resolving once it
 * is released, and the next use of its slot gets a different id, so an old id cannot reach a
 * newcomer until the slot has used up all its generations.
 */
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/detail/id_table.h"

namespace engine::physics::detail {
namespace {

TEST(IdTableTest, IdsAreNonZeroUniqueAndResolveToTheirSlots) {
  IdTable table;
  std::set<std::uint32_t> ids;
  std::set<std::uint32_t> slots;
  for (int i = 0; i < 100; ++i) {
    const std::optional<std::uint32_t> id = table.Acquire();
    ASSERT_TRUE(id);
    EXPECT_NE(*id, 0u);
    ids.insert(*id);
    ASSERT_TRUE(table.SlotOf(*id));
    slots.insert(*table.SlotOf(*id));
  }
  EXPECT_EQ(ids.size(), 100u);
  EXPECT_EQ(slots.size(), 100u);
  EXPECT_EQ(table.SlotCount(), 100u);
  EXPECT_FALSE(table.SlotOf(0));
}

TEST(IdTableTest, AReleasedIdStaysDeadWhenItsSlotIsReused) {
  IdTable table;
  const std::uint32_t first = *table.Acquire();
  EXPECT_TRUE(table.Release(first));
  EXPECT_FALSE(table.Release(first));
  EXPECT_FALSE(table.SlotOf(first));
  const std::uint32_t second = *table.Acquire();
  EXPECT_NE(second, first);
  // The only slot is reused, so the slot number stays 0 while the id changes.
  EXPECT_EQ(table.SlotOf(second), 0u);
  EXPECT_FALSE(table.SlotOf(first));
  EXPECT_EQ(table.LiveCount(), 1u);
}

TEST(IdTableTest, FreedSlotsAreReusedOldestFirst) {
  IdTable table;
  std::vector<std::uint32_t> ids;
  for (int i = 0; i < 3; ++i)
    ids.push_back(*table.Acquire());
  // Slot 2 is freed before slot 0, so it must come back first, and no fourth slot may be opened.
  table.Release(ids[2]);
  table.Release(ids[0]);
  EXPECT_EQ(table.SlotOf(*table.Acquire()), 2u);
  EXPECT_EQ(table.SlotOf(*table.Acquire()), 0u);
  EXPECT_EQ(table.SlotCount(), 3u);
}

TEST(IdTableTest, AnIdComesBackOnlyAfterItsSlotWentThroughEveryGeneration) {
  IdTable table;
  const std::uint32_t original = *table.Acquire();
  std::uint32_t id = original;
  // A single slot takes every reuse here. The first kGenerations - 1 reuses give new ids, and the
  // one after the loop wraps round to the original.
  for (std::uint32_t reuse = 1; reuse < IdTable::kGenerations; ++reuse) {
    table.Release(id);
    id = *table.Acquire();
    ASSERT_NE(id, original) << "after " << reuse << " reuses";
  }
  table.Release(id);
  EXPECT_EQ(*table.Acquire(), original);
}

}  // namespace
}  // namespace engine::physics::detail
