#pragma once
// ScreenAutorotation: each time the application gains the focus, the screen may turn with
// the device exactly when the device's auto-rotation is on: the four orientations are all
// allowed or all refused, and the orientation becomes automatic. The answer comes from the
// platform (PlatformServices::readAutoRotation: Android's "accelerometer_rotation" setting
// is 1; the desktop window follows its own shape); no answer counts as off. Content:
//   {"type": "ScreenAutorotation"}

#include "engine/scene/component.h"

namespace toolkit {

class ScreenAutorotation final : public engine::Component {
 protected:
  void OnApplicationFocus(bool focused) override;
};

}  // namespace toolkit
