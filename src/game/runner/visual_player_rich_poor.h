#pragma once
// VisualPlayerRichPoor: the runner's looks and gauge follow the wealth. Each update moves
// the gauge's fill, shows exactly the look objects (RichLevelObject) of the current tier,
// and on a change of tier raises onChangeCloth (true when the tier was reached by getting
// richer), relabels the gauge, vibrates (MEDIUM) and raises onChangeStatus.

#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/event.h"
#include "engine/scene/ref.h"
#include "game/shell/core_behaviour.h"
#include "game/shell/core_def.h"

namespace game {

class PlayerGauge;
class RichLevelObject;

class VisualPlayerRichPoor final : public CoreBehaviour {
 public:
  // Out of line: the referenced component types are complete only there.
  VisualPlayerRichPoor();
  VisualPlayerRichPoor(const VisualPlayerRichPoor& other);
  ~VisualPlayerRichPoor() override;

  // The new tier and its colour (the in-run screen pops the tier label).
  engine::Event<TypeRich, glm::vec4> onChangeStatus;
  engine::Event<bool> onChangeCloth;  // true: the new tier was reached by getting richer
  engine::Ref<PlayerGauge> playerGauge;
  float punchScale = 0.3f;      // the swell's peak, as a share of the character's size
  float punchDuration = 0.35f;  // seconds from the change back to the normal size

  // Moves the gauge (at once when `init`), re-labels on a change of tier (quietly when
  // `init`), remembers the value as the last change when `init`, and shows the look
  // objects of the tier of `v`. `isForce` is not used.
  void UpdateRichPoorValue(int v, bool init, bool isForce);
  // The gauge and the label: see UpdateRichPoorValue.
  void ChangeStatus(int v, bool force);
  // The gauge jumps to `v`.
  void ForceGaugeValue(int v);

  // The tier last shown (empty text before the first update).
  [[nodiscard]] const TypeRich& lastTypeRich() const { return lastTypeRich_; }
  [[nodiscard]] int lastChange() const { return lastChange_; }
  // Whether the scale punch of a change of tier is playing.
  [[nodiscard]] bool punching() const { return punching_; }
  // Every RichLevelObject below this component, inactive ones included; looked up on the
  // first use and then kept.
  [[nodiscard]] const std::vector<engine::Ref<RichLevelObject>>& levelObjects();

  void Reflect(engine::Visitor& v) override;

 protected:
  void OnUpdate() override;

 private:
  void ShowTier(const TypeRich& tier);
  void ApplyTier();
  void StartPunch();

  TypeRich lastTypeRich_;
  bool hasLastTypeRich_ = false;
  int lastChange_ = 0;
  std::vector<engine::Ref<RichLevelObject>> levelObjects_;
  bool levelObjectsFound_ = false;
  float tierIndex_ = -1;  // the tier's index for the animator's "Tier" (-1: none yet)
  bool punching_ = false;
  float punchTime_ = 0;
  glm::vec3 restScale_{1.0f};
};

}  // namespace game
