#pragma once
// RandomSpawnItems: when created, scatters good and bad items over the spawn points below
// it (each point takes at most one item). The count is drawn in [minMaxItem.x, minMaxItem.y)
// and split by positifItemPrct, both parts truncated. The scatter uses the engine's
// unseeded random source, so it differs between two preparations of the same level.

#include <vector>

#include <glm/vec2.hpp>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace engine {
class Transform;
}

namespace game {

class PickUpItem;

class RandomSpawnItems final : public engine::Component {
 public:
  engine::Ref<PickUpItem> prefabPositifItem;
  engine::Ref<PickUpItem> prefabNegatifItem;
  glm::vec2 minMaxItem{0.0f};  // used as integers, the upper bound excluded
  int positifItemPrct = 50;    // percentage of good items

  // Good and bad items for `count` items: each share truncated toward zero.
  static int PositiveCount(int count, int percent);
  static int NegativeCount(int count, int percent);

  void Reflect(engine::Visitor& v) override;

 protected:
  void OnCreated() override;

 private:
  void SpawnItems(PickUpItem* prefab, int wanted, std::vector<engine::Transform*>& spawns);
};

}  // namespace game
