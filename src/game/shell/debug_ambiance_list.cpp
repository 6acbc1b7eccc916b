/*
 * Stores and finds the scene's ambiance list in the engine's service registry, under the interface
 * type rather than the implementing component's type.
 */
#include "game/shell/debug_ambiance_list.h"

#include "engine/engine.h"

namespace game {

DebugAmbianceList* DebugAmbianceList::Find(engine::Engine& engine) {
  return engine.FindService<DebugAmbianceList>();
}

void DebugAmbianceList::Register(engine::Engine& engine, engine::Component& list) {
  engine.RegisterService<DebugAmbianceList>(list);
}

}  // namespace game
