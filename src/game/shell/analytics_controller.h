#pragma once
// AnalyticsController: reports the life of each run to the publishing service (game
// started, game finished with the win flag, the score and the level name) and to the
// analytics service (progression start / complete / fail), and the automatic quality
// changes as design events ("set_quality_<index>"). The names and values are the ones
// the dashboards read: the level name is "level_" + the 1-based level number; the score
// is the score controller's multCurrency (the finish multiplier of a win; 0 after a game
// over).

#include <string>

#include "engine/content/asset_ref.h"
#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "game/shell/app_controller.h"
#include "services/version_data.h"

namespace game {

class AnalyticsController final : public engine::Component {
 public:
  engine::Ref<AppController> app;
  // The build name sent with every analytics event (its GetVersionName).
  engine::AssetRef<VersionData> versionData;

  AnalyticsController() = default;
  AnalyticsController(const AnalyticsController& other)
      : engine::Component(other), app(other.app), versionData(other.versionData) {}

  // The 1-based number of the level being played, in decimal.
  [[nodiscard]] std::string GetLevelTrackingIndex() const;
  [[nodiscard]] std::string LevelName() const { return "level_" + GetLevelTrackingIndex(); }

  void OnGameStarted();
  void OnGameWon();
  void OnGameOver();
  void TrackQuality();

  void Reflect(engine::Visitor& v) override;

 protected:
  void OnFirstActive() override;

 private:
  [[nodiscard]] int Score() const;

  engine::Connections connections_;
};

}  // namespace game
