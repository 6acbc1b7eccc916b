#pragma once
// WinHandler: the runner's trigger side of the finish stretch. Entering a win zone (found
// on the touched collider or its parents) marks the runner as finishing, copies the zone's
// lateral-control flag and raises onTryPassDoor, to which the Player answers by passing the
// gate or ending the run there. Once won, no zone is considered any more.

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace game {

class WinZone;

class WinHandler final : public engine::Component {
 public:
  // Out of line: the referenced component types are complete only there.
  WinHandler();
  WinHandler(const WinHandler& other);
  ~WinHandler() override;

  engine::Event<game::WinZone*> onTryPassDoor;

  // The run has been won; later zones are ignored.
  [[nodiscard]] bool Won() const { return won_; }
  // The runner has entered the finish stretch.
  [[nodiscard]] bool isWinning() const { return isWinning_; }
  // The lateral-control flag of the last zone entered.
  [[nodiscard]] bool moveActive() const { return moveActive_; }
  [[nodiscard]] game::WinZone* LastWinZone() const;

  // Opens the last zone's gate, when there is one.
  void PassZone();
  // Marks the run won, when a zone was entered.
  void WinZone();

  void Reflect(engine::Visitor& v) override;

 protected:
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  engine::Ref<game::WinZone> lastWinZone_;
  bool won_ = false;
  bool isWinning_ = false;
  bool moveActive_ = false;
};

}  // namespace game
