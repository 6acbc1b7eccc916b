/*
 * Finds buttons by the operation their click is bound to and taps them with injected touches.
 * Start checks the button and fixes the tap point; Step, called once per frame, then plays the
 * press, the release and the raised finger from stage_ and point_ alone, so the button may vanish
 * during the tap. Both the search and Start rely on Tappable, which raycasts at the button's
 * centre.
 */
#include "host/bot/button_tapper.h"

#include <vector>

#include "engine/content/operations.h"
#include "engine/engine.h"
#include "engine/input/input_state.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace game::bot {

namespace {

// The midpoint of two opposite corners: (100, 40) and (300, 100) give (200, 70). On failure
// `centre` is left as it was.
bool Centre(const engine::ui::Button& button, glm::vec2& centre) {
  const auto* rect = button.object().GetComponent<engine::ui::RectTransform>();
  if (rect == nullptr || rect->canvas() == nullptr)
    return false;
  glm::vec3 corners[4];
  rect->GetOutputCorners(corners);
  centre = glm::vec2(corners[0] + corners[2]) * 0.5f;
  return true;
}

// Whether `o` is `ancestor` or lies below it.
bool Within(const engine::SceneObject* o, const engine::SceneObject& ancestor) {
  for (; o != nullptr; o = o->parent()) {
    if (o == &ancestor)
      return true;
  }
  return false;
}

}  // namespace

bool ButtonTapper::Tappable(engine::Engine& engine, const engine::ui::Button& button) {
  if (!button.isActiveAndEnabled() || !button.IsInteractable())
    return false;
  auto* ui = engine.FindSystem<engine::ui::UISystem>();
  glm::vec2 centre;
  if (ui == nullptr || !Centre(button, centre))
    return false;
  const std::vector<engine::ui::UiHit> hits = ui->RaycastAll(centre);
  // The front hit may be a label or icon below the button in the hierarchy, so descendants count;
  // anything else in front means the button is covered.
  return !hits.empty() && hits.front().graphic != nullptr &&
         Within(&hits.front().graphic->object(), button.object());
}

engine::ui::Button* ButtonTapper::FindCalling(engine::Engine& engine, std::string_view component,
                                              std::string_view call) {
  for (engine::ui::Button* button : engine.ComponentsOfType<engine::ui::Button>()) {
    for (const engine::PersistentCall& bound : button->onClick.calls.calls) {
      // The names are compared first, so the raycast is done only for buttons with a matching
      // call.
      if (bound.component == component && bound.call == call && Tappable(engine, *button))
        return button;
    }
  }
  return nullptr;
}

bool ButtonTapper::Start(engine::Engine& engine, engine::ui::Button& button) {
  // busy() is tested first so that a refused start cannot move the point of a tap under way.
  if (busy() || !Tappable(engine, button) || !Centre(button, point_))
    return false;
  stage_ = Stage::Press;
  return true;
}

bool ButtonTapper::Step(engine::InputState& input) {
  switch (stage_) {
    case Stage::Idle:
      return false;
    case Stage::Press:
      input.InjectTouch(engine::TouchPhase::Began, point_);
      stage_ = Stage::Release;
      return true;
    case Stage::Release:
      input.InjectTouch(engine::TouchPhase::Ended, point_);
      stage_ = Stage::Up;
      return true;
    case Stage::Up:
      // This frame still injects a touch although Step returns false: a tap's three calls return
      // true, true, false.
      input.InjectTouch(engine::TouchPhase::None, point_);
      stage_ = Stage::Idle;
      return false;
  }
  return false;
}

}  // namespace game::bot
