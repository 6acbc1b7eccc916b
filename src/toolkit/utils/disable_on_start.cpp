/*
 * Deactivates the whole owning object, not just this component.
 */
#include "toolkit/utils/disable_on_start.h"

#include "engine/scene/scene_object.h"

namespace toolkit {

void DisableOnStart::OnFirstActive() {
  object().SetActive(false);
}

}  // namespace toolkit
