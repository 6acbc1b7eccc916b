#pragma once
// PerformanceManager: the graphics quality level, adapted to the measured frame rate.
//
// The game starts at its best level (the last of `qualityLevels`) and, in AUTO mode while
// a run is played, averages the frame rate over windows of `refreshRate` seconds of real
// time; once more than `lowerQualityCriticalCount` windows (counted over the recording,
// not necessarily in a row) fell below `criticalFpsThreshold`, it steps one level down.
// A forced level (MANUAL) stops the automatic lowering until SetAutoQuality. A level sets
// the fixed physics step and the engine's quality preset (the renderer's, when there is
// one). The level is not saved: each launch starts at the best one.
//
// Recording follows the run: on from the run controller's onGameStarted, off from the
// application controller's onGameExited.

#include <cstdint>
#include <vector>

#include "engine/content/reflect.h"
#include "engine/core/event.h"
#include "engine/scene/ref.h"
#include "game/shell/app_controller.h"
#include "toolkit/unique_instance.h"

namespace game {

class PerformanceManager final : public toolkit::UniqueInstance<PerformanceManager> {
 public:
  struct QualityLevel {
    std::int32_t engineQualityLevel = 0;  // index of the engine's quality preset
    float fixedTimeStep = 0.01f;          // seconds per physics step

    void reflect(engine::Visitor& v) {
      v("engineQualityLevel", engineQualityLevel);
      v("fixedTimeStep", fixedTimeStep);
    }
  };
  enum class QualityLevelType : std::int32_t { AUTO = 0, MANUAL = 1 };

  // From the lowest (index 0) to the highest.
  std::vector<QualityLevel> qualityLevels;
  float refreshRate = 1;  // seconds of one measuring window
  float criticalFpsThreshold = 0;
  float lowerQualityCriticalCount = 5;
  // Found among the parents, else in the scene, when first active.
  engine::Ref<AppController> app;

  engine::Event<> OnQualityChange;
  engine::Event<> OnRecordingChange;

  PerformanceManager() = default;
  PerformanceManager(const PerformanceManager& other);

  void ForceQuality(int index);
  void SetAutoQuality();
  void SetRecordPerformances(bool record);
  void StartRecord();
  void StopRecord();

  [[nodiscard]] int QualityIndex() const { return qualityIndex_; }
  [[nodiscard]] QualityLevelType LevelType() const { return levelType_; }
  [[nodiscard]] bool RecordPerformances() const { return recordPerformances_; }
  [[nodiscard]] float LastAverageFps() const { return lastAverageFps_; }
  [[nodiscard]] int criticalCount() const { return criticalCount_; }

  static void DescribeOperations(engine::OperationsBuilder<PerformanceManager>& ops);
  void Reflect(engine::Visitor& v) override;

 protected:
  void AwakeInstance() override;
  void OnFirstActive() override;
  void OnUpdate() override;

 private:
  void ApplyQuality(int index);
  void Evaluate();
  void LowerQuality();
  void ClearMeasure();

  int qualityIndex_ = -1;
  QualityLevelType levelType_ = QualityLevelType::AUTO;
  bool recordPerformances_ = false;
  float lastAverageFps_ = 60;
  int frameCount_ = 0;
  float timeAccum_ = 0;
  int criticalCount_ = 0;
  engine::Connections connections_;
};

}  // namespace game
