/*
 * Turns a progression status into the word used in event records, and looks up or registers the
 * analytics component under its interface type.
 */
#include "services/analytics_service.h"

#include "engine/engine.h"

namespace game {

const char* ProgressionStatusName(ProgressionStatus status) {
  switch (status) {
    case ProgressionStatus::Start:
      return "start";
    case ProgressionStatus::Complete:
      return "complete";
    // Falls to the last return, so a value outside the enum also gives "fail".
    case ProgressionStatus::Fail:
      break;
  }
  return "fail";
}

IAnalyticsService* IAnalyticsService::Find(engine::Engine& engine) {
  return engine.FindService<IAnalyticsService>();
}

void IAnalyticsService::Register(engine::Engine& engine, engine::Component& service) {
  engine.RegisterService<IAnalyticsService>(service);
}

}  // namespace game
