/*
 * Registers and finds the back key guard as an engine service under its interface type.
 */
#include "toolkit/menus/back_key_guard.h"

#include "engine/engine.h"

namespace toolkit {

IBackKeyGuard* IBackKeyGuard::Find(engine::Engine& engine) {
  return engine.FindService<IBackKeyGuard>();
}

void IBackKeyGuard::Register(engine::Engine& engine, engine::Component& guard) {
  engine.RegisterService<IBackKeyGuard>(guard);
}

}  // namespace toolkit
