#pragma once
// PickUpItem: an item on the track that the runner collects by running through it. Good
// items raise the wealth, bad ones lower it by `valueChange` (its sign decides gain or
// loss; `typeItem` only chooses the skin look); items of the finish stretch
// (`specialPickupEnd`) add to the end score beyond the wealth cap. An item may be a gate
// of a group (`doorsScript`), of which only one can be taken.
//
// Its look: the current pickup skin's (when `skinnable` and a skin source is above it),
// else one of `rdmVisual` (or the restricted `rdmVisualSafe` while the debug switch turns
// the full set off; the first one under "One_Collectible"), copied under `instanceCont`;
// else only the authored `visual`. Under "Checkpoints" a revive brings taken items back
// along their `dependenceItem` chain. An item whose object is activated again (its pool
// handed it out for a new level) starts available with a fresh look.

#include <cstdint>
#include <vector>

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

namespace game {

class Doors;
class IPickupSkinSource;

enum class TypeItem : std::int32_t { Poor = 0, Rich = 1 };

class PickUpItem final : public engine::Component {
 public:
  bool specialPickupEnd = false;
  bool skinnable = true;       // the visual may come from the current pickup skin
  bool rotationObject = true;  // the visual spins
  engine::Ref<engine::SceneObject> visual;
  engine::Ref<engine::SceneObject> visual_ABTest;  // shown under "Visual_item"; optional
  engine::Ref<engine::SceneObject> door;           // gate frame hidden when taken; optional
  engine::Ref<Doors> doorsScript;                  // gate group; optional
  std::vector<engine::Ref<engine::SceneObject>> rdmVisual;      // look templates
  std::vector<engine::Ref<engine::SceneObject>> rdmVisualSafe;  // the restricted set
  float rotationSpeed = 0;                                      // degrees per second
  engine::Ref<PickUpItem> dependenceItem;       // next item a revive restores; optional
  bool hasItemsNoSafe = true;                   // rdmVisual holds looks outside the restricted set
  engine::Ref<engine::Transform> instanceCont;  // parent of the copied look
  TypeItem typeItem = TypeItem::Rich;
  float valueChange = 0;  // wealth change when taken, truncated toward zero when applied

  // The full random set is allowed (the debug screen switches it; process-wide).
  static inline bool DebugItemNoSafeEnabled = true;

  // Taken (by contact or by its gate group).
  [[nodiscard]] bool isUse() const { return isUse_; }
  [[nodiscard]] engine::SceneObject* visualInstance() const { return visualInstance_.Get(); }
  // valueChange truncated toward zero: what taking the item changes.
  [[nodiscard]] int Value() const { return static_cast<int>(valueChange); }

  // Marks the item taken and hides its visual, A/B visual and gate frame.
  void UseItem();
  // The same, for a gate closed by its group.
  void UseDependenceItem() { UseItem(); }
  // The run controller's revive: under "Checkpoints", restores this item and then each
  // taken item of its dependenceItem chain, stopping at the first one not taken.
  void OnRevive();
  // Restores the item if it was taken (visual, A/B visual under "Visual_item", frame).
  void ReviveDependenceItem();
  // Replaces the current look (see above).
  void ApplySkin();

  static void DescribeOperations(engine::OperationsBuilder<PickUpItem>& ops);
  void Reflect(engine::Visitor& v) override;

 protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnUpdate() override;

 private:
  void ResetItem();
  [[nodiscard]] bool FeatureActive(std::string_view key) const;

  bool isUse_ = false;
  bool enabledOnce_ = false;
  engine::Ref<engine::SceneObject> visualInstance_;
  engine::Ref<engine::Component> skinProvider_;  // an IPickupSkinSource
  engine::ScopedConnection skinConnection_;
  engine::ScopedConnection reviveConnection_;
};

}  // namespace game

// The gate group, complete wherever items are (its file includes this one first).
#include "game/runner/doors.h"  // IWYU pragma: export
