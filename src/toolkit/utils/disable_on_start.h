#pragma once
// DisableOnStart: switches its own object off when it first becomes active, for objects that
// must exist in the scene (their references resolved, their components created) but start
// hidden. Content: {"type": "DisableOnStart"}

#include "engine/scene/component.h"

namespace toolkit {

class DisableOnStart final : public engine::Component {
 protected:
  void OnFirstActive() override;
};

}  // namespace toolkit
