/*
 * Counts the remaining delay down each frame on the chosen clock and releases the object through
 * PoolsManager once it reaches zero or less.
 */
#include "toolkit/fx/delayed_destroy.h"

#include "engine/content/reflect.h"
#include "engine/engine.h"
#include "toolkit/pools_manager.h"

namespace toolkit {

void DelayedDestroy::OnUpdate() {
  const engine::Time& clock = engine().time();
  remainingDelay_ -= unscaledTime ? clock.unscaledDeltaTime() : clock.deltaTime();
  if (remainingDelay_ <= 0)
    PoolsManager::ReleaseObject(&object());
}

void DelayedDestroy::Reflect(engine::Visitor& v) {
  v("delay", delay);
  v("unscaledTime", unscaledTime);
}

}  // namespace toolkit
