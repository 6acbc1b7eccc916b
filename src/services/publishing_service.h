#pragma once
// The publishing SDK as the game sees it. The shipped service is LocalPublishingService;
// an SDK-backed one registers itself the same way. Reached through Find(engine).

namespace engine {
class Component;
class Engine;
}  // namespace engine

namespace game {

class IPublishingService {
 public:
  // One more game was played (a checkpoint passed counts as one): the SDK's counter that
  // paces its interstitial ads.
  virtual void IncrementGamesPlayed() = 0;
  [[nodiscard]] virtual int gamesPlayed() const = 0;

  // The registered service, or null when the scene has none.
  [[nodiscard]] static IPublishingService* Find(engine::Engine& engine);
  // Makes `service` (a component implementing this interface) the registered one.
  static void Register(engine::Engine& engine, engine::Component& service);

 protected:
  IPublishingService() = default;
  IPublishingService(const IPublishingService&) = default;
  ~IPublishingService() = default;
};

}  // namespace game
