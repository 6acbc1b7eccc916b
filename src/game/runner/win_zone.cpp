/*
 * Runs a gate's label and its opening. OnCreated resets the clock and shows x0, OnUpdate then
 * raises the number frame by frame through ShowMultiplier, which keeps shown_ equal to the text,
 * and Pass triggers the opening independently of the count.
 */
#include "game/runner/win_zone.h"

#include <fmt/format.h>
#include <algorithm>

#include "engine/animation/animator.h"
#include "engine/engine.h"
#include "engine/render_scene/graphics_components.h"
#include "engine/scene/scene_object.h"
#include "toolkit/fx/fx.h"

namespace game {

WinZone::WinZone() = default;
WinZone::WinZone(const WinZone& other) = default;
WinZone::~WinZone() = default;

void WinZone::OnCreated() {
  countTime_ = 0;
  ShowMultiplier(0);
}

void WinZone::OnUpdate() {
  if (!multCurrency || shown_ == multCurency)
    return;
  countTime_ += engine().time().deltaTime();
  // The cast below drops the fraction: a multiplier of 5 over 0.6 s shows x2 at 0.3 s (5 * 0.5 =
  // 2.5) and x5 only once t reaches 1. A duration of 0 or less goes straight to the end.
  const float t = countDuration > 0 ? std::min(1.0f, countTime_ / countDuration) : 1.0f;
  ShowMultiplier(static_cast<int>(static_cast<float>(multCurency) * t));
}

void WinZone::ShowMultiplier(int value) {
  engine::TextMesh* label = multCurrency.Get();
  // shown_ starts at -1, so the first call with 0 still writes the text.
  if (label == nullptr || value == shown_)
    return;
  shown_ = value;
  label->text = fmt::format("x{}", value);
}

void WinZone::Pass() {
  passed_ = true;
  if (engine::Animator* animator = doorAnim.Get())
    animator->SetTrigger("Open");
  passDoor.Play(&transform());
  if (engine::SceneObject* shown = gift.Get())
    shown->SetActive(true);
  toolkit::FX::TryPlayInstance(Fx.Get(), &transform(), nullptr);
}

void WinZone::Reflect(engine::Visitor& v) {
  v("multCurrency", multCurrency);
  v("multCurency", multCurency);
  v("millionaire", millionaire);
  v("moveActive", moveActive);
  v("toll", toll);
  v("doorLevel", doorLevel);
  v("doorAnim", doorAnim);
  v("gift", gift);
  v("Fx", Fx);
  v("passDoor", passDoor);
  v("countDuration", countDuration);
}

}  // namespace game
