#include "game/runner/threshold_rich_label.h"

#include "engine/content/reflect.h"
#include "engine/scene/scene_object.h"
#include "game/runner/threshold_rich_zone.h"

namespace game {

void ThresholdRichLabel::Refresh() {
  const ThresholdRichZone* judged = zone ? zone.Get() : GetComponent<ThresholdRichZone>();
  const CoreDef* def = GetCoreDef();
  engine::TextMesh* text = label.Get();
  if (judged == nullptr || def == nullptr || text == nullptr || def->textByRich.empty())
    return;
  const TypeRich& tier = def->GetTextRich(judged->thresholdToPass);
  text->text = prefix + tier.text;
  text->color = tier.color;
}

void ThresholdRichLabel::Reflect(engine::Visitor& v) {
  v("zone", zone);
  v("label", label);
  v("prefix", prefix);
}

}  // namespace game
