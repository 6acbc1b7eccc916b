/*
 * Turns what happens to the runner into animator calls, gauge changes, pauses of the mover and run
 * flags. OnCreated subscribes to the wealth manager, the finish, the rivals and the slot machines,
 * and those events drive the reactions during a run. Go sets the flag that lets the wealth manager
 * do its per-frame work. A loss ends in OnLose and is undone by Revive, while a finish ends in
 * WinAt, which nothing here undoes. The shop preview runs apart from this, as a routine that
 * forces wealth values.
 */
#include "game/runner/player.h"

#include <algorithm>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/engine.h"
#include "engine/scene/scene_object.h"
#include "game/runner/ai_base.h"
#include "game/runner/ai_handler.h"
#include "game/runner/checkpoints.h"
#include "game/runner/checkpoints_handler.h"
#include "game/runner/move_player.h"
#include "game/runner/player_gauge.h"
#include "game/runner/rich_manage_player.h"
#include "game/runner/slot_machine.h"
#include "game/runner/slot_machine_handler.h"
#include "game/runner/swerve_x_input_handler.h"
#include "game/runner/visual_player_rich_poor.h"
#include "game/runner/win_handler.h"
#include "game/runner/win_zone.h"
#include "services/ab_features.h"
#include "services/ab_features_controller.h"
#include "toolkit/fx/fx.h"
#include "toolkit/vibration_manager.h"

namespace game {

Player::Player() = default;
Player::Player(const Player& other) = default;
Player::~Player() = default;

namespace {
constexpr const char* kMillionaire = "MILLIONAIRE";
}

// The order matters: the wealth manager's Setup applies the start wealth at once, and that reaches
// back through this object to the animator and the mover. Both therefore have to be in place
// before it runs.
void Player::OnCreated() {
  if (engine::Transform* visual = visualCont.Get())
    anim_ = visual->object()->GetComponentInChildren<engine::Animator>(true);
  if (movePlayer)
    movePlayer->Setup(this);
  if (richManagePlayer) {
    richManagePlayer->Setup(this);
    // The cause is read when the event fires, not when it is connected. The wealth manager stores
    // its cause before raising onLose, so the value seen here belongs to the current loss.
    connections_ += richManagePlayer->onLose.Add(this, [this] {
      OnLose(richManagePlayer ? richManagePlayer->lossCause() : LossCause::Broke);
    });
  }
  ShowGauge(false);
  if (winHandler)
    connections_ +=
        winHandler->onTryPassDoor.Add(this, [this](WinZone* zone) { OnTryPassDoor(zone); });
  if (aIsHandler)
    connections_ +=
        aIsHandler->onAIDisable.Add(this, [this](AIBase* rival) { OnAIDisable(rival); });
  if (slotMachineHandler) {
    connections_ += slotMachineHandler->onUseSlotMachine.Add(
        this, [this](SlotMachine* machine) { OnUseSlotMachine(machine); });
  }
  isReady_ = true;
}

engine::Animator* Player::anim() const {
  return anim_.Get();
}

void Player::SetAnimBool(const char* name, bool value) const {
  if (engine::Animator* animator = anim_.Get())
    animator->SetBool(name, value);
}

void Player::SetAnimFloat(const char* name, float value) const {
  if (engine::Animator* animator = anim_.Get())
    animator->SetFloat(name, value);
}

void Player::SetAnimTrigger(const char* name) const {
  if (engine::Animator* animator = anim_.Get())
    animator->SetTrigger(name);
}

// The gauge is reached through the wealth manager and its looks component. If a link of that chain
// is unset, the call does nothing.
void Player::ShowGauge(bool shown) const {
  RichManagePlayer* rich = richManagePlayer.Get();
  VisualPlayerRichPoor* looks = rich != nullptr ? rich->visualPlayerRichPoor.Get() : nullptr;
  if (PlayerGauge* gauge = looks != nullptr ? looks->playerGauge.Get() : nullptr)
    gauge->ActiveGauge(shown);
}

void Player::Go() {
  if (movePlayer)
    movePlayer->Go();
  if (richManagePlayer)
    richManagePlayer->Go();
  started_ = true;
}

// The place is chosen in order: a passed checkpoint wins whether or not the feature is active,
// then the level start, then the spot of the loss. The object is moved before the mover is told
// which case applies.
void Player::Revive() {
  MovePlayer::ReviveAt at = MovePlayer::ReviveAt::InPlace;
  if (Checkpoints* last = checkpointsHandler ? checkpointsHandler->lastCheckpoint() : nullptr) {
    transform().SetPositionAndRotation(last->transform().position(), last->transform().rotation());
    at = MovePlayer::ReviveAt::Checkpoint;
  } else if (ABFeaturesController::IsActive(engine(), ABFeatures::Checkpoints)) {
    // The level start is taken to be the world origin; the quaternion is given w first, so this is
    // no rotation.
    transform().SetPositionAndRotation(glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    at = MovePlayer::ReviveAt::Start;
  }
  if (movePlayer)
    movePlayer->Revive(at);
  isDie_ = false;
  lossCause_ = LossCause::None;
  SetAnimTrigger("Revive");
  if (richManagePlayer)
    richManagePlayer->Revive();
  ShowGauge(true);
}

void Player::OnLose(LossCause cause) {
  // The flag is set before anything else happens, so a second loss raised by an onLose listener
  // returns here.
  if (isDie_)
    return;
  isDie_ = true;
  // None is stored as Broke, so a dead runner has a cause other than None until Revive clears it.
  lossCause_ = cause == LossCause::None ? LossCause::Broke : cause;
  if (richManagePlayer)
    richManagePlayer->ClearContinueZones();
  SetAllBoolAnimFalse();
  SetAnimFloat("Speed", 0);
  SetAnimTrigger("Lose");
  onLose.Raise();
  ShowGauge(false);
  toolkit::VibrationManager::Vibrate(engine(), toolkit::VibrationType::BIG);
}

void Player::SetAllBoolAnimFalse() {
  for (const char* name :
       {"bad", "good", "pickpocket", "SlotMachineWin_Top", "SlotMachineLose_Top", "pickpocket_Top"})
    SetAnimBool(name, false);
}

// A reached tier returns early with the run still going; falling past that block ends the run
// through WinAt. Without a core definition no tier counts as reached, so the run ends at the first
// gate.
void Player::OnTryPassDoor(WinZone* zone) {
  if (zone == nullptr)
    return;
  ShowGauge(false);
  SwerveXInputHandler* swerve = movePlayer ? movePlayer->swerveInput.Get() : nullptr;
  if (swerve != nullptr) {
    if (zone->moveActive) {
      swerve->activeControl(true);
    } else {
      swerve->InputCancel();
    }
  }
  const CoreDef* def = GetCoreDef();
  const int wealth = richManagePlayer ? richManagePlayer->curScore() : 0;
  if (!zone->millionaire && def != nullptr && def->HaveMinLevelRich(zone->doorLevel, wealth)) {
    if (!zone->moveActive)
      SetAnimBool("good", true);
    // The toll goes in as a negative amount with the end-level flag, so the score drops by the
    // full toll without being clamped to the wealth range. For example, a toll of 20 on a score of
    // 90 leaves 70.
    if (zone->toll > 0 && richManagePlayer)
      richManagePlayer->LooseOrWinMoneyWithFx(-zone->toll, true);
    if (winHandler)
      winHandler->PassZone();
    return;
  }
  bool best = false;
  if (!ABFeaturesController::IsActive(engine(), ABFeatures::Final_Momentum)) {
    if (def != nullptr && def->HaveMinLevelRich(kMillionaire, wealth)) {
      WinMillionaire();
      best = true;
    }
  } else {
    best = zone->millionaire;
  }
  // LastWinZone is read after WinMillionaire has had its chance to call PassZone, so keep that
  // order. When it returns null, the multiplier of the touched gate is used.
  WinZone* last = winHandler ? winHandler->LastWinZone() : nullptr;
  WinAt(last != nullptr ? last->multCurency : zone->multCurency, best);
}

// The flag set here survives WinAt, which combines it with its own argument instead of overwriting
// it.
void Player::WinMillionaire() {
  bestWin_ = true;
  if (winHandler)
    winHandler->PassZone();
}

void Player::OnUseSlotMachine(SlotMachine* machine) {
  if (machine == nullptr || !richManagePlayer)
    return;
  const bool won = machine->UseSlotMachine(*richManagePlayer);
  // Clearing comes before setting, so a win followed by a loss leaves just the losing one of the
  // two _Top bools set.
  SetAllBoolAnimFalse();
  if (ABFeaturesController::IsActive(engine(), ABFeatures::No_Break_Walk_Event)) {
    SetAnimBool(won ? "SlotMachineWin_Top" : "SlotMachineLose_Top", true);
    return;
  }
  SetAnimTrigger(won ? "SlotMachineWin" : "SlotMachineLose");
  if (movePlayer)
    movePlayer->WaitBeforeMove(machine->TimeWaitBeforeMove);
}

void Player::OnAIDisable(AIBase* rival) {
  // A rival acts once per contact, however many of its colliders the runner meets.
  if (rival == nullptr || !rival->isActive() || !richManagePlayer)
    return;
  // The wealth manager is required, but the body may be null. A false result returns before the
  // bools are cleared, so the current animation goes on undisturbed.
  if (!rival->PlayerIsCatch(*richManagePlayer, movePlayer ? movePlayer->body.Get() : nullptr))
    return;
  SetAllBoolAnimFalse();
  const bool photo = rival->isPhotographer;
  if (ABFeaturesController::IsActive(engine(), ABFeatures::No_Break_Walk_Event)) {
    SetAnimBool(photo ? "SlotMachineWin_Top" : "pickpocket_Top", true);
    return;
  }
  // "SlotMachineWin" is a trigger of the runner's animator (the slot machine fires it
  // too); set as a bool it would never play.
  if (photo) {
    SetAnimTrigger("SlotMachineWin");
  } else {
    SetAnimBool("pickpocket", true);
  }
  if (movePlayer)
    movePlayer->WaitBeforeMove(rival->TimeWaitBeforeMove);
}

void Player::WinAt(int multCurrency, bool best) {
  win_ = true;
  bestWin_ = bestWin_ || best;
  SetAnimFloat("Speed", 0);
  SetAnimTrigger("Win");
  ShowGauge(false);
  toolkit::VibrationManager::Vibrate(engine(), toolkit::VibrationType::BIG);
  if (winHandler)
    winHandler->WinZone();
  // Raised last, so listeners already see Win() and BestWin() in their final state and the finish
  // marked as won.
  onWin.Raise(multCurrency);
}

void Player::ShopSkinMode() {
  shopMode_ = true;
  SetAnimTrigger("ShopSkinMode");
  StartRoutine(CycleLooks());
}

void Player::ExitShopSkinMode() {
  shopMode_ = false;
  SetAnimTrigger("ExitShopSkinMode");
  if (richManagePlayer && GetCoreDef() != nullptr)
    richManagePlayer->SetRichPoorValue(GetCoreDef()->player.richValueStart, true);
  // CycleLooks loops without an end of its own while the wealth manager exists, so it has to be
  // stopped here or it would overwrite the restored start value at its next step.
  StopAllRoutines();
}

engine::Routine Player::CycleLooks() {
  const game::CoreDef* def = GetCoreDef();
  // The empty check also protects the loop below, whose index is taken modulo the number of keys.
  if (def == nullptr || def->textByRich.empty() || !richManagePlayer)
    co_return;
  std::vector<int> keys;
  for (const auto& entry : def->textByRich)
    keys.push_back(entry.first);
  std::sort(keys.begin(), keys.end());
  // With keys 0, 30 and 60 the values shown are 1, 31, 61 and then 1 again.
  for (std::size_t i = 0;; i = (i + 1) % keys.size()) {
    // Checked on every pass because the manager can disappear while the routine is waiting.
    if (!richManagePlayer)
      co_return;
    // Forcing applies the value at once; the manager's gradual update does nothing before the run
    // has started.
    richManagePlayer->SetRichPoorValue(keys[i] + 1, true);
    toolkit::FX::TryPlayInstance(shopChangeStateFx.Get(), &transform(), nullptr);
    co_await engine::Seconds(shopModeChangeRichDelay);
  }
}

void Player::Reflect(engine::Visitor& v) {
  v("visualCont", visualCont);
  v("movePlayer", movePlayer);
  v("richManagePlayer", richManagePlayer);
  v("winHandler", winHandler);
  v("aIsHandler", aIsHandler);
  v("slotMachineHandler", slotMachineHandler);
  v("checkpointsHandler", checkpointsHandler);
  v("shopModeChangeRichDelay", shopModeChangeRichDelay);
  v("shopChangeStateFx", shopChangeStateFx);
  v("onWin", onWin);
  v("onLose", onLose);
}

}  // namespace game
