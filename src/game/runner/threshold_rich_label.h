#pragma once
// ThresholdRichLabel: writes on a gate's banner the wealth tier it asks for, in the current
// language and in the tier's colour, so the sign always matches the rule. The tier comes
// from the threshold zone (the tier of its thresholdToPass) or from the finish gate (its
// doorLevel). A threshold lets every richer runner through too, so its banner says so
// through `formatKey` ("{0}+" in English: "MIDDLE CLASS+").
//
// The text is laid out at `fontSize` and shrunk to fit `maxWidth` (the banner's width)
// when a language makes it longer; it is written again at every language change.

#include <string>

#include "engine/core/event.h"
#include "engine/render_scene/graphics_components.h"
#include "engine/scene/ref.h"
#include "game/shell/core_behaviour.h"

namespace game {

class ThresholdRichZone;
class WinZone;
struct TypeRich;

class ThresholdRichLabel final : public CoreBehaviour {
 public:
  ThresholdRichLabel();
  ThresholdRichLabel(const ThresholdRichLabel& other);
  ~ThresholdRichLabel() override;

  engine::Ref<ThresholdRichZone> zone;  // the zone on the same object when neither is set
  engine::Ref<WinZone> winZone;         // a finish gate: its doorLevel names the tier
  engine::Ref<engine::TextMesh> label;
  // The localisation key of a "{0}" pattern around the tier's name; "" shows the name.
  std::string formatKey;
  float fontSize = 0.7f;  // the wanted size; the label's own size is what fits
  float maxWidth = 0.0f;  // the banner's width (0: no limit)
  bool tierColor = true;  // the text takes the tier's colour (off on a banner of that colour)

  // Writes the text, the colour and the size that fits.
  void Refresh();
  // The text the banner shows now (the current language, else the tier's own text).
  [[nodiscard]] std::string Text() const;

  void Reflect(engine::Visitor& v) override;

 protected:
  void OnCreated() override;
  void OnFirstActive() override { Refresh(); }

 private:
  [[nodiscard]] const TypeRich* Tier() const;

  engine::ScopedConnection langChanged_;
};

}  // namespace game
