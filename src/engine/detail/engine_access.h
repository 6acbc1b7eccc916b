#pragma once
// The engine's bookkeeping of component lifecycles, for the scene code that drives them
// (scene objects, components, canvases). Game code never calls these: a component
// registered twice, or queued for its first-active call out of turn, breaks the frame
// order every component relies on. Only engine .cpp files (and the engine's tests)
// include this header.

#include <cstdint>

#include "engine/engine.h"

namespace engine::detail {

class EngineAccess {
 public:
  // A component created on an active object joins the per-frame lists.
  static void RegisterLive(Engine& engine, Component& component) { engine.RegisterLive(component); }
  // Its first-active callback runs before the next frame's updates (once).
  static void QueueFirstActive(Engine& engine, Component& component) {
    engine.QueueFirstActive(component);
  }
  // Its callbacks stop at once; it is removed at the end of the frame.
  static void QueueComponentDestroy(Engine& engine, Component& component) {
    engine.QueueComponentDestroy(component);
  }
  // A number that grows with every call, for creation order.
  [[nodiscard]] static std::uint64_t NextComponentSequence(Engine& engine) {
    return engine.NextComponentSequence();
  }
};

}  // namespace engine::detail
