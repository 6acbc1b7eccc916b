#pragma once
// PickUpItem: an item on the track that the runner collects by running through it. Good
// items raise the wealth, bad ones lower it by `valueChange`; items of the finish stretch
// (`specialPickupEnd`) add to the end score beyond the wealth cap. The runner's collector
// takes them; the section spawners place them.

#include <cstdint>

#include "engine/component.h"
#include "engine/ref.h"

namespace engine {
class SceneObject;
}

namespace game {

enum class TypeItem : std::int32_t { Poor = 0, Rich = 1 };

class PickUpItem final : public engine::Component {
 public:
  bool specialPickupEnd = false;
  bool skinnable = true;       // the visual may come from the current pickup skin
  bool rotationObject = true;  // the visual spins
  engine::Ref<engine::SceneObject> visual;
  float rotationSpeed = 0;  // degrees per second
  TypeItem typeItem = TypeItem::Rich;
  float valueChange = 0;  // wealth change when taken, truncated toward zero

  // Taken by the runner.
  [[nodiscard]] bool isUse() const { return isUse_; }
  void SetUsed(bool used) { isUse_ = used; }

  void Reflect(engine::Visitor& v) override;

 private:
  bool isUse_ = false;
};

}  // namespace game
