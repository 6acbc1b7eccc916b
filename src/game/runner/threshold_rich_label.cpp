/*
 * Picks a wealth tier, turns it into display text and fits that text to a banner. Refresh drives
 * the work: it asks Tier for the tier and Text for the words, then measures the result at the full
 * font size. It runs on first activation and on each language change, and leaves the label
 * untouched when there is no label or no tier.
 */
#include "game/runner/threshold_rich_label.h"

#include <algorithm>

#include "engine/content/reflect.h"
#include "engine/engine.h"
#include "engine/render/text_layout.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/ui_system.h"
#include "game/runner/threshold_rich_zone.h"
#include "game/runner/win_zone.h"
#include "toolkit/localization/localization_manager.h"

namespace game {

ThresholdRichLabel::ThresholdRichLabel() = default;
// Copies the settings but not langChanged_, whose callback captures the object that registered it;
// a copy subscribes for itself in OnCreated.
ThresholdRichLabel::ThresholdRichLabel(const ThresholdRichLabel& other)
    : CoreBehaviour(other),
      zone(other.zone),
      winZone(other.winZone),
      label(other.label),
      formatKey(other.formatKey),
      fontSize(other.fontSize),
      maxWidth(other.maxWidth),
      tierColor(other.tierColor) {}
ThresholdRichLabel::~ThresholdRichLabel() = default;

void ThresholdRichLabel::OnCreated() {
  if (auto* localization = toolkit::LocalizationManager::Instance(engine()))
    langChanged_ = localization->OnLangChanged.Add(this, [this] { Refresh(); });
}

const TypeRich* ThresholdRichLabel::Tier() const {
  const CoreDef* def = GetCoreDef();
  if (def == nullptr || def->textByRich.empty())
    return nullptr;
  // A set winZone takes precedence: a doorLevel that matches no tier's text gives null and does
  // not fall back to a threshold zone.
  if (const WinZone* gate = winZone.Get()) {
    for (const auto& entry : def->textByRich) {
      if (entry.second.text == gate->doorLevel)
        return &entry.second;
    }
    return nullptr;
  }
  const ThresholdRichZone* judged = zone ? zone.Get() : GetComponent<ThresholdRichZone>();
  return judged != nullptr ? &def->GetTextRich(judged->thresholdToPass) : nullptr;
}

std::string ThresholdRichLabel::Text() const {
  const TypeRich* tier = Tier();
  if (tier == nullptr)
    return {};
  auto* localization = toolkit::LocalizationManager::Instance(engine());
  // Without a locale the pattern can't be looked up, so a non-empty formatKey becomes a plain plus
  // sign: "RICH" shows as "RICH+".
  if (localization == nullptr || localization->CurrentLocale() == nullptr)
    return formatKey.empty() ? tier->text : tier->text + "+";
  const std::string name = localization->Localize(tier->locKey);
  return formatKey.empty() ? name : localization->LocalizeFormat(formatKey, name);
}

void ThresholdRichLabel::Refresh() {
  engine::TextMesh* text = label.Get();
  const TypeRich* tier = Tier();
  if (text == nullptr || tier == nullptr)
    return;
  text->text = Text();
  if (tierColor)
    text->color = tier->color;
  // The full size is put back first, so a shrink made for an earlier, longer text does not
  // persist.
  text->fontSize = fontSize;
  if (maxWidth <= 0.0f || fontSize <= 0.0f)
    return;
  auto* ui = engine().FindSystem<engine::ui::UISystem>();
  const engine::render::FontAtlas* font = ui != nullptr ? ui->font() : nullptr;
  if (font == nullptr)
    return;
  engine::render::TextStyle style;
  style.size = fontSize;
  style.outlineWidth = text->outlineWidth;
  const float width = engine::render::LayoutText(*font, text->text, style).width();
  // Width is taken as proportional to size: at fontSize 0.7, a text 4 wide with maxWidth 2 gets
  // 0.7 * 2 / 4 = 0.35.
  if (width > maxWidth)
    text->fontSize = fontSize * maxWidth / width;
}

void ThresholdRichLabel::Reflect(engine::Visitor& v) {
  v("zone", zone);
  v("winZone", winZone);
  v("label", label);
  v("formatKey", formatKey);
  v("fontSize", fontSize);
  v("maxWidth", maxWidth);
  v("tierColor", tierColor);
}

}  // namespace game
