/*
 * Measures the frame rate during a run and lowers the graphics quality when it stays poor. Run
 * events switch recording on and off; while it is on, OnUpdate fills a time window, Evaluate
 * judges the window's average, and LowerQuality steps down once enough windows were poor.
 * Automatic, forced and initial changes all go through ApplyQuality, which alone sets the current
 * index, the physics step and the renderer preset. The mode and the index together decide whether
 * measuring goes on at all.
 */
#include "game/shell/performance_manager.h"

#include <cmath>
#include <string>

#include "engine/engine.h"
#include "engine/render/renderer.h"
#include "engine/render_scene/render_system.h"
#include "engine/scene/scene_object.h"
#include "game/shell/app_controller.h"
#include "game/shell/core_controller.h"

namespace game {

namespace {

// Authored steps are rates written as floats (1/60 s reads 0.016666668): the engine gets
// the exact rate, so a 60 Hz step stays in line with 60 fps frames instead of drifting
// by a float's rounding every frame. Other values are taken as they are.
double ExactStep(float seconds) {
  if (seconds <= 0)
    return seconds;
  // For 0.016666668 the inverse rounds to 60, and 1/60 lies well within the tolerance, so the
  // exact value is returned. For 0.03 it rounds to 33, whose step of about 0.0303 is too far off,
  // so 0.03 is kept. A step of 3 seconds rounds to rate 0, which the first test keeps out of the
  // division.
  const double rate = std::round(1.0 / static_cast<double>(seconds));
  if (rate > 0 && std::abs(1.0 / rate - static_cast<double>(seconds)) < 1e-6)
    return 1.0 / rate;
  return seconds;
}

}  // namespace

// Copies the settings and events but not the run state: a copy starts with index -1, AUTO mode,
// empty counters and no connections of its own.
PerformanceManager::PerformanceManager(const PerformanceManager& other)
    : toolkit::UniqueInstance<PerformanceManager>(other),
      qualityLevels(other.qualityLevels),
      refreshRate(other.refreshRate),
      criticalFpsThreshold(other.criticalFpsThreshold),
      lowerQualityCriticalCount(other.lowerQualityCriticalCount),
      app(other.app),
      OnQualityChange(other.OnQualityChange),
      OnRecordingChange(other.OnRecordingChange) {}

void PerformanceManager::AwakeInstance() {
  levelType_ = QualityLevelType::AUTO;
  // An empty level list gives index -1 here, which ApplyQuality ignores.
  ApplyQuality(static_cast<int>(qualityLevels.size()) - 1);
}

void PerformanceManager::OnFirstActive() {
  if (!app)
    app = object().GetComponentInParent<AppController>();
  // The scene keeps the services beside the application controller, not below it.
  if (!app)
    app = engine().FindObjectOfType<AppController>();
  AppController* application = app.Get();
  if (application == nullptr) {
    engine().log().Warning(
        "PerformanceManager found no AppController: the frame rate is never "
        "measured",
        this);
    return;
  }
  // The run controller is looked up only at this moment; if it is not set yet, starting a run does
  // not switch recording on.
  if (CoreController* core = application->coreGame.Get())
    connections_ += core->onGameStarted.Add(this, [this] { StartRecord(); });
  connections_ += application->onGameExited.Add(this, [this] { StopRecord(); });
}

void PerformanceManager::ForceQuality(int index) {
  // Set before the level is applied, so that OnQualityChange listeners already read the new mode.
  // The mode changes even when the index is refused or is already current.
  levelType_ = QualityLevelType::MANUAL;
  ApplyQuality(index);
}

void PerformanceManager::SetAutoQuality() {
  levelType_ = QualityLevelType::AUTO;
  ApplyQuality(static_cast<int>(qualityLevels.size()) - 1);
}

void PerformanceManager::SetRecordPerformances(bool record) {
  recordPerformances_ = record;
  OnRecordingChange.Raise();
  if (!record)
    ClearMeasure();
}

void PerformanceManager::StartRecord() {
  recordPerformances_ = true;
  OnRecordingChange.Raise();
}

void PerformanceManager::StopRecord() {
  recordPerformances_ = false;
  OnRecordingChange.Raise();
  // Cleared after the event, so listeners can still read the critical count of the recording that
  // ends.
  ClearMeasure();
}

void PerformanceManager::ClearMeasure() {
  frameCount_ = 0;
  timeAccum_ = 0;
  criticalCount_ = 0;
}

void PerformanceManager::ApplyQuality(int index) {
  // Applying the current level again does nothing and raises no event.
  if (index < 0 || index == qualityIndex_)
    return;
  if (index >= static_cast<int>(qualityLevels.size())) {
    engine().log().Warning("Quality index " + std::to_string(index) + " does not exist (" +
                               std::to_string(qualityLevels.size()) + " levels): nothing changed",
                           this);
    return;
  }
  qualityIndex_ = index;
  const QualityLevel& level = qualityLevels[static_cast<std::size_t>(index)];
  engine().time().SetFixedDeltaTime(ExactStep(level.fixedTimeStep));
  if (auto* rendering = engine().FindSystem<engine::RenderSystem>())
    rendering->renderer().ApplyQuality(level.engineQualityLevel);
  // Raised last, when the index, the physics step and the renderer preset are all in place.
  OnQualityChange.Raise();
}

void PerformanceManager::OnUpdate() {
  // At index 0 there is nothing lower to step to, so measuring would be pointless. Clearing on
  // each skipped frame makes the next measurement start from zero.
  if (!recordPerformances_ || levelType_ == QualityLevelType::MANUAL || qualityIndex_ <= 0) {
    ClearMeasure();
    return;
  }
  ++frameCount_;
  timeAccum_ += engine().time().unscaledDeltaTime();
  if (timeAccum_ > refreshRate) {
    // Divides by the time really elapsed, which overshoots the window a little: 90 frames over
    // 2.01 seconds give about 44.8 fps.
    lastAverageFps_ = static_cast<float>(frameCount_) / timeAccum_;
    Evaluate();
    frameCount_ = 0;
    timeAccum_ = 0;
  }
}

void PerformanceManager::Evaluate() {
  if (lastAverageFps_ >= criticalFpsThreshold)
    return;
  ++criticalCount_;
  // The comparison is strict: with a limit of 5, the sixth poor window lowers the quality. Good
  // windows leave the count as it is, and the reset makes the next step down need six more.
  if (static_cast<float>(criticalCount_) > lowerQualityCriticalCount) {
    LowerQuality();
    criticalCount_ = 0;
  }
}

void PerformanceManager::LowerQuality() {
  // The index is above 0 here, because OnUpdate returns before Evaluate otherwise.
  ApplyQuality(qualityIndex_ - 1);
  engine().log().Info("Lower qulity to index " + std::to_string(qualityIndex_), this);
}

void PerformanceManager::DescribeOperations(engine::OperationsBuilder<PerformanceManager>& ops) {
  ops.Add("ForceQuality", &PerformanceManager::ForceQuality);
  ops.Add("SetAutoQuality", &PerformanceManager::SetAutoQuality);
  ops.Add("SetRecordPerformances", &PerformanceManager::SetRecordPerformances);
}

void PerformanceManager::Reflect(engine::Visitor& v) {
  v("qualityLevels", qualityLevels);
  v("refreshRate", refreshRate);
  v("criticalFpsThreashold", criticalFpsThreshold);  // the content key keeps its spelling
  v("lowerQualityCriticalCount", lowerQualityCriticalCount);
  v("app", app);
  v("OnQualityChange", OnQualityChange);
  v("OnRecordingChange", OnRecordingChange);
}

}  // namespace game
