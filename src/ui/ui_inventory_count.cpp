/*
 * Sends a group of pooled icons flying to the counter, with one routine per icon. OnCollect gives
 * out the start delays through nextPoppingCoinMinTime, which outlives the call, so a second win
 * queues behind the first. FlyIcon waits out its delay before it takes an icon from the pool, then
 * places it, sets its target and starts the move. The number itself is not touched here.
 */
#include "ui/ui_inventory_count.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "engine/engine.h"
#include "engine/scene/scene_object.h"
#include "game/shell/app_controller.h"
#include "toolkit/pools_manager.h"
#include "toolkit/widgets/ui_utils.h"

namespace game {

namespace {
constexpr float kMaxFinalInTangent = 5.0f;  // each icon's path bends a little differently
}

void UIInventoryCount::Reflect(engine::Visitor& v) {
  v("counter", counter);
  v("poppingPrefab", poppingPrefab);
  v("TargetPos", TargetPos);
  v("poppingCont", poppingCont);
  v("minPoppinDT", minPoppinDT);
  v("maxPoppingGroupDuration", maxPoppingGroupDuration);
  v("maxPoppingGroupDelta", maxPoppingGroupDelta);
  v("maxCount", maxCount);
  v("collectSFX", collectSFX);
  v("collectDoneSFX", collectDoneSFX);
}

void UIInventoryCount::Setup(AppController* app) {
  appController = app;
}

void UIInventoryCount::PlayAtCounter(const toolkit::SFX& sfx) {
  if (sfx.empty())
    return;
  toolkit::UIIncrementableCounter* number = counter.Get();
  sfx.Play(number != nullptr ? &number->transform() : &transform());
}

void UIInventoryCount::OnCollect(int count, engine::Transform* from, bool align) {
  const int n = std::min(count, maxCount);
  float dt = minPoppinDT;
  // The group is squeezed to fit maxPoppingGroupDuration. With the defaults, 20 icons get 1.0 / 20
  // = 0.05 s each, while 5 icons would get 0.2 s and so keep the smaller 0.1 s.
  if (n >= 2) {
    const float share = maxPoppingGroupDuration / static_cast<float>(n);
    dt = share < 0 ? 0 : std::min(minPoppinDT, share);
  }
  engine::Random& random = engine().random();
  // The first icon starts with no offset; a random one is drawn for each icon after it.
  glm::vec3 offset{0.0f};
  for (int i = 0; i < n; ++i) {
    const float now = engine().time().time();
    const float delay = now < nextPoppingCoinMinTime ? nextPoppingCoinMinTime - now : 0.0f;
    StartRoutine(FlyIcon(delay, from, offset, i == 0, align));
    offset = {random.Range(-maxPoppingGroupDelta.x, maxPoppingGroupDelta.x),
              random.Range(-maxPoppingGroupDelta.y, maxPoppingGroupDelta.y),
              maxPoppingGroupDelta.z};
    // The next free slot, on the game clock. At time 10 with dt 0.1, the delays come out as 0, 0.1
    // and 0.2 s.
    nextPoppingCoinMinTime = now + delay + dt;
  }
  PlayAtCounter(collectSFX);
}

engine::Routine UIInventoryCount::FlyIcon(float delay, engine::Ref<engine::Transform> from,
                                          glm::vec3 offset, bool first, bool align) {
  // Read before the wait, so an aligned icon still starts where the win happened if the source
  // moves or goes away meanwhile.
  glm::vec3 start = from ? from->position() : glm::vec3(0.0f);
  co_await engine::Seconds(delay);
  toolkit::UIMoveToTarget* prefab = poppingPrefab.Get();
  engine::Transform* parent = align ? poppingCont.Get() : from.Get();
  if (prefab == nullptr || parent == nullptr)
    co_return;
  toolkit::UIMoveToTarget* icon = toolkit::PoolsManager::InstantiatePrefab(
      prefab, parent, glm::vec3(0.0f), glm::quat(1, 0, 0, 0), false);
  if (icon == nullptr)
    co_return;
  if (!icon->xCurve.empty()) {
    icon->xCurve[icon->xCurve.length() - 1].inTangent =
        engine().random().Range(0.0f, kMaxFinalInTangent);
  }
  start += offset;
  auto* rect = icon->GetComponent<engine::ui::RectTransform>();
  if (align) {
    if (rect != nullptr)
      toolkit::UIUtils::AlignToWorldPosition(start, *rect);
  } else if (engine::Transform* cont = poppingCont.Get()) {
    icon->transform().SetParent(cont, true);
  }
  icon->target = TargetPos;
  if (first) {
    // This flight only: a pooled icon used again later must not sound it.
    auto done = std::make_shared<engine::Connection>();
    // The handler has to disconnect itself, but its connection exists only once Add has returned,
    // so the two share it through `done`.
    engine::Ref<UIInventoryCount> self(this);
    *done = icon->onMoveDone.Add([self, done] {
      if (UIInventoryCount* owner = self.Get())
        owner->PlayAtCounter(owner->collectDoneSFX);
      done->Disconnect();
    });
  }
  icon->object().SetActive(true);
  icon->StartMove();
}

}  // namespace game
