#pragma once
// TurnZone: the trigger at the entry of a turn section; the first time the runner meets
// it (TurnZoneHandler) the runner's turn through `section` starts. It fires once per
// level.

#include <cstddef>
#include <vector>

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
  // Arms it again (a revive back to a spot before it).
  void resetTurn() { isTurn_ = false; }

  void Reflect(engine::Visitor& v) override;

 private:
  bool isTurn_ = false;
};

// On the runner: raises onTurn(section) for a turn zone not fired yet (on the collider
// or its parents); the mover follows the turn. It keeps the zones it fired in order, so
// that a revive can re-arm those met after the spot the runner goes back to.
class TurnZoneHandler final : public engine::Component {
 public:
  engine::Event<Section*> onTurn;

  [[nodiscard]] std::size_t firedCount() const { return fired_.size(); }
  // Re-arms every zone fired after the first `count`.
  void RewindTo(std::size_t count);

  void Reflect(engine::Visitor& v) override;

 protected:
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  std::vector<engine::Ref<TurnZone>> fired_;
};

}  // namespace game
