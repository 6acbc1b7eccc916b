#pragma once
// UIInventoryCount: a counted thing of the player (coins, chest-room keys) shown as a
// number that follows the saved count, and, when some are won, a group of small icons
// that fly from where they were won to the counter. The number is not driven by the
// icons: it counts toward the saved count on the change events. Base of UICoins and
// UIChestRoomKeys. Content (fields shared by both):
//   {"counter": "#Value", "poppingPrefab": "@ui/screens/flying_coin", "TargetPos": "#Fly/Target",
//    "poppingCont": "#Fly", "minPoppinDT": 0.08, "maxPoppingGroupDuration": 0.8,
//    "maxPoppingGroupDelta": [60, 60, 0], "maxCount": 15,
//    "collectSFX": {"clip": "@audio/sounds/coin"}, "collectDoneSFX": {...}}
// Icons are pooled; each waits its turn on the game clock, so consecutive wins queue
// behind the icons still waiting.

#include <climits>
#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/routine.h"
#include "engine/scene/transform.h"
#include "engine/ui/rect_transform.h"
#include "toolkit/audio/sfx.h"
#include "toolkit/widgets/ui_incrementable_counter.h"
#include "toolkit/widgets/ui_move_to_target.h"

namespace game {

class AppController;

class UIInventoryCount : public engine::Component {
 public:
  engine::Ref<toolkit::UIIncrementableCounter> counter;
  engine::Ref<toolkit::UIMoveToTarget> poppingPrefab;
  engine::Ref<engine::ui::RectTransform> TargetPos;
  engine::Ref<engine::Transform> poppingCont;
  float minPoppinDT = 0.1f;              // seconds: largest spacing of two icons of a group
  float maxPoppingGroupDuration = 1.0f;  // seconds a group of icons is spread over at most
  glm::vec3 maxPoppingGroupDelta{0.0f};  // spread of the icons' start points
  int maxCount = INT_MAX;                // most icons for one win
  toolkit::SFX collectSFX;               // optional
  toolkit::SFX collectDoneSFX;           // optional: when the first icon arrives
  engine::Ref<AppController> appController;
  float nextPoppingCoinMinTime = 0;  // game time

  // Stores the application controller; each kind also starts following its count.
  virtual void Setup(AppController* app);
  // Launches min(count, maxCount) icons from `from`: with `align` they start over the
  // screen point of `from`'s world position, otherwise at `from` itself.
  void OnCollect(int count, engine::Transform* from, bool align);
  void OnCollectAlign(int count, engine::Transform* from) { OnCollect(count, from, true); }

  void Reflect(engine::Visitor& v) override;

 protected:
  // The saved count the number follows.
  [[nodiscard]] virtual std::int64_t SavedCount() const = 0;

  engine::Connections connections_;

 private:
  engine::Routine FlyIcon(float delay, engine::Ref<engine::Transform> from, glm::vec3 offset,
                          bool first, bool align);
  void PlayAtCounter(const toolkit::SFX& sfx);
};

}  // namespace game
