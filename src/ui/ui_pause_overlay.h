#pragma once
// UIPauseOverlay: what the player sees when the system pauses the game during a run (the
// window loses the focus or is minimised; the phone leaves the app). On the pause
// controller's onGamePaused the game holds still (time scale 0, sound silenced, as for an
// ad) and the overlay shows "PAUSED"; on onGameResuming it counts the seconds left down;
// on onGameResumed the game goes on where it stopped and the overlay hides. Content:
//   {"type": "UIPauseOverlay", "panel": "#Panel", "countdown": "#Panel/Countdown"}
// `pause` defaults to the scene's PauseController.

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "services/ad_pause.h"
#include "toolkit/utils/pause_controller.h"
#include "toolkit/widgets/ui_incrementable_counter.h"

namespace game {

class UIPauseOverlay final : public engine::Component {
 public:
  engine::Ref<toolkit::PauseController> pause;
  engine::Ref<engine::SceneObject> panel;                  // shown while paused
  engine::Ref<toolkit::UIIncrementableCounter> countdown;  // optional: seconds left

  UIPauseOverlay() = default;
  UIPauseOverlay(const UIPauseOverlay& other)
      : engine::Component(other),
        pause(other.pause),
        panel(other.panel),
        countdown(other.countdown) {}

  void Reflect(engine::Visitor& v) override;

 protected:
  void OnCreated() override;
  void OnUpdate() override;
  void OnDestroyed() override;

 private:
  void OnPaused();
  void OnResuming();
  void OnResumed();

  AdPause hold_;
  std::int64_t shownSeconds_ = -1;
  engine::Connections connections_;
};

}  // namespace game
