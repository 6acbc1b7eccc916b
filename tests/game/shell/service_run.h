#pragma once
// A run scene with the application controller (see support/run_scene.h) over a small track, with
// the services that follow the run: the local publishing and analytics services, the
// analytics controller and a quality manager of three levels. The UTC clock is fixed, so
// analytics lines can be compared whole.

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/shell/analytics_controller.h"
#include "game/shell/performance_manager.h"
#include "services/local_analytics_service.h"
#include "services/local_publishing_service.h"
#include "support/run_scene.h"

namespace game::testing {

// 2026-12-23 09:39:08.123 UTC.
inline constexpr std::int64_t kFixedUtcTicks = 639336155481230000LL;
inline constexpr const char* kFixedUtcText = "2026-12-23T09:39:08.123Z";

struct TrackRunWorld : RunWorld {
  TrackRunWorld() {
    Progression().initialSection = MakeSection("initial", 0);
    Progression().finalSection = MakeSection("final", 0);
    for (int i = 0; i < 4; ++i)
      AddSection("s" + std::to_string(i), 1);
    Progression().levels = {Level(1, 3, {{1, 1}})};
    engine.time().SetUtcClock([] { return kFixedUtcTicks; });
  }
};

inline std::vector<PerformanceManager::QualityLevel> ThreeQualityLevels() {
  return {{0, 0.04f}, {1, 0.02f}, {2, 0.01f}};
}

struct ServiceRun {
  explicit ServiceRun(TrackRunWorld& world) : w(world), scene(world, true) {
    engine::Engine& e = w.engine;
    engine::SceneObject* services = e.CreateObject("Services");
    services->SetActive(false);
    publishing = services->AddComponent<LocalPublishingService>();
    analytics = services->AddComponent<LocalAnalyticsService>();
    controller = services->AddComponent<AnalyticsController>();
    controller->app = scene.app;
    performance = services->AddComponent<PerformanceManager>();
    performance->qualityLevels = ThreeQualityLevels();
    performance->criticalFpsThreshold = 30;
    services->SetActive(true);
    // The first frame: every first-active hook has run (the application's own first quit
    // to the warm-up of the saved level included).
    e.RunFrame();
  }

  // Brings the player to level `levelIdx` (as if the levels before were won) and starts
  // it.
  void StartLevel(std::int64_t levelIdx) {
    while (scene.app->GetPlayerLevel() < levelIdx)
      scene.app->DebugNextLevel();
    Restart();
  }
  // Back to the warm-up of the player level, then the run starts.
  void Restart() {
    scene.app->Quit();
    scene.RunUntilReady();
    scene.app->Go();
  }
  [[nodiscard]] std::vector<std::string> AnalyticsLines() const {
    std::vector<std::string> lines;
    std::ifstream in(scene.data->folder / "analytics.jsonl");
    for (std::string line; std::getline(in, line);)
      lines.push_back(line);
    return lines;
  }
  // The run reports of both services, in the order they were made.
  [[nodiscard]] std::vector<std::string> Reports() const {
    std::vector<std::string> reports;
    for (const engine::LogEntry& entry : w.capture.entries) {
      if (entry.message.starts_with("Publishing: game ") ||
          entry.message.starts_with("Analytics: "))
        reports.push_back(entry.message);
    }
    return reports;
  }

  TrackRunWorld& w;
  RunScene scene;
  LocalPublishingService* publishing = nullptr;
  LocalAnalyticsService* analytics = nullptr;
  AnalyticsController* controller = nullptr;
  PerformanceManager* performance = nullptr;
};

}  // namespace game::testing
