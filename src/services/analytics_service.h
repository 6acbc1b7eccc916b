#pragma once
// The analytics SDK as the game sees it: progression events (a run started, completed or
// failed, with a progression string and an optional score), design events (named
// occurrences such as an automatic quality change) and the build name every event
// carries. The shipped service is LocalAnalyticsService; an SDK-backed one registers
// itself the same way. Reached through Find(engine).

#include <optional>
#include <string_view>

namespace engine {
class Component;
class Engine;
}  // namespace engine

namespace game {

enum class ProgressionStatus { Start, Complete, Fail };

// "start", "complete", "fail".
[[nodiscard]] const char* ProgressionStatusName(ProgressionStatus status);

class IAnalyticsService {
 public:
  // `levelName` is context the game knows beside the progression string ("level_3");
  // empty when unknown.
  virtual void AddProgressionEvent(ProgressionStatus status, std::string_view progression,
                                   std::optional<int> score, std::string_view levelName) = 0;
  virtual void AddDesignEvent(std::string_view eventName) = 0;
  // The build every later event is reported under ("0.1").
  virtual void SetBuild(std::string_view buildName) = 0;

  // The registered service, or null when the scene has none.
  [[nodiscard]] static IAnalyticsService* Find(engine::Engine& engine);
  // Makes `service` (a component implementing this interface) the registered one.
  static void Register(engine::Engine& engine, engine::Component& service);

 protected:
  IAnalyticsService() = default;
  IAnalyticsService(const IAnalyticsService&) = default;
  ~IAnalyticsService() = default;
};

}  // namespace game
