/*
 * Writes a gate's value and its colour into the label.
 */
#include "game/runner/gate_value_text.h"
#include <fmt/format.h>

#include "engine/content/reflect.h"
#include "engine/scene/scene_object.h"
#include "game/runner/pick_up_item.h"

namespace game {

std::string GateValueText::Format(int value) {
  // A gain needs its sign added: 15 gives "+15", while -10 brings its own minus.
  return value > 0 ? fmt::format("+{}", value) : std::to_string(value);
}

void GateValueText::Refresh() {
  const PickUpItem* gate = item ? item.Get() : object().GetComponentInParent<PickUpItem>();
  engine::TextMesh* text = label.Get();
  if (gate == nullptr || text == nullptr)
    return;
  text->text = Format(gate->Value());
  // Zero is not a gain, so it takes the loss colour.
  text->color = gate->Value() > 0 ? gainColor : lossColor;
}

void GateValueText::Reflect(engine::Visitor& v) {
  v("item", item);
  v("label", label);
  v("gainColor", gainColor);
  v("lossColor", lossColor);
}

}  // namespace game
