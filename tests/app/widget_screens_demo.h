#pragma once
// WidgetScreensDemo: the screen logic of the widget screens of tests/fixtures/screens.
// Tests register it before they load the fixture:
//   engine.registry().Register<fs_test::WidgetScreensDemo>("WidgetScreensDemo");

#include "engine/content/operations.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "toolkit/pooled_object.h"
#include "toolkit/pools_manager.h"
#include "toolkit/widgets/ui_incrementable_counter.h"
#include "toolkit/widgets/ui_incrementable_gauge.h"
#include "toolkit/widgets/ui_move_to_target.h"

namespace fs_test {

// What a screen of the game does with the widgets, cut down to two buttons: "Collect"
// sends coins from the button to the coin counter (each arrival counts), "Upgrade" moves
// the level gauge on by a fixed share, wrapping into the next level.
class WidgetScreensDemo final : public engine::Component {
 public:
  engine::Ref<toolkit::UIIncrementableCounter> coinCounter;
  engine::Ref<toolkit::UIIncrementableGauge> gauge;
  engine::Ref<toolkit::UIIncrementableCounter> levelCounter;    // shows level + 1
  engine::Ref<toolkit::UIIncrementableCounter> percentCounter;  // share of the level
  engine::Ref<toolkit::PooledObject> coinPrefab;
  engine::Ref<engine::ui::RectTransform> flights;  // parent of the flying coins
  engine::Ref<engine::ui::RectTransform> source;   // where the coins leave from
  engine::Ref<engine::ui::RectTransform> target;   // where they land
  int coinsPerCollect = 8;
  int coinValue = 25;
  int startCoins = 1000;
  int percentPerUpgrade = 40;

  int upgrades = 0;
  int arrivals = 0;

  void Collect() {
    const engine::ui::RectTransform* from = source.Get();
    if (coinPrefab.empty() || flights.empty() || from == nullptr)
      return;
    const glm::vec3 start = from->transform().localPosition();
    for (int i = 0; i < coinsPerCollect; ++i) {
      engine::SceneObject* coin = toolkit::PoolsManager::InstantiateObject(
          coinPrefab->object(), &flights->transform(), {}, glm::quat(1, 0, 0, 0), true);
      auto* flight = coin->GetComponent<toolkit::UIMoveToTarget>();
      // A pooled coin keeps its listener: wire each copy once.
      if (flight->target.empty())
        flight->onMoveDone.Add(this, [this] { Arrive(); });
      flight->target = target;
      flight->initialDelay = 0.06f * static_cast<float>(i);
      // A small fan around the button's centre.
      const float spread = static_cast<float>(i - coinsPerCollect / 2);
      coin->GetComponent<engine::ui::RectTransform>()->anchoredPosition = {
          start.x + 40.0f * spread, start.y + 20.0f * static_cast<float>(i % 3)};
    }
  }

  void Upgrade() {
    ++upgrades;
    const int percent = upgrades * percentPerUpgrade;
    if (auto* g = gauge.Get())
      g->SetTargetValue(static_cast<float>(percent % 100) / 100.0f, percent / 100);
    if (auto* c = levelCounter.Get())
      c->SetTargetValue(percent / 100 + 1);
    if (auto* c = percentCounter.Get())
      c->SetTargetValue(percent % 100);
  }

  template <class T>
  static void DescribeOperations(engine::OperationsBuilder<T>& b) {
    b.Add("Collect", &WidgetScreensDemo::Collect);
    b.Add("Upgrade", &WidgetScreensDemo::Upgrade);
  }
  void Reflect(engine::Visitor& v) override {
    v("coinCounter", coinCounter);
    v("gauge", gauge);
    v("levelCounter", levelCounter);
    v("percentCounter", percentCounter);
    v("coinPrefab", coinPrefab);
    v("flights", flights);
    v("source", source);
    v("target", target);
    v("coinsPerCollect", coinsPerCollect);
    v("coinValue", coinValue);
    v("startCoins", startCoins);
    v("percentPerUpgrade", percentPerUpgrade);
  }

 protected:
  void OnFirstActive() override {
    if (auto* c = coinCounter.Get())
      c->Init(startCoins);
    if (auto* c = levelCounter.Get())
      c->Init(1);
    if (auto* c = percentCounter.Get())
      c->Init(0);
    if (auto* g = gauge.Get())
      g->QuickResetToLevel(0, 0, true);
  }

 private:
  void Arrive() {
    ++arrivals;
    if (auto* c = coinCounter.Get())
      c->SetTargetValue(c->targetValue + coinValue);
  }
};

}  // namespace fs_test
