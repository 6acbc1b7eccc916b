#pragma once
// FXCamAnimator: on the main camera; effects send it the name of a camera animation
// (a shake, a flash) to trigger on its animator. Without an animator set it uses the one
// on its own object.

#include <string_view>

#include "engine/animation/animator.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace toolkit {

class FXCamAnimator final : public engine::Component {
 public:
  engine::Ref<engine::Animator> animator;

  // Sets `trigger` on the animator (nothing without one).
  void Trigger(std::string_view trigger);
  // The FXCamAnimator on the main camera's object, or null.
  [[nodiscard]] static FXCamAnimator* OnMainCamera(engine::Engine& engine);

  void Reflect(engine::Visitor& v) override;

 protected:
  void OnCreated() override;
};

}  // namespace toolkit
