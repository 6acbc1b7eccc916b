#include "game/runner/threshold_rich_zone.h"

#include <fmt/format.h>

#include "engine/graphics/graphics_components.h"
#include "engine/scene_object.h"

namespace game {

ThresholdRichZone::ThresholdRichZone() = default;
ThresholdRichZone::ThresholdRichZone(const ThresholdRichZone& other) = default;
ThresholdRichZone::~ThresholdRichZone() = default;

void ThresholdRichZone::OnCreated() {
  if (engine::TextMesh* text = label.Get())
    text->text = fmt::format("{}+", thresholdToPass);
}

void ThresholdRichZone::TryTakeThePass(bool canPass) {
  isUse_ = true;
  if (engine::SceneObject* shown = (canPass ? passVisual : looseVisual).Get())
    shown->SetActive(true);
}

void ThresholdRichZone::Reflect(engine::Visitor& v) {
  v("thresholdToPass", thresholdToPass);
  v("spawnFx", spawnFx);
  v("passVisual", passVisual);
  v("looseVisual", looseVisual);
  v("label", label);
}

}  // namespace game
