/*
 * Turns a wealth value into a gauge fill, a tier label, the matching look objects and an animator
 * parameter. UpdateRichPoorValue is the full path: ChangeStatus handles the gauge and tier, then
 * the look objects are switched. A forced change sets the tier without events, vibration or punch;
 * an ordinary one does all of these, but only when the tier differs from the last one shown.
 * OnUpdate then repeats the animator value and advances the punch.
 */
#include "game/runner/visual_player_rich_poor.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/animation/animator.h"

#include "engine/engine.h"
#include "engine/scene/scene_object.h"
#include "game/level/rich_level_object.h"
#include "game/runner/player_gauge.h"
#include "toolkit/vibration_manager.h"

namespace game {

VisualPlayerRichPoor::VisualPlayerRichPoor() = default;
VisualPlayerRichPoor::VisualPlayerRichPoor(const VisualPlayerRichPoor& other) = default;
VisualPlayerRichPoor::~VisualPlayerRichPoor() = default;

namespace {

// Compares by content because lastTypeRich_ is a copy, not a pointer into the definition.
bool SameTier(const TypeRich& a, const TypeRich& b) {
  return a.text == b.text && a.locKey == b.locKey && a.color == b.color;
}

}  // namespace

const std::vector<engine::Ref<RichLevelObject>>& VisualPlayerRichPoor::levelObjects() {
  if (!levelObjectsFound_) {
    // Set before the search, so a runner without look objects is also searched only once.
    levelObjectsFound_ = true;
    for (RichLevelObject* look : object().GetComponentsInChildren<RichLevelObject>(true))
      levelObjects_.emplace_back(look);
  }
  return levelObjects_;
}

void VisualPlayerRichPoor::UpdateRichPoorValue(int v, bool init, bool /*isForce*/) {
  ChangeStatus(v, init);
  // The forced path of ChangeStatus leaves lastChange_ alone, so the starting value is stored here
  // as the base for the first richer-or-poorer comparison.
  if (init)
    lastChange_ = v;
  const CoreDef* def = GetCoreDef();
  if (def == nullptr || def->textByRich.empty())
    return;
  const std::string& tier = def->GetTextRich(v).text;
  for (const engine::Ref<RichLevelObject>& look : levelObjects()) {
    if (RichLevelObject* shown = look.Get())
      shown->object().SetActive(shown->level == tier);
  }
}

void VisualPlayerRichPoor::ChangeStatus(int v, bool force) {
  PlayerGauge* gauge = playerGauge.Get();
  if (gauge != nullptr)
    gauge->UpdateGauge(v, force);
  const CoreDef* def = GetCoreDef();
  if (def == nullptr || def->textByRich.empty())
    return;
  const TypeRich& tier = def->GetTextRich(v);
  if (force) {
    if (gauge != nullptr)
      gauge->ChangeStatus(tier.locKey, tier.color);
    lastTypeRich_ = tier;
    hasLastTypeRich_ = true;
    ShowTier(tier);
    return;
  }
  if (hasLastTypeRich_ && SameTier(tier, lastTypeRich_))
    return;
  // lastChange_ is the value at the last tier change, not at the last update, and must be read
  // before it is overwritten. A tier entered at 40 and left downward at 35 raises false, even if
  // the value reached 55 in between.
  onChangeCloth.Raise(v >= lastChange_);
  lastChange_ = v;
  if (gauge != nullptr)
    gauge->ChangeStatus(tier.locKey, tier.color);
  lastTypeRich_ = tier;
  hasLastTypeRich_ = true;
  ShowTier(tier);
  StartPunch();
  toolkit::VibrationManager::Vibrate(engine(), toolkit::VibrationType::MEDIUM);
  onChangeStatus.Raise(tier, tier.color);
}

void VisualPlayerRichPoor::ShowTier(const TypeRich& tier) {
  const CoreDef* def = GetCoreDef();
  if (def == nullptr)
    return;
  int index = 0;
  // The index is the tier's position in the iteration order of textByRich: the third entry gives
  // 2.
  for (const auto& entry : def->textByRich) {
    if (SameTier(entry.second, tier))
      break;
    ++index;
  }
  tierIndex_ = static_cast<float>(index);
  ApplyTier();
}

void VisualPlayerRichPoor::ApplyTier() {
  // An animator that is not live yet (the first tier is shown as the runner is created)
  // takes the value at the next update.
  engine::Animator* animator = GetComponent<engine::Animator>();
  if (animator == nullptr || tierIndex_ < 0)
    return;
  animator->SetFloat("Tier", tierIndex_);
}

void VisualPlayerRichPoor::StartPunch() {
  if (punchScale <= 0 || punchDuration <= 0)
    return;
  // Kept from the first punch when a new one interrupts it; the scale is then already distorted,
  // and storing it would make the distortion permanent.
  if (!punching_)
    restScale_ = transform().localScale();
  punching_ = true;
  punchTime_ = 0;
}

void VisualPlayerRichPoor::OnUpdate() {
  ApplyTier();
  if (!punching_)
    return;
  punchTime_ += engine().time().deltaTime();
  const float u = punchTime_ / punchDuration;
  if (u >= 1.0f) {
    punching_ = false;
    // Writing back the stored scale itself keeps repeated punches from drifting.
    transform().SetLocalScale(restScale_);
    return;
  }
  // A quick swell that settles back with a small dip below the normal size.
  const float swell = std::sin(glm::two_pi<float>() * u) * (1.0f - u);
  // With punchScale 0.3, u = 0.25 gives 1 + 0.3 * 0.75 = 1.225 and u = 0.75 gives about 0.974. The
  // sine is zero at u = 0.5, so the change of factor there causes no jump.
  const float k = 1.0f + punchScale * (u < 0.5f ? swell : 0.35f * swell);
  transform().SetLocalScale(restScale_ * k);
}

// Touches the gauge alone; the tier, the looks and lastChange_ stay as they are.
void VisualPlayerRichPoor::ForceGaugeValue(int v) {
  if (PlayerGauge* gauge = playerGauge.Get())
    gauge->UpdateGauge(v, true);
}

void VisualPlayerRichPoor::Reflect(engine::Visitor& v) {
  v("onChangeStatus", onChangeStatus);
  v("onChangeCloth", onChangeCloth);
  v("playerGauge", playerGauge);
  v("punchScale", punchScale);
  v("punchDuration", punchDuration);
}

}  // namespace game
