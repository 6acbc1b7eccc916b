/*
 * Keeps two fill values, the one drawn and the one aimed at, and closes the gap between them frame
 * by frame. UpdateGauge sets the aim and OnUpdate moves the bar by scaling its transform. The
 * label works from a stored localization key rather than finished text, so it can be rebuilt when
 * the language changes. Scene references that are unset are skipped, so a gauge without a label or
 * animator still fills.
 */
#include "game/runner/player_gauge.h"

#include <algorithm>

#include "engine/animation/animator.h"
#include "engine/core/math.h"
#include "engine/engine.h"
#include "engine/render_scene/graphics_components.h"
#include "engine/scene/scene_object.h"
#include "toolkit/localization/localization_manager.h"

namespace game {

PlayerGauge::PlayerGauge() = default;
PlayerGauge::PlayerGauge(const PlayerGauge& other) = default;
PlayerGauge::~PlayerGauge() = default;

void PlayerGauge::OnCreated() {
  // Only the text is rebuilt on a language change; the colour set by ChangeStatus stays.
  if (auto* localization = toolkit::LocalizationManager::Instance(engine()))
    langChanged_ = localization->OnLangChanged.Add(this, [this] { ShowLabel(); });
}

void PlayerGauge::ActiveGauge(bool active) {
  object().SetActive(active);
}

void PlayerGauge::UpdateGauge(int v, bool force) {
  const CoreDef* def = GetCoreDef();
  // A missing definition or a maximum of zero or less becomes 1, which avoids dividing by zero.
  // With a maximum of 200, a value of 50 aims at 0.25 and 260 is held at 1.
  const int max = def != nullptr && def->player.maxValueRich > 0 ? def->player.maxValueRich : 1;
  targetFill_ = engine::math::Clamp01(static_cast<float>(v) / static_cast<float>(max));
  if (force) {
    fill_ = targetFill_;
    ApplyFill();
  }
}

void PlayerGauge::OnUpdate() {
  if (fill_ == targetFill_)
    return;
  fill_ = engine::math::MoveTowards(fill_, targetFill_, fillSpeed * engine().time().deltaTime());
  ApplyFill();
}

void PlayerGauge::ApplyFill() {
  if (engine::Transform* bar = progressionGauge.Get()) {
    glm::vec3 scale = bar->localScale();
    // A zero scale would flatten the bar's normals; a sliver reads as empty.
    scale.x = std::max(fill_, 0.001f);
    bar->SetLocalScale(scale);
  }
}

void PlayerGauge::ChangeStatus(const std::string& locKey, const glm::vec4& colour) {
  // The key is stored before ShowLabel, which reads it from the field.
  locKey_ = locKey;
  ShowLabel();
  if (engine::TextMesh* label = statusTxt.Get())
    label->color = colour;
  if (engine::MeshRenderer* renderer = fillRenderer.Get()) {
    if (engine::render::Material* material = renderer->material(0))
      material->SetColor(colour);
  }
}

void PlayerGauge::ShowLabel() {
  if (engine::TextMesh* label = statusTxt.Get())
    label->text = DisplayText(locKey_);
}

std::string PlayerGauge::DisplayText(std::string_view locKey) const {
  const auto* localization = toolkit::LocalizationManager::Instance(engine());
  if (localization != nullptr && localization->CurrentLocale() != nullptr)
    return localization->Localize(locKey);
  if (const CoreDef* def = GetCoreDef()) {
    for (const auto& entry : def->textByRich) {
      if (entry.second.locKey == locKey)
        return entry.second.text;
    }
  }
  return std::string(locKey);
}

void PlayerGauge::ActiveDanger(bool active) {
  if (engine::Animator* animator = animGauge.Get())
    animator->SetBool("Danger", active);
}

void PlayerGauge::ActiveMax(bool active) {
  if (engine::Animator* animator = animGauge.Get())
    animator->SetBool("Max", active);
}

void PlayerGauge::Reflect(engine::Visitor& v) {
  v("progressionGauge", progressionGauge);
  v("fillRenderer", fillRenderer);
  v("statusTxt", statusTxt);
  v("animGauge", animGauge);
  v("fillSpeed", fillSpeed);
}

}  // namespace game
