#include "engine/ui/text_links.h"

#include "engine/content/reflect.h"
#include "engine/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"

namespace engine::ui {

void TextLinks::OnPointerClick(const PointerEvent& event) {
  auto* text = GetComponent<Text>();
  auto* rect = GetComponent<RectTransform>();
  if (text == nullptr || rect == nullptr)
    return;
  const auto point = ScreenToElement(*rect, event.position, event.screen);
  if (!point)
    return;
  // The text must have been laid out with a font to know where its links are.
  if (auto* system = engine().FindSystem<UISystem>()) {
    if (const render::FontAtlas* font = system->font())
      text->Layout(*font, rect->rect());
  }
  if (std::string id = text->LinkAt(point->local); !id.empty())
    onLinkClick.Raise(id);
}

void TextLinks::Reflect(Visitor& v) {
  v("onLinkClick", onLinkClick);
}

}  // namespace engine::ui
