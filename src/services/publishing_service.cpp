#include "services/publishing_service.h"

#include <typeindex>

#include "engine/engine.h"

namespace game {

IPublishingService* IPublishingService::Find(engine::Engine& engine) {
  return dynamic_cast<IPublishingService*>(
      engine.FindSingleton(std::type_index(typeid(IPublishingService))));
}

void IPublishingService::Register(engine::Engine& engine, engine::Component& service) {
  engine.RegisterSingleton(std::type_index(typeid(IPublishingService)), service);
}

}  // namespace game
