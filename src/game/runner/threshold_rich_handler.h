#pragma once
// ThresholdRichHandler: on the runner; raises onThresholdZone for a threshold zone (found
// on the touched collider or its parents) that has not judged yet.

#include "engine/core/event.h"
#include "engine/scene/component.h"

namespace game {

class ThresholdRichZone;

class ThresholdRichHandler final : public engine::Component {
 public:
  // Out of line: the referenced component types are complete only there.
  ThresholdRichHandler();
  ThresholdRichHandler(const ThresholdRichHandler& other);
  ~ThresholdRichHandler() override;

  engine::Event<ThresholdRichZone*> onThresholdZone;

  void Reflect(engine::Visitor& v) override;

 protected:
  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
