/*
 * Refreshes the allowed screen orientations from the device setting on each focus gain, so a
 * change made while the application was away applies on return.
 */
#include "toolkit/utils/screen_autorotation.h"

#include "engine/engine.h"

namespace toolkit {

void ScreenAutorotation::OnApplicationFocus(bool focused) {
  if (!focused)
    return;
  engine::PlatformServices& platform = engine().platform();
  std::optional<bool> answer;
  // The reader is optional; without one the answer stays empty and counts as off.
  if (platform.readAutoRotation)
    answer = platform.readAutoRotation();
  const bool on = answer.value_or(false);
  engine::ScreenOrientations& screen = platform.screenOrientations;
  screen.autorotateToPortrait = on;
  screen.autorotateToPortraitUpsideDown = on;
  screen.autorotateToLandscapeLeft = on;
  screen.autorotateToLandscapeRight = on;
  screen.autoRotation = true;
}

}  // namespace toolkit
