#pragma once
// Player: the hub on the runner's root object. At creation it finds the character animator
// (the first one under visualCont), sets up the mover and the wealth manager, hides the
// gauge, listens to the finish and the wealth manager's loss, and reports ready. It holds
// the run flags (started, dead, won) that only it writes, drives the character animator,
// and reacts to losing, reviving, the finish gates and the shop preview. The run controller
// listens to onWin (with the currency multiplier of the gate where the run ended) and
// onLose.

#include "engine/core/event.h"
#include "engine/scene/ref.h"
#include "engine/scene/routine.h"
#include "game/runner/loss_cause.h"
#include "game/shell/core_behaviour.h"

namespace engine {
class Animator;
class Transform;
}  // namespace engine

namespace toolkit {
class FX;
}

namespace game {

class AIBase;
class AIHandler;
class CheckpointsHandler;
class MovePlayer;
class RichManagePlayer;
class SlotMachine;
class SlotMachineHandler;
class WinHandler;
class WinZone;

class Player final : public CoreBehaviour {
 public:
  // Out of line: the referenced component types are complete only there.
  Player();
  Player(const Player& other);
  ~Player() override;

  engine::Ref<engine::Transform> visualCont;  // container of the visual model
  engine::Ref<MovePlayer> movePlayer;
  engine::Ref<RichManagePlayer> richManagePlayer;
  engine::Ref<WinHandler> winHandler;
  engine::Ref<AIHandler> aIsHandler;  // contacts with rival runners
  engine::Ref<SlotMachineHandler> slotMachineHandler;
  engine::Ref<CheckpointsHandler> checkpointsHandler;
  float shopModeChangeRichDelay = 1;           // seconds between two looks in the shop preview
  engine::Ref<toolkit::FX> shopChangeStateFx;  // played at each look of the shop preview

  engine::Event<int> onWin;  // the currency multiplier of the last win zone
  engine::Event<> onLose;

  [[nodiscard]] bool Started() const { return started_; }
  [[nodiscard]] bool isDie() const { return isDie_; }
  [[nodiscard]] bool Win() const { return win_; }
  [[nodiscard]] bool BestWin() const { return bestWin_; }
  [[nodiscard]] bool IsReady() const { return isReady_; }
  [[nodiscard]] bool ShopMode() const { return shopMode_; }
  // The character animator (null when the model has none).
  [[nodiscard]] engine::Animator* anim() const;

  // Starts the run: the mover runs, the gauge shows.
  void Go();
  // Back from a loss: to the last checkpoint passed, else to the level start when
  // "Checkpoints" is active, else where it lost; offsets and lean reset, "Revive" played,
  // the wealth back at its start with the protection running, the gauge shown.
  void Revive();
  // The runner lost: flags it dead, leaves any continuous zone, clears the animator's
  // bools, stops the run animation, plays "Lose", raises onLose, hides the gauge and
  // vibrates (BIG). A dead runner does not lose again. `cause` is kept until a revive.
  void OnLose(LossCause cause = LossCause::Broke);
  // Why the run was last lost (None while it has not been, or since a revive).
  [[nodiscard]] LossCause lossCause() const { return lossCause_; }
  // Clears "bad", "good", "pickpocket", "SlotMachineWin_Top", "SlotMachineLose_Top" and
  // "pickpocket_Top", in that order.
  void SetAllBoolAnimFalse();
  // The shop preview: cycles the wealth tiers (each key of the tier table + 1), showing each
  // for shopModeChangeRichDelay seconds, until ExitShopSkinMode puts the wealth back at
  // richValueStart.
  void ShopSkinMode();
  void ExitShopSkinMode();
  // A finish gate (raised by the WinHandler): with its tier reached the gate opens and the
  // run goes on (lateral control as the gate says), paying the gate's toll; otherwise, or at the
  // millionaire gate, the run ends here (see WinAt). Without "Final_Momentum" reaching
  // "MILLIONAIRE" is the best finish wherever the run stops; with it, only the millionaire gate is.
  void OnTryPassDoor(WinZone* zone);
  // The best finish at a gate that is not the last: BestWin, and that gate opens too.
  void WinMillionaire();
  // A slot machine the runner walked into: it pays or takes; the runner cheers or sulks
  // with its upper body and keeps running under "No_Break_Walk_Event", otherwise it stops
  // for the machine's TimeWaitBeforeMove.
  void OnUseSlotMachine(SlotMachine* machine);
  // A rival runner the runner touched: when it acts (a theft or a photo), the runner
  // reacts with its upper body and keeps running under "No_Break_Walk_Event", otherwise
  // stops for the rival's TimeWaitBeforeMove, robbed ("pickpocket") or cheering
  // ("SlotMachineWin"). A rival that shrugs leaves the runner as it is.
  void OnAIDisable(AIBase* rival);
  // Ends the run at the finish: flags the win (and the best finish), stops the run
  // animation, plays "Win", hides the gauge, vibrates (BIG), marks the finish won and
  // raises onWin(multCurrency).
  void WinAt(int multCurrency, bool best);

  // Animator helpers for the track's handlers: nothing without an animator.
  void SetAnimBool(const char* name, bool value) const;
  void SetAnimFloat(const char* name, float value) const;
  void SetAnimTrigger(const char* name) const;
  // Shows or hides the wealth gauge over the head.
  void ShowGauge(bool shown) const;

  void Reflect(engine::Visitor& v) override;

 protected:
  void OnCreated() override;

 private:
  engine::Routine CycleLooks();

  engine::Ref<engine::Animator> anim_;
  engine::Connections connections_;
  bool started_ = false;
  bool isDie_ = false;
  LossCause lossCause_ = LossCause::None;
  bool win_ = false;
  bool bestWin_ = false;
  bool isReady_ = false;
  bool shopMode_ = false;
};

}  // namespace game
