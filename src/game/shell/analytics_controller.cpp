/*
 * Turns the run controller's start, win and game-over events into reports. OnFirstActive makes the
 * subscriptions and names the build; from then on each handler reads the level and, at the end of
 * a run, the score through `app` at the moment of the event. The services are looked up again for
 * each report, and one that is not found is skipped without holding back the other.
 */
#include "game/shell/analytics_controller.h"

#include "engine/content/reflect.h"
#include "engine/engine.h"
#include "game/runner/score_controller.h"
#include "game/shell/app_controller.h"
#include "game/shell/core_controller.h"
#include "game/shell/performance_manager.h"
#include "services/analytics_service.h"
#include "services/publishing_service.h"

namespace game {

namespace {
constexpr const char* kRunProgression = "game";
}

void AnalyticsController::OnFirstActive() {
  engine::Engine& e = engine();
  CoreController* core = app ? app->coreGame.Get() : nullptr;
  if (core == nullptr) {
    // Only the run reports depend on this link: the build name and the quality tracking below are
    // still set up.
    e.log().Warning(
        "AnalyticsController has no AppController with a run controller: runs are "
        "not reported",
        this);
  } else {
    connections_ += core->onGameStarted.Add(this, [this] { OnGameStarted(); });
    connections_ += core->onGameWon.Add(this, [this] { OnGameWon(); });
    connections_ += core->onGameOver.Add(this, [this] { OnGameOver(); });
  }
  if (IAnalyticsService* analytics = IAnalyticsService::Find(e)) {
    // Without a version asset the name comes from a default-constructed VersionData, so the
    // analytics service is given a build name either way.
    const VersionData version = versionData ? *versionData : VersionData{};
    analytics->SetBuild(version.GetVersionName());
  }
  if (PerformanceManager* performance = PerformanceManager::Instance(e))
    connections_ += performance->OnQualityChange.Add(this, [this] { TrackQuality(); });
}

std::string AnalyticsController::GetLevelTrackingIndex() const {
  const CoreController* core = app ? app->coreGame.Get() : nullptr;
  // CurrentLevelIdx counts from 0: index 4 gives "5", which LevelName turns into "level_5". With
  // no run controller the index is taken as 0 and the answer is "1".
  return std::to_string((core != nullptr ? core->CurrentLevelIdx() : 0) + 1);
}

// Each link from `app` to the score controller may be empty; a missing one gives 0.
int AnalyticsController::Score() const {
  const CoreController* core = app ? app->coreGame.Get() : nullptr;
  const ScoreController* score = core != nullptr ? core->scoreController.Get() : nullptr;
  return score != nullptr ? score->multCurrency() : 0;
}

void AnalyticsController::OnGameStarted() {
  const std::string level = LevelName();
  if (IPublishingService* publishing = IPublishingService::Find(engine()))
    publishing->GameStarted(level);
  // A run that has just started has no score, hence the empty optional.
  if (IAnalyticsService* analytics = IAnalyticsService::Find(engine()))
    analytics->AddProgressionEvent(ProgressionStatus::Start, kRunProgression, std::nullopt, level);
}

void AnalyticsController::OnGameWon() {
  const std::string level = LevelName();
  const int score = Score();
  if (IAnalyticsService* analytics = IAnalyticsService::Find(engine()))
    analytics->AddProgressionEvent(ProgressionStatus::Complete, kRunProgression, score, level);
  if (IPublishingService* publishing = IPublishingService::Find(engine()))
    publishing->GameFinished(true, static_cast<float>(score), level);
}

void AnalyticsController::OnGameOver() {
  const std::string level = LevelName();
  const int score = Score();
  if (IPublishingService* publishing = IPublishingService::Find(engine()))
    publishing->GameFinished(false, static_cast<float>(score), level);
  if (IAnalyticsService* analytics = IAnalyticsService::Find(engine()))
    analytics->AddProgressionEvent(ProgressionStatus::Fail, level, score, level);
}

void AnalyticsController::TrackQuality() {
  PerformanceManager* performance = PerformanceManager::Instance(engine());
  // Changes are reported only while the level type is AUTO; index 2 then sends "set_quality_2".
  if (performance == nullptr ||
      performance->LevelType() != PerformanceManager::QualityLevelType::AUTO)
    return;
  if (IAnalyticsService* analytics = IAnalyticsService::Find(engine()))
    analytics->AddDesignEvent("set_quality_" + std::to_string(performance->QualityIndex()));
}

void AnalyticsController::Reflect(engine::Visitor& v) {
  v("app", app);
  v("versionData", versionData);
}

}  // namespace game
