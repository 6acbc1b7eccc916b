#include "services/analytics_service.h"

#include <typeindex>

#include "engine/engine.h"

namespace game {

const char* ProgressionStatusName(ProgressionStatus status) {
  switch (status) {
    case ProgressionStatus::Start:
      return "start";
    case ProgressionStatus::Complete:
      return "complete";
    case ProgressionStatus::Fail:
      break;
  }
  return "fail";
}

IAnalyticsService* IAnalyticsService::Find(engine::Engine& engine) {
  return dynamic_cast<IAnalyticsService*>(
      engine.FindSingleton(std::type_index(typeid(IAnalyticsService))));
}

void IAnalyticsService::Register(engine::Engine& engine, engine::Component& service) {
  engine.RegisterSingleton(std::type_index(typeid(IAnalyticsService)), service);
}

}  // namespace game
