#pragma once
// ThresholdRichZone: a gate on the track that a runner passes only with at least
// `thresholdToPass` wealth (the displayed value). It judges one runner once: the first
// judgement marks it used for the rest of the level.

#include "engine/component.h"
#include "engine/ref.h"

namespace engine {
class SceneObject;
class TextMesh;
class Transform;
}  // namespace engine

namespace game {

class ThresholdRichZone final : public engine::Component {
 public:
  // Out of line: the referenced component types are complete only there.
  ThresholdRichZone();
  ThresholdRichZone(const ThresholdRichZone& other);
  ~ThresholdRichZone() override;

  int thresholdToPass = 0;
  engine::Ref<engine::Transform> spawnFx;  // where the pass or fail effect plays
  // Shown after the judgement (optional): the open gate, or the closed one.
  engine::Ref<engine::SceneObject> passVisual;
  engine::Ref<engine::SceneObject> looseVisual;
  engine::Ref<engine::TextMesh> label;  // shows the threshold (optional)

  [[nodiscard]] bool isUse() const { return isUse_; }
  // The judgement: marks the zone used and shows the pass or the fail look.
  void TryTakeThePass(bool canPass);

  void Reflect(engine::Visitor& v) override;

 protected:
  void OnCreated() override;

 private:
  bool isUse_ = false;
};

}  // namespace game
