#pragma once
// RichManagePlayer: the runner's wealth, an integer on the scale 0..PlayerDef.maxValueRich.
// Gains and losses (pickups, slot machines, rivals) move the target at once and report the
// new score value; each frame the displayed value `richPoor` moves toward the target, and
// continuous zones drift the target up or down. Every displayed change drives the looks,
// the gauge, the animator's "Rich", the speed ratio and the game-over-at-zero rule. After a
// revive, losses through LooseOrWinMoneyWithFx and the drain of loss zones are ignored for
// reviveProtectionDuration.

#include <cstdint>

#include "engine/core/event.h"
#include "engine/scene/ref.h"
#include "game/runner/loss_cause.h"
#include "game/runner/pick_up_item.h"
#include "game/shell/core_behaviour.h"
#include "toolkit/audio/sfx.h"

namespace engine {
class Transform;
}

namespace toolkit {
class FX;
}

namespace game {

class ContinuePickUpHandler;
class ContinuePickUpZone;
class PickUpItemHandler;
class Player;
class ThresholdRichHandler;
class ThresholdRichZone;
class VisualPlayerRichPoor;

class RichManagePlayer final : public CoreBehaviour {
 public:
  // Out of line: the referenced component types are complete only there.
  RichManagePlayer();
  RichManagePlayer(const RichManagePlayer& other);
  ~RichManagePlayer() override;

  engine::Ref<game::VisualPlayerRichPoor> visualPlayerRichPoor;  // looks and gauge
  engine::Ref<PickUpItemHandler> pickUpItemHandler;
  engine::Ref<ContinuePickUpHandler> continuePickUpHandler;
  engine::Ref<ThresholdRichHandler> thresholdRichHandler;
  // Particles kept running while inside a gain or a loss zone (effects on the runner).
  engine::Ref<toolkit::FX> fxGainContinue;
  engine::Ref<toolkit::FX> fxLooseContinue;
  // Effect templates played at spawnFx at each single gain or loss.
  engine::Ref<toolkit::FX> fxGainPickUp;
  engine::Ref<toolkit::FX> fxLoosePickUp;
  engine::Ref<engine::Transform> spawnFx;  // where the gain and loss effects play
  toolkit::SFX GoodCloth;                  // played when the tier goes up
  toolkit::SFX BadCloth;                   // ... and down
  // Effect templates played at spawnFx when the tier goes up or down (optional); the
  // camera also pushes toward the runner then (CamController::Push).
  engine::Ref<toolkit::FX> fxTierUp;
  engine::Ref<toolkit::FX> fxTierDown;

  engine::Event<> onLose;
  // A change of wealth, in wealth units, for the in-run screen's floating counters.
  engine::Event<float> onChangeMoney;
  // The new score value (the run controller forwards it to the score).
  engine::Event<std::int64_t> onUpdateScore;

  // The displayed wealth.
  [[nodiscard]] int richPoor() const { return richPoor_; }
  [[nodiscard]] int curScore() const { return richPoor_; }
  [[nodiscard]] int targetRichPoor() const { return targetRichPoor_; }
  // The value last reported as score.
  [[nodiscard]] int tmpTargetRichPoor() const { return tmpTargetRichPoor_; }
  // Danger armed: the wealth reached 0 once (with the wait rule) and the next update at 0
  // loses.
  [[nodiscard]] bool nextGameOver() const { return nextGameOver_; }
  [[nodiscard]] bool needUpdateTargetRichPoor() const { return needUpdateTargetRichPoor_; }
  // +1 inside a gain zone, -1 inside a loss zone, 0 outside.
  [[nodiscard]] float needUpdateContinueRichPoor() const { return needUpdateContinueRichPoor_; }
  [[nodiscard]] float protectedUntil() const { return protectedUntil_; }
  // Why onLose was last raised: Broke, Rival (the last loss before 0 was a theft) or
  // WealthGate.
  [[nodiscard]] LossCause lossCause() const { return lossCause_; }

  // Called by the Player at creation: the wealth, its target and the score value start at
  // richValueStart (shown without events); the contact handlers are listened to.
  void Setup(Player* p);
  // The run starts: the gauge shows, filled at once to the current wealth.
  void Go();
  // Losses are ignored for reviveProtectionDuration seconds (single losses and the drain
  // of loss zones alike); the wealth is back at richValueStart at once, and the runner is
  // in no continuous zone (see ClearContinueZones).
  void Revive();
  // No continuous zone acts any more: no drift, no particles, the zones forgotten (a loss,
  // a revive: the zone the runner lost in must not drain the revived runner).
  void ClearContinueZones();
  // Sets the target and the score value to `value`, and with `force` the displayed wealth
  // too (at once, without events).
  void SetRichPoorValue(int value, bool force);
  // One gain (v > 0) or loss (v < 0): a loss is ignored entirely while protected; otherwise
  // the effect plays, the target moves by v and is capped to [0, maxValueRich] — except for
  // finish-stretch pickups (`specialEndLevel`), which add to the score beyond the cap — the
  // score value is reported, onChangeMoney(v) raised and a SMALL vibration played.
  void LooseOrWinMoneyWithFx(int v, bool specialEndLevel);
  // A rival's theft: LooseOrWinMoneyWithFx(v, false), remembered as the cause should the
  // wealth reach 0 before another loss.
  void LoseToRival(int v);
  // Shows `value` as the wealth (see the file comment) and applies the game-over rule: at 0
  // or less with gameOverAt0 the run is lost, or with ifGameoverWaitOneMoreErrorAt0 the
  // danger is armed first (unless "Die_At_0" is active) and the next update that still
  // finds 0 loses; any update above 0 disarms it.
  void ForceRichPoorValue(int value, bool init);
  // True while the game clock is before protectedUntil.
  [[nodiscard]] bool Protected() const;

  // Contact handlers (subscribed at setup; public for the handlers of the track).
  // A pickup: its value truncated toward zero, uncapped for finish-stretch items.
  void OnPickUpItem(PickUpItem* item);
  // A continuous zone starts (Rich: gain drift and particles, Poor: loss) or ends.
  void OnEnterContinueItem(ContinuePickUpZone* zone);
  void OnEnterContinueZone(TypeItem kind);
  void OnExitContinueItem();
  // A threshold zone judges the displayed wealth once; below its threshold the run is lost
  // at once (whatever gameOverAt0 says).
  void OnThresholdZone(ThresholdRichZone* zone);
  // The tier changed: "good" (richer) or "bad" on the animator.
  void OnChangeCloth(bool good);

  // Moves `value` toward `target` by dt × rate truncated toward zero (never past it).
  // `stillMoving` is false only when this step reached the target exactly or passed it; a
  // value already on its target reports true.
  static int MoveToward(int value, int target, int rate, float dt, bool& stillMoving);

  void Reflect(engine::Visitor& v) override;

 protected:
  void OnUpdate() override;

 private:
  [[nodiscard]] int MaxValueRich() const;
  void SetAnimBool(const char* name, bool value) const;
  void StopContinueParticles() const;

  engine::Ref<Player> player_;
  engine::Connections connections_;
  float protectedUntil_ = -1;
  int richPoor_ = 0;
  int targetRichPoor_ = 0;
  int tmpTargetRichPoor_ = 0;
  bool nextGameOver_ = false;
  LossCause lastLoss_ = LossCause::Broke;  // what the last loss came from
  LossCause lossCause_ = LossCause::None;
  bool needUpdateTargetRichPoor_ = false;
  float needUpdateContinueRichPoor_ = 0;
};

}  // namespace game
