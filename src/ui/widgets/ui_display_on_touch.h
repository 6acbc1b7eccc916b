#pragma once
// UIDisplayOnTouch: the tutorial hand. While the run tuning's showHumanHand is set, the
// hand picture follows the finger and its animator's bool "IsVisible" is true while the
// screen is touched; otherwise the hand is hidden. Content:
//   {"type": "UIDisplayOnTouch", "CoreDef": "@tuning/core", "humanHandAnim": "#Hand"}
// The hand's object is moved: its pivot goes under the finger in its parent's rectangle.

#include "engine/animation/animator.h"
#include "engine/content/asset_ref.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "game/shell/core_def.h"

namespace game {

class UIDisplayOnTouch final : public engine::Component {
 public:
  engine::AssetRef<::game::CoreDef> coreDef;
  engine::Ref<engine::Animator> humanHandAnim;
  bool isShown = false;

  void Reflect(engine::Visitor& v) override;

 protected:
  void OnFirstActive() override;
  void OnUpdate() override;

 private:
  void FollowFinger();
};

}  // namespace game
