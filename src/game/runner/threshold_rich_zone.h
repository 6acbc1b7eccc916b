#pragma once
// ThresholdRichZone: a gate on the track that a runner passes only with at least
// `thresholdToPass` wealth (the displayed value). It judges one runner once: the first
// judgement marks it used for the rest of the level and plays the pass or the fail effect.

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace engine {
class Transform;
}

namespace toolkit {
class FX;
}

namespace game {

class ThresholdRichZone final : public engine::Component {
 public:
  ThresholdRichZone();
  ThresholdRichZone(const ThresholdRichZone& other);
  ~ThresholdRichZone() override;

  int thresholdToPass = 0;
  engine::Ref<toolkit::FX> fxPass;  // effect templates, optional
  engine::Ref<toolkit::FX> fxLoose;
  engine::Ref<engine::Transform> spawnFx;  // where the effect plays

  [[nodiscard]] bool isUse() const { return isUse_; }
  // The judgement: marks the zone used and plays fxPass (can pass) or fxLoose at spawnFx,
  // when that effect is set.
  void TryTakeThePass(bool canPass);

  void Reflect(engine::Visitor& v) override;

 private:
  bool isUse_ = false;
};

}  // namespace game
