#include "toolkit/widgets/size_prefab_ui.h"

namespace toolkit {

void SizePrefabUI::Reflect(engine::Visitor& v) {
  v("locText", locText);
}

void SizePrefabUI::SetText(const std::string& locKey, const glm::vec4& color) {
  LocalizedText* label = locText.Get();
  if (label == nullptr)
    return;
  label->ChangeKey(locKey);
  TextWrapper* wrapper = label->text.Get();
  if (wrapper == nullptr)
    return;
  // A label over the runner is a world text; on a screen it is a UI text.
  if (engine::TextMesh* mesh = wrapper->FirstTextMesh())
    mesh->color = color;
  else if (engine::ui::Text* text = wrapper->FirstUIText())
    text->SetColor(color);
}

}  // namespace toolkit
