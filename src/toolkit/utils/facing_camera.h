#pragma once
// FacingCamera: a billboard. After each frame's updates its object takes the main camera's
// world rotation, so whatever it shows faces the player. Without a main camera it stays as
// it is. Content: {"type": "FacingCamera"}

#include "engine/scene/component.h"

namespace toolkit {

class FacingCamera final : public engine::Component {
 protected:
  // After the updates: the camera has moved for this frame.
  void OnLateUpdate() override;
};

}  // namespace toolkit
