/*
 * Holds the runner's wealth as three numbers: richPoor_ is what is shown, targetRichPoor_ is where
 * it is heading, and tmpTargetRichPoor_ is the score reported to listeners. Pickups, tolls, rivals
 * and carpets change the targets, and OnUpdate then walks the shown value after them.
 * ForceRichPoorValue is the one place that writes the shown value; it passes it to the animator,
 * the mover, the looks and the gauge and decides whether reaching zero loses the run. Setup has to
 * run first, as it supplies the player and the subscriptions.
 */
#include "game/runner/rich_manage_player.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/animator.h"
#include "engine/engine.h"
#include "game/runner/cam_controller.h"
#include "game/runner/continue_pick_up_handler.h"
#include "game/runner/continue_pick_up_zone.h"
#include "game/runner/move_player.h"
#include "game/runner/pick_up_item_handler.h"
#include "game/runner/player.h"
#include "game/runner/player_gauge.h"
#include "game/runner/threshold_rich_handler.h"
#include "game/runner/threshold_rich_zone.h"
#include "game/runner/visual_player_rich_poor.h"
#include "services/ab_features.h"
#include "services/ab_features_controller.h"
#include "toolkit/fx/fx.h"
#include "toolkit/vibration_manager.h"

namespace game {

RichManagePlayer::RichManagePlayer() = default;
RichManagePlayer::RichManagePlayer(const RichManagePlayer& other) = default;
RichManagePlayer::~RichManagePlayer() = default;

// Moves by whole units and does not pass the target. With a rate of 40 and dt of 0.25 the step is
// 10, so 50 heading for 35 gives 40 and still moving, then 35 and done. A value already at its
// target is returned unchanged and reported as still moving.
int RichManagePlayer::MoveToward(int value, int target, int rate, float dt, bool& stillMoving) {
  const int step = static_cast<int>(dt * static_cast<float>(rate));
  if (value > target) {
    const int next = value - step;
    stillMoving = next > target;
    return std::max(next, target);
  }
  if (value < target) {
    const int next = value + step;
    stillMoving = next < target;
    return std::min(next, target);
  }
  stillMoving = true;
  return value;
}

int RichManagePlayer::MaxValueRich() const {
  const CoreDef* def = GetCoreDef();
  return def != nullptr ? def->player.maxValueRich : 100;
}

void RichManagePlayer::SetAnimBool(const char* name, bool value) const {
  if (const Player* p = player_.Get())
    p->SetAnimBool(name, value);
}

void RichManagePlayer::StopContinueParticles() const {
  if (toolkit::FX* gain = fxGainContinue.Get())
    gain->StopParticles();
  if (toolkit::FX* loss = fxLooseContinue.Get())
    loss->StopParticles();
}

void RichManagePlayer::Setup(Player* p) {
  if (ContinuePickUpHandler* carpets = continuePickUpHandler.Get())
    carpets->Setup();
  // Stored before the start value is applied, because ForceRichPoorValue drives the animator and
  // the speed through it.
  player_ = p;
  const CoreDef* def = GetCoreDef();
  const int start = def != nullptr ? def->player.richValueStart : 0;
  targetRichPoor_ = tmpTargetRichPoor_ = start;
  ForceRichPoorValue(start, true);
  if (PickUpItemHandler* pickups = pickUpItemHandler.Get()) {
    connections_ +=
        pickups->onPickUpItem.Add(this, [this](PickUpItem* item) { OnPickUpItem(item); });
  }
  if (ContinuePickUpHandler* carpets = continuePickUpHandler.Get()) {
    connections_ += carpets->onEnterContinueItem.Add(
        this, [this](ContinuePickUpZone* zone) { OnEnterContinueItem(zone); });
    connections_ += carpets->onExitContinueItem.Add(this, [this] { OnExitContinueItem(); });
  }
  if (ThresholdRichHandler* thresholds = thresholdRichHandler.Get()) {
    connections_ += thresholds->onThresholdZone.Add(
        this, [this](ThresholdRichZone* zone) { OnThresholdZone(zone); });
  }
  // Connected after the start value was applied, so the first look does not set off the sound,
  // effect and camera push of a tier change.
  if (game::VisualPlayerRichPoor* looks = visualPlayerRichPoor.Get())
    connections_ += looks->onChangeCloth.Add(this, [this](bool good) { OnChangeCloth(good); });
  StopContinueParticles();
}

void RichManagePlayer::Go() {
  game::VisualPlayerRichPoor* looks = visualPlayerRichPoor.Get();
  if (looks == nullptr)
    return;
  if (PlayerGauge* gauge = looks->playerGauge.Get())
    gauge->ActiveGauge(true);
  looks->ForceGaugeValue(richPoor_);
}

void RichManagePlayer::Revive() {
  const CoreDef* def = GetCoreDef();
  if (def == nullptr)
    return;
  ClearContinueZones();
  needUpdateTargetRichPoor_ = false;
  // The comparison in Protected is strict: revived at 40 s with a duration of 3, the runner is
  // protected up to, but not at, 43 s.
  protectedUntil_ = engine().time().time() + def->reviveProtectionDuration;
  lossCause_ = LossCause::None;
  lastLoss_ = LossCause::Broke;
  targetRichPoor_ = tmpTargetRichPoor_ = def->player.richValueStart;
  // A start value above zero also clears nextGameOver_ and the gauge's danger state, so the
  // warning from before the loss does not carry over.
  ForceRichPoorValue(def->player.richValueStart, true);
}

void RichManagePlayer::ClearContinueZones() {
  if (ContinuePickUpHandler* carpets = continuePickUpHandler.Get())
    carpets->Clear();
  StopContinueParticles();
  needUpdateContinueRichPoor_ = 0;
}

// Sets wealth and score together. With force the shown value jumps as well, even outside a run,
// which the shop preview depends on.
void RichManagePlayer::SetRichPoorValue(int value, bool force) {
  targetRichPoor_ = tmpTargetRichPoor_ = value;
  if (force)
    ForceRichPoorValue(value, true);
}

bool RichManagePlayer::Protected() const {
  return engine().time().time() < protectedUntil_;
}

// Works in two stages: a carpet first moves the target, then the shown value follows the target
// within the same frame. Nothing moves before the run starts or after a loss.
void RichManagePlayer::OnUpdate() {
  const Player* p = player_.Get();
  if (p == nullptr || !p->Started() || p->isDie())
    return;
  const CoreDef* def = GetCoreDef();
  if (def == nullptr)
    return;
  const int max = def->player.maxValueRich;
  const float dt = engine().time().deltaTime();
  // A loss zone entered under the revive protection starts draining when it ends.
  if (needUpdateContinueRichPoor_ > 0 || (needUpdateContinueRichPoor_ < 0 && !Protected())) {
    needUpdateTargetRichPoor_ = true;
    const int before = targetRichPoor_;
    // Speeds are fractions of the maximum per second: 0.25 with a maximum of 100 gives 25 units
    // per second.
    const int rate = static_cast<int>(def->player.speedIncValueOnZone * static_cast<float>(max));
    bool moving = false;
    const int after =
        MoveToward(before, needUpdateContinueRichPoor_ > 0 ? max : 0, rate, dt, moving);
    // No change means the target has reached its end, or the step was below one unit, so the
    // carpet effect stops.
    if (after == before)
      StopContinueParticles();
    if (after < before)
      lastLoss_ = LossCause::Broke;
    targetRichPoor_ = after;
    if (after != before) {
      // A carpet moves the wealth and so the score with it: the in-run counter ticks along
      // and the coins of a win are the wealth the runner shows.
      tmpTargetRichPoor_ += after - before;
      // The score moves by the same difference instead of being set to the target, so an offset
      // between the two is kept: target 60 to 58 takes a score of 75 to 73.
      onUpdateScore.Raise(tmpTargetRichPoor_);
    }
    onChangeMoney.Raise(static_cast<float>(after - before));
  }
  if (needUpdateTargetRichPoor_) {
    const int rate = static_cast<int>(def->player.SpeedRichPoorValue * static_cast<float>(max));
    bool moving = false;
    const int shown = MoveToward(richPoor_, targetRichPoor_, rate, dt, moving);
    // Stored before the call below, which can raise onLose; a listener that resets this flag is
    // then not overwritten.
    needUpdateTargetRichPoor_ = moving;
    ForceRichPoorValue(shown, false);
  }
}

void RichManagePlayer::ForceRichPoorValue(int value, bool init) {
  richPoor_ = value;
  const int max = MaxValueRich();
  // The fraction is not clamped. An end-level gain can carry the wealth past the maximum, and 120
  // of 100 gives 1.2.
  const float f = max != 0 ? static_cast<float>(value) / static_cast<float>(max) : 0.0f;
  Player* p = player_.Get();
  if (p != nullptr) {
    p->SetAnimFloat("Rich", f);
    if (MovePlayer* mover = p->movePlayer.Get())
      mover->ChangeSpeedRatio(f);
  }
  game::VisualPlayerRichPoor* looks = visualPlayerRichPoor.Get();
  PlayerGauge* gauge = looks != nullptr ? looks->playerGauge.Get() : nullptr;
  if (looks != nullptr)
    looks->UpdateRichPoorValue(richPoor_, init, false);
  // The maximum state starts one unit early, so with a maximum of 100 it is on from 99.
  if (gauge != nullptr)
    gauge->ActiveMax(richPoor_ >= max - 1);
  const CoreDef* def = GetCoreDef();
  bool armed = false;
  // With the extra-chance rule, the first update at zero just arms the danger state, and the next
  // update still at zero loses the run. An update above zero in between disarms it. Die_At_0 skips
  // the warning.
  if (richPoor_ <= 0 && def != nullptr && def->player.gameOverAt0) {
    if (!def->player.ifGameoverWaitOneMoreErrorAt0 || nextGameOver_ ||
        ABFeaturesController::IsActive(engine(), ABFeatures::Die_At_0)) {
      // Set before the event, because the player asks for the cause while handling it.
      lossCause_ = lastLoss_;
      onLose.Raise();
      return;
    }
    armed = true;
  }
  nextGameOver_ = armed;
  if (gauge != nullptr)
    gauge->ActiveDanger(armed);
}

void RichManagePlayer::LooseOrWinMoneyWithFx(int v, bool specialEndLevel) {
  if (v == 0)
    return;
  // Protection drops the whole loss, including its effect, events and vibration.
  if (v < 0 && Protected())
    return;
  if (v < 0)
    lastLoss_ = LossCause::Broke;
  toolkit::FX::TryPlayInstance((v < 0 ? fxLoosePickUp : fxGainPickUp).Get(), spawnFx.Get(),
                               nullptr);
  targetRichPoor_ += v;
  needUpdateTargetRichPoor_ = true;
  // An end-level change is added to both numbers without limits, while a normal one is clamped and
  // brings the score back level with the wealth. With a maximum of 100, adding 10 to 95 gives 105
  // in the first case when both start level, and 100 in the second.
  if (specialEndLevel) {
    tmpTargetRichPoor_ += v;
    onUpdateScore.Raise(tmpTargetRichPoor_);
  } else {
    targetRichPoor_ = tmpTargetRichPoor_ = std::clamp(targetRichPoor_, 0, MaxValueRich());
    onUpdateScore.Raise(targetRichPoor_);
  }
  // Reports the amount asked for, not what remained after clamping; in that normal case listeners
  // get 10 although the wealth rose by 5.
  onChangeMoney.Raise(static_cast<float>(v));
  toolkit::VibrationManager::Vibrate(engine(), toolkit::VibrationType::SMALL);
}

void RichManagePlayer::LoseToRival(int v) {
  LooseOrWinMoneyWithFx(v, false);
  // Has to come after the call above, which records Broke. The shown value reaches zero later, in
  // OnUpdate, so a loss caused by this theft is reported as Rival.
  if (v < 0 && !Protected())
    lastLoss_ = LossCause::Rival;
}

void RichManagePlayer::OnPickUpItem(PickUpItem* item) {
  // The fraction is cut toward zero: 2.9 counts as 2, and -0.5 becomes 0, which changes nothing.
  if (item != nullptr)
    LooseOrWinMoneyWithFx(static_cast<int>(std::trunc(item->valueChange)), item->specialPickupEnd);
}

void RichManagePlayer::OnEnterContinueItem(ContinuePickUpZone* zone) {
  if (zone != nullptr)
    OnEnterContinueZone(zone->typeItem);
}

void RichManagePlayer::OnEnterContinueZone(TypeItem kind) {
  const bool gain = kind == TypeItem::Rich;
  toolkit::FX* start = (gain ? fxGainContinue : fxLooseContinue).Get();
  toolkit::FX* stop = (gain ? fxLooseContinue : fxGainContinue).Get();
  if (stop != nullptr)
    stop->StopParticles();
  if (start != nullptr)
    start->PlayParticles();
  // Only the sign is used, as a direction; the speed comes from the definition. Entering the
  // opposite kind of carpet simply replaces it.
  needUpdateContinueRichPoor_ = gain ? 1.0f : -1.0f;
}

void RichManagePlayer::OnExitContinueItem() {
  StopContinueParticles();
  needUpdateContinueRichPoor_ = 0;
}

void RichManagePlayer::OnThresholdZone(ThresholdRichZone* zone) {
  if (zone == nullptr)
    return;
  // Compares the shown wealth, not the target, so a gain still being counted up does not help yet.
  // With a threshold of 40, 40 passes and 39 fails.
  const bool fails = richPoor_ < zone->thresholdToPass;
  zone->TryTakeThePass(!fails);
  if (fails) {
    lossCause_ = LossCause::WealthGate;
    onLose.Raise();
  }
}

void RichManagePlayer::OnChangeCloth(bool good) {
  if (Player* p = player_.Get())
    (good ? GoodCloth : BadCloth).Play(&p->transform());
  toolkit::FX::TryPlayInstance((good ? fxTierUp : fxTierDown).Get(), spawnFx.Get(), nullptr);
  if (auto* camera = engine().FindObjectOfType<CamController>()) {
    // The camera is pushed only when it follows this runner.
    if (camera->followTarget() == player_.Get())
      camera->Push();
  }
  SetAnimBool("bad", !good);
  SetAnimBool("good", good);
}

void RichManagePlayer::Reflect(engine::Visitor& v) {
  // The content name starts with a capital, unlike the member, so it must not be changed to match.
  v("VisualPlayerRichPoor", visualPlayerRichPoor);
  v("pickUpItemHandler", pickUpItemHandler);
  v("continuePickUpHandler", continuePickUpHandler);
  v("thresholdRichHandler", thresholdRichHandler);
  v("fxGainContinue", fxGainContinue);
  v("fxLooseContinue", fxLooseContinue);
  v("fxGainPickUp", fxGainPickUp);
  v("fxLoosePickUp", fxLoosePickUp);
  v("fxTierUp", fxTierUp);
  v("fxTierDown", fxTierDown);
  v("spawnFx", spawnFx);
  v("GoodCloth", GoodCloth);
  v("BadCloth", BadCloth);
  v("onLose", onLose);
  v("onChangeMoney", onChangeMoney);
  v("onUpdateScore", onUpdateScore);
}

}  // namespace game
