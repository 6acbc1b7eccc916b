#pragma once
// ThresholdRichLabel: writes over a threshold zone the wealth tier it demands (the tier
// of its thresholdToPass, in the tier's colour), so the sign always matches the rule.

#include "engine/render_scene/graphics_components.h"
#include "engine/scene/ref.h"
#include "game/runner/threshold_rich_zone.h"
#include "game/shell/core_behaviour.h"

namespace game {

class ThresholdRichLabel final : public CoreBehaviour {
 public:
  engine::Ref<ThresholdRichZone> zone;  // the zone on the same object when not set
  engine::Ref<engine::TextMesh> label;
  std::string prefix;  // written before the tier's text ("" for none)

  void Refresh();

  void Reflect(engine::Visitor& v) override;

 protected:
  void OnFirstActive() override { Refresh(); }
};

}  // namespace game
