#pragma once
// Hides its own object, when created, while its A/B feature is inactive (a button or a
// decoration that belongs to a feature).

#include <string>

#include "engine/scene/component.h"

namespace game {

class ABFeatureDisabler final : public engine::Component {
 public:
  std::string enableWithFeature;  // the feature key

  void Reflect(engine::Visitor& v) override;

 protected:
  void OnCreated() override;
};

}  // namespace game
