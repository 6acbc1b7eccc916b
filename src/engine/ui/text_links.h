#pragma once
// TextLinks: the tappable links of a label (<link="id">…</link>, see rich_text.h).
//   {"type": "Text", "text": "Read the <link=\"terms\">terms</link>", "raycastTarget": true},
//   {"type": "TextLinks", "onLinkClick": [{"target": "#", "component": "…", "call": "…",
//                                          "dynamic": true}]}

#include <string>

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/ui/pointer_handler.h"

namespace engine::ui {

// Makes the links of the Text on the same object tappable (the Text must take touches:
// raycastTarget): a click that lands on a link raises onLinkClick with the link's id.
class TextLinks final : public Component, public PointerHandler {
 public:
  Event<std::string> onLinkClick;

  void OnPointerClick(const PointerEvent& event) override;
  void Reflect(Visitor& v) override;

  TextLinks() = default;
  TextLinks(const TextLinks& other)
      : Component(other), PointerHandler(other), onLinkClick(other.onLinkClick) {}
};

}  // namespace engine::ui
