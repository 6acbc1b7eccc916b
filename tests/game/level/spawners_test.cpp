#include <gtest/gtest.h>

#include "game/level/random_spawn_items.h"
#include "game/runner/pick_up_item.h"
#include "support/run_world.h"
#include "toolkit/generic_prefab_spawner.h"

namespace {

using game::PickUpItem;
using game::RandomSpawnItems;
using game::testing::RunWorld;

TEST(RandomSpawnItems, SharesAreTruncatedSoTheirSumMayFallShortByOne) {
  struct Case {
    int count, percent, good, bad;
  };
  const Case cases[] = {{9, 70, 6, 2},  {10, 70, 7, 3}, {5, 0, 0, 5},
                        {5, 100, 5, 0}, {5, 150, 5, 0}, {5, -20, 0, 5}};
  for (const Case& c : cases) {
    EXPECT_EQ(RandomSpawnItems::PositiveCount(c.count, c.percent), c.good);
    EXPECT_EQ(RandomSpawnItems::NegativeCount(c.count, c.percent), c.bad);
  }
}

struct ScatterFixture {
  PickUpItem* MakeItem(const char* name) {
    auto* item = w.engine.CreateTemplateObject(name)->AddComponent<PickUpItem>();
    return item;
  }
  // A scatter with `points` spawn points below it, created with the given fields.
  engine::SceneObject* Scatter(int points, glm::vec2 range, int percent) {
    engine::SceneObject* root = w.engine.CreateObject("scatter");
    root->SetActive(false);
    for (int i = 0; i < points; ++i)
      w.engine.CreateObject("p" + std::to_string(i), root);
    auto* spawner = root->AddComponent<RandomSpawnItems>();
    spawner->prefabPositifItem = good;
    spawner->prefabNegatifItem = bad;
    spawner->minMaxItem = range;
    spawner->positifItemPrct = percent;
    root->SetActive(true);
    return root;
  }
  static std::vector<PickUpItem*> Items(engine::SceneObject* root) {
    return root->GetComponentsInChildren<PickUpItem>(true);
  }
  RunWorld w;
  PickUpItem* good = MakeItem("Good");
  PickUpItem* bad = MakeItem("Bad");
};

TEST(RandomSpawnItems, ItemsGoOnePerPointAsEndOfLevelPickups) {
  ScatterFixture f;
  for (int run = 0; run < 20; ++run) {
    engine::SceneObject* root = f.Scatter(12, {5, 10}, 70);
    const auto items = ScatterFixture::Items(root);
    EXPECT_GE(items.size(), 4u);  // 5 items split 3 + 1
    EXPECT_LE(items.size(), 8u);  // 9 items split 6 + 2
    for (PickUpItem* item : items) {
      EXPECT_TRUE(item->specialPickupEnd);
      EXPECT_EQ(item->object().parent()->parent(), root);
      EXPECT_EQ(item->object().parent()->childCount(), 1u);
    }
    f.w.engine.DestroyNow(root);
  }
}

TEST(RandomSpawnItems, FewerPointsThanItemsFillEveryPointAndStop) {
  ScatterFixture f;
  engine::SceneObject* root = f.Scatter(3, {8, 9}, 50);  // 4 good + 4 bad wanted
  const auto items = ScatterFixture::Items(root);
  ASSERT_EQ(items.size(), 3u);
  for (PickUpItem* item : items)
    EXPECT_EQ(item->object().name().rfind("Good", 0), 0u);    // the good ones come first
  EXPECT_EQ(items[0]->object().name().substr(4).size(), 1u);  // numbered 0, 1, 2
}

TEST(PrefabSpawner, KeepsOneCopyRenewedWithItsPooledOwner) {
  RunWorld w;
  w.engine.CreateObject("pools")->AddComponent<toolkit::PoolsManager>();
  engine::SceneObject* itemTemplate = w.engine.CreateTemplateObject("Coin");
  itemTemplate->AddComponent<toolkit::PooledObject>();
  itemTemplate->transform().SetLocalPosition({4, 4, 4});
  // A pooled owner (a track piece) whose child keeps a coin.
  engine::SceneObject* owner = w.engine.CreateTemplateObject("Piece");
  owner->AddComponent<toolkit::PooledObject>();
  auto* spawner =
      w.engine.CreateTemplateObject("Spot", owner)->AddComponent<toolkit::PrefabSpawner>();
  spawner->prefab = &itemTemplate->transform();

  engine::SceneObject* piece = toolkit::PoolsManager::InstantiateObject(
      *owner, nullptr, glm::vec3(0.0f), glm::quat(1, 0, 0, 0), true);
  engine::SceneObject* spot = piece->GetChild(0);
  ASSERT_EQ(spot->childCount(), 1u);
  engine::SceneObject* coin = spot->GetChild(0);
  EXPECT_TRUE(coin->activeSelf());
  EXPECT_EQ(coin->transform().localPosition(), glm::vec3(0.0f));

  // Returning the owner notifies nobody (it is inactive by then): the spawner cleans its
  // previous copy when the owner is handed out again, so the spot keeps exactly one.
  toolkit::PoolsManager::ReleaseObject(piece);
  EXPECT_FALSE(piece->activeSelf());
  engine::SceneObject* again = toolkit::PoolsManager::InstantiateObject(
      *owner, nullptr, glm::vec3(0.0f), glm::quat(1, 0, 0, 0), true);
  EXPECT_EQ(again, piece);
  ASSERT_EQ(spot->childCount(), 1u);
  EXPECT_TRUE(spot->GetChild(0)->activeInHierarchy());
  // A release that does reach it empties the spot.
  spot->GetComponent<toolkit::PrefabSpawner>()->OnRelease();
  EXPECT_EQ(spot->childCount(), 0u);

  // Without a template nothing is made and nothing is cleaned.
  engine::SceneObject* bare = w.engine.CreateObject("bare");
  engine::SceneObject* keep = w.engine.CreateObject("keep", bare);
  bare->AddComponent<toolkit::PrefabSpawner>();
  EXPECT_EQ(bare->childCount(), 1u);
  EXPECT_EQ(bare->GetChild(0), keep);
}

}  // namespace
