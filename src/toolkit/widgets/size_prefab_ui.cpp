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
  if (engine::TextMesh* mesh = wrapper != nullptr ? wrapper->FirstTextMesh() : nullptr)
    mesh->color = color;
}

}  // namespace toolkit
