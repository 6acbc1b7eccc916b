#pragma once
// SlotMachine: a machine the runner walks into (SlotMachineHandler on the runner; the
// Player reacts). It draws once: an integer a in [0, 100); the machine pays out when
// prctWin <= a (so prctWin 30 pays out on 70 draws in 100), an amount drawn in
// [minMaxWin.x, minMaxWin.y), else takes one drawn in [minMaxLoose.x, minMaxLoose.y)
// (bounds truncated; the lower bound itself when they are equal or reversed). It shows its
// win or loss scene, plays its sound and disappears, at once under "No_Break_Walk_Event"
// (the runner keeps running) or after TimeWaitBeforeMove seconds (the runner stands at it
// meanwhile). One look variant is picked at creation among the parallel lists listVisual,
// listVisualWin, listVisualLoose. Under "Checkpoints" a revive makes it ready again.

#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/event.h"
#include "engine/scene/ref.h"
#include "game/shell/core_behaviour.h"
#include "toolkit/audio/sfx.h"

namespace engine {
class SceneObject;
}

namespace game {

class RichManagePlayer;

class SlotMachine final : public CoreBehaviour {
 public:
  struct Outcome {
    bool won = false;
    int amount = 0;  // positive for a payout, negative (or 0) for a loss
  };

  float TimeWaitBeforeMove = 1.5f;  // seconds the runner stands at the machine
  float prctWin = 30;               // threshold of the draw (see above)
  glm::vec2 minMaxWin{10.0f, 20.0f};
  glm::vec2 minMaxLoose{5.0f, 15.0f};
  engine::Ref<engine::SceneObject> visual;
  engine::Ref<engine::SceneObject> visualWin;
  engine::Ref<engine::SceneObject> visualLoose;
  std::vector<engine::Ref<engine::SceneObject>> listVisual;
  std::vector<engine::Ref<engine::SceneObject>> listVisualWin;
  std::vector<engine::Ref<engine::SceneObject>> listVisualLoose;
  toolkit::SFX winFX;
  toolkit::SFX LooseFX;

  [[nodiscard]] bool isUse() const { return isUse_; }
  // The look variant picked at creation (-1 without variants).
  [[nodiscard]] int lookIndex() const { return lookIndex_; }

  // Uses the machine: draws, shows and sounds its outcome, applies it to the wealth
  // (LooseOrWinMoneyWithFx: a loss is ignored during the revive protection) and hides
  // the machine. Returns whether it paid out.
  bool UseSlotMachine(RichManagePlayer& wealth);
  // The same without a wealth to apply it to: the draw, the scene, the sound and the
  // hiding, returning the outcome.
  Outcome Spin();
  // Under "Checkpoints", a used machine is ready again (scenes hidden, machine shown).
  void OnRevive();

  void Reflect(engine::Visitor& v) override;

 protected:
  void OnCreated() override;

 private:
  static int DrawAmount(engine::Engine& engine, const glm::vec2& range);

  bool isUse_ = false;
  int lookIndex_ = -1;
  engine::ScopedConnection reviveConnection_;
};

}  // namespace game
