#pragma once
// TurnZone: the trigger at the entry of a turn section; the first time the runner meets
// it (TurnZoneHandler) the runner's turn through `section` starts. It fires once per
// level.

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "game/level/section.h"

namespace game {

class TurnZone final : public engine::Component {
 public:
  engine::Ref<Section> section;  // the turn section

  [[nodiscard]] bool isTurn() const { return isTurn_; }
  // Marks the zone as fired.
  void useTurn() { isTurn_ = true; }

  void Reflect(engine::Visitor& v) override;

 private:
  bool isTurn_ = false;
};

// On the runner: raises onTurn(section) for a turn zone not fired yet (on the collider
// or its parents); the mover follows the turn.
class TurnZoneHandler final : public engine::Component {
 public:
  engine::Event<Section*> onTurn;

  void Reflect(engine::Visitor& v) override;

 protected:
  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
