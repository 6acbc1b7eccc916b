#pragma once
// TextWrapper: one text written to several text components at once — the world text
// meshes and the screen labels of its object. Content:
//   {"type": "TextWrapper", "autoFind": true, "tmTexts": ["#Label"], "uiTexts": []}
// With autoFind it collects the TextMesh and UI Text components of its object and of its
// active descendants when created, and again before each write until it has looked
// while its object was active; authored entries are kept and never doubled.

#include <string>
#include <vector>

#include "engine/content/operations.h"
#include "engine/render_scene/graphics_components.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

#include "engine/ui/text.h"

namespace toolkit {

class TextWrapper final : public engine::Component {
 public:
  bool autoFind = true;
  std::vector<engine::Ref<engine::ui::Text>> uiTexts;
  std::vector<engine::Ref<engine::TextMesh>> tmTexts;
  bool autoFindDone = false;

  // The last text written ("" before any write).
  [[nodiscard]] const std::string& text() const { return text_; }
  // Stores `value` and writes it to every text mesh, then to every UI text. A write made
  // before the wrapper's object was first active is applied when it is.
  void SetText(const std::string& value);
  // The first text mesh written to, or null.
  [[nodiscard]] engine::TextMesh* FirstTextMesh();
  // The first UI text written to, or null.
  [[nodiscard]] engine::ui::Text* FirstUIText();

  template <class T>
  static void DescribeOperations(engine::OperationsBuilder<T>& b) {
    b.Add("SetText", &TextWrapper::SetText);
  }
  void Reflect(engine::Visitor& v) override;

 protected:
  void OnCreated() override;

 private:
  void AutoFind();

  std::string text_;
  bool written_ = false;  // SetText has been called
};

}  // namespace toolkit
