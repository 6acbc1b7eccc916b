#pragma once
// ContinuePickUpHandler: the runner's side of the carpets. It keeps the zones the runner
// is inside in order of entry; the last one entered is the current zone (shown active)
// and is reported with onEnterContinueItem; leaving it reports the previous one again,
// and leaving the last one raises onExitContinueItem. The wealth turns these events into
// the gain or loss drift.

#include <vector>

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "game/runner/continue_pick_up_zone.h"

namespace game {

class ContinuePickUpHandler final : public engine::Component {
 public:
  engine::Event<ContinuePickUpZone*> onEnterContinueItem;
  engine::Event<> onExitContinueItem;

  // Starts with no zone (the wealth's setup calls it).
  void Setup();
  // Forgets every zone without raising anything, the current one shown inactive (the
  // runner lost or was moved away: no zone it stood in should go on acting on it).
  void Clear();
  [[nodiscard]] const std::vector<engine::Ref<ContinuePickUpZone>>& curZoneList() const {
    return curZoneList_;
  }
  [[nodiscard]] ContinuePickUpZone* curZone() const { return curZone_.Get(); }

  void Reflect(engine::Visitor& v) override;

 protected:
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

 private:
  void UpdateZone();

  std::vector<engine::Ref<ContinuePickUpZone>> curZoneList_;
  engine::Ref<ContinuePickUpZone> curZone_;
};

}  // namespace game
