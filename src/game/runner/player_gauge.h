#pragma once
// PlayerGauge: the wealth gauge over the runner's head, a world-space bar. Its fill shows
// the wealth as a fraction of PlayerDef.maxValueRich (jumping when forced, otherwise
// filling toward it at fillSpeed), its label the tier name (localized, and again when the
// language changes) in the tier colour, which also tints the fill; its animator shows the
// "Danger" (armed at zero) and "Max" states.

#include <string>
#include <string_view>

#include <glm/vec4.hpp>

#include "engine/core/event.h"
#include "engine/scene/ref.h"
#include "game/shell/core_behaviour.h"

namespace engine {
class Animator;
class MeshRenderer;
class TextMesh;
class Transform;
}  // namespace engine

namespace game {

class PlayerGauge final : public CoreBehaviour {
 public:
  // Out of line: the referenced component types are complete only there.
  PlayerGauge();
  PlayerGauge(const PlayerGauge& other);
  ~PlayerGauge() override;

  // The fill: scaled along its local x from 0 to 1 (its mesh extends from its origin to +x).
  engine::Ref<engine::Transform> progressionGauge;
  engine::Ref<engine::MeshRenderer> fillRenderer;  // tinted with the tier colour (optional)
  engine::Ref<engine::TextMesh> statusTxt;         // the tier label
  engine::Ref<engine::Animator> animGauge;         // bools "Danger" and "Max"
  float fillSpeed = 1.5f;                          // fraction of the bar per second

  // Shows or hides the gauge's object.
  void ActiveGauge(bool active);
  // Fill = v / maxValueRich, limited to [0, 1]; `force` jumps there, otherwise the fill
  // moves toward it each frame.
  void UpdateGauge(int v, bool force);
  // The label shows the tier named by `locKey` in `colour`; the fill takes the colour.
  void ChangeStatus(const std::string& locKey, const glm::vec4& colour);
  void ActiveDanger(bool active);
  void ActiveMax(bool active);

  [[nodiscard]] float fill() const { return fill_; }
  [[nodiscard]] float targetFill() const { return targetFill_; }

  void Reflect(engine::Visitor& v) override;

 protected:
  void OnUpdate() override;
  void OnCreated() override;

 private:
  // The text shown for a localization key: its text in the current locale, else (no
  // localization in the scene) the name of the tier that has that key, else the key.
  [[nodiscard]] std::string DisplayText(std::string_view locKey) const;
  void ShowLabel();
  void ApplyFill();

  float fill_ = 0;
  float targetFill_ = 0;
  std::string locKey_;
  engine::ScopedConnection langChanged_;
};

}  // namespace game
