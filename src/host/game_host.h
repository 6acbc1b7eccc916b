#pragma once
// GameHost: the running game without its window. It builds the engine, loads the content
// (refusing on any error), opens the player's data folder and preferences, adds the
// systems every build runs (physics, animation, the user interface and the steering
// guard, audio on a real or a null device) and creates a scene. Controls sound their
// clicks themselves (ButtonClickSound). The application adds its window around it; the
// benchmarks and the whole-game tests use it as it is, so that all three run the same game.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class AssetDatabase;
class AudioSystem;
class Engine;
class PhysicsSystem;
}  // namespace engine

namespace game {

struct GameHostOptions {
  std::string contentDir = "content";
  std::string dataDir;  // the player's data folder (created when missing)
  std::optional<std::uint32_t> seed;
  std::optional<std::string> cohort;        // a forced A/B cohort
  std::optional<std::string> languageCode;  // none: the device's language
  bool headless = true;                     // sound on a null device
  bool logToStderr = true;
};

class GameHost {
 public:
  // The host, or null with every problem (content errors, an unusable data folder) in
  // `errors`, one line each.
  static std::unique_ptr<GameHost> Create(const GameHostOptions& options,
                                          std::vector<std::string>& errors);
  ~GameHost();
  GameHost(const GameHost&) = delete;
  GameHost& operator=(const GameHost&) = delete;

  // Instantiates the scene asset "scenes/<name>"; false (after an error in `error`) when
  // the content has none.
  bool StartScene(const std::string& name, std::string& error);

  [[nodiscard]] engine::Engine& engine();
  [[nodiscard]] engine::AssetDatabase& assets();
  [[nodiscard]] engine::PhysicsSystem& physics();
  [[nodiscard]] engine::AudioSystem& audio();

 private:
  struct Parts;
  explicit GameHost(std::unique_ptr<Parts> parts);
  std::unique_ptr<Parts> parts_;
};

}  // namespace game
