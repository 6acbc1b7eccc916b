#include "toolkit/menus/back_key_guard.h"

#include <typeindex>

#include "engine/engine.h"

namespace toolkit {

IBackKeyGuard* IBackKeyGuard::Find(engine::Engine& engine) {
  return dynamic_cast<IBackKeyGuard*>(engine.FindSingleton(std::type_index(typeid(IBackKeyGuard))));
}

void IBackKeyGuard::Register(engine::Engine& engine, engine::Component& guard) {
  engine.RegisterSingleton(std::type_index(typeid(IBackKeyGuard)), guard);
}

}  // namespace toolkit
