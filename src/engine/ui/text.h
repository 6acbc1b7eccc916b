#pragma once
// Text: a UI label laid out in its element's rectangle with the game's font.
//
// Content:
//   {"type": "Text", "text": "Collect <color=#FFCC00>500</color> coins", "fontSize": 56,
//    "color": [1, 1, 1, 1], "alignment": "center", "verticalAlignment": "middle",
//    "lineSpacing": 1, "wrap": true, "bestFit": false, "minSize": 24, "maxSize": 72,
//    "outlineWidth": 4, "outlineColor": [0, 0, 0, 0.6],
//    "shadowColor": [0, 0, 0, 0.35], "shadowOffset": [0, -6], "richText": true}
//
// fontSize is the font's full height in canvas units (reference pixels). wrap breaks lines
// at the rectangle's width. bestFit picks the largest whole size in minSize..maxSize at
// which the text fits the rectangle (the smallest when none does). Lines overflow the
// rectangle when they do not fit and bestFit is off. A shadow with alpha 0 is not drawn.
// Markup: see rich_text.h.

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/render/text_layout.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rich_text.h"

namespace engine::ui {

class Text final : public Graphic {
 public:
  std::string text;
  float fontSize = 48.0f;
  render::TextAlignment alignment = render::TextAlignment::Center;
  render::TextVerticalAlignment verticalAlignment = render::TextVerticalAlignment::Middle;
  float lineSpacing = 1.0f;
  bool wrap = true;
  bool bestFit = false;
  float minSize = 16.0f;
  float maxSize = 96.0f;
  float outlineWidth = 0.0f;
  glm::vec4 outlineColor{0.0f, 0.0f, 0.0f, 1.0f};
  glm::vec4 shadowColor{0.0f};
  glm::vec2 shadowOffset{0.0f, -4.0f};
  bool richText = true;

  Text() { raycastTarget = false; }
  // The copy keeps the authored fields; the laid-out text is rebuilt on first use.
  Text(const Text& other);

  void SetText(const std::string& value) { text = value; }

  // The text laid out for `rect` (element space), cached until the text, the style, the
  // rectangle or the font change.
  const render::TextLayout& Layout(const render::FontAtlas& font, const UiRect& rect);
  // The size the last layout used (fontSize, or what best fit chose).
  [[nodiscard]] float resolvedFontSize() const { return resolvedSize_; }
  // The id of the link under `local` (element space) in the last layout, empty when none.
  [[nodiscard]] std::string LinkAt(const glm::vec2& local) const;
  [[nodiscard]] const RichText& parsed() const { return parsed_; }

  // A text field's caret, drawn after the last character while `caretVisible`.
  bool caretVisible = false;
  glm::vec4 caretColor{1.0f};

  void Populate(UiMeshWriter& out, const UiRect& rect, const PopulateContext& context) override;

  template <class T>
  static void DescribeOperations(OperationsBuilder<T>& b) {
    Graphic::DescribeOperations(b);
    b.Add("SetText", &Text::SetText);
  }
  void Reflect(Visitor& v) override;

 private:
  // Everything but the text itself that the layout depends on.
  struct Key {
    bool richText = true;
    float fontSize = 0.0f;
    int alignment = 0;
    int verticalAlignment = 0;
    float lineSpacing = 0.0f;
    bool wrap = false;
    bool bestFit = false;
    float minSize = 0.0f;
    float maxSize = 0.0f;
    float outlineWidth = 0.0f;
    UiRect rect;
    const render::FontAtlas* font = nullptr;
    bool operator==(const Key&) const = default;
  };
  [[nodiscard]] Key CurrentKey(const render::FontAtlas& font, const UiRect& rect) const;
  [[nodiscard]] render::TextStyle StyleAt(float size, const UiRect& rect) const;
  // Where the block's reference point (x = 0, y = 0 of the layout) sits in the rect.
  [[nodiscard]] glm::vec2 Origin(const UiRect& rect) const;
  void AddGlyphs(UiMeshWriter& out, const glm::vec2& offset, const glm::vec4* fixedColor,
                 const glm::vec4& baseColor, float alpha) const;
  void AddCaret(UiMeshWriter& out, const render::FontAtlas& font, const glm::vec4& tone) const;

  Key key_;
  std::string laidText_;
  bool laidOut_ = false;
  RichText parsed_;
  render::TextLayout layout_;
  glm::vec2 origin_{0.0f};
  float resolvedSize_ = 0.0f;
};

}  // namespace engine::ui
