/*
 * Looks up and registers the publishing service by its interface type, so callers need not know
 * the implementing class.
 */
#include "services/publishing_service.h"

#include "engine/engine.h"

namespace game {

IPublishingService* IPublishingService::Find(engine::Engine& engine) {
  return engine.FindService<IPublishingService>();
}

void IPublishingService::Register(engine::Engine& engine, engine::Component& service) {
  engine.RegisterService<IPublishingService>(service);
}

}  // namespace game
