#pragma once
// UISection: one marker of the in-run section row. Its animator shows it as current or
// complete (bools "Current" and "Complete"); a marker that carries a level number (the
// first and the last of the row) shows it in its level container. Content:
//   {"type": "UISection", "anim": "#Bar", "levelTxt": "#Level/Number", "levelCont": "#Level"}

#include <cstdint>

#include "engine/animation/animator.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "toolkit/widgets/text_wrapper.h"

namespace game {

class UISection final : public engine::Component {
 public:
  engine::Ref<engine::Animator> anim;
  engine::Ref<toolkit::TextWrapper> levelTxt;
  engine::Ref<engine::SceneObject> levelCont;

  void Setup() {}
  // Shows `level` (decimal) in the level container.
  void SetLevel(std::int64_t level);
  void Refresh(bool current, bool complete);

  void Reflect(engine::Visitor& v) override;
};

}  // namespace game
