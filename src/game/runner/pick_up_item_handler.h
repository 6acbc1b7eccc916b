#pragma once
// PickUpItemHandler: the runner's collector. When a collider enters the runner's
// trigger, three independent checks, in order: an item not yet taken (on the collider's
// object or its parents) is taken, its sound plays (GoodItem when its truncated value is
// above 0, otherwise BadItem) and onPickUpItem is raised for the wealth; a gate group
// closes all its gates; a chest-room key spot gives its key (keyItem plays when set).

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "toolkit/audio/sfx.h"

namespace game {

class PickUpItem;

class PickUpItemHandler final : public engine::Component {
 public:
  engine::Event<PickUpItem*> onPickUpItem;
  toolkit::SFX GoodItem;
  toolkit::SFX BadItem;
  toolkit::SFX keyItem;  // optional

  void Reflect(engine::Visitor& v) override;

 protected:
  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
