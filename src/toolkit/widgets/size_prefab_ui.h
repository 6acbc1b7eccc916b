#pragma once
// SizePrefabUI: the coloured wealth-tier label ("MILLIONAIRE" and the like). Content:
//   {"type": "SizePrefabUI", "locText": "#Label"}

#include <string>

#include <glm/vec4.hpp>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "toolkit/localization/localized_text.h"

namespace toolkit {

class SizePrefabUI final : public engine::Component {
 public:
  engine::Ref<LocalizedText> locText;

  // Shows the text of `locKey` and gives the label's first text mesh `color` (its first
  // UI text when it has no text mesh). Nothing happens without a locText.
  void SetText(const std::string& locKey, const glm::vec4& color);

  void Reflect(engine::Visitor& v) override;
};

}  // namespace toolkit
