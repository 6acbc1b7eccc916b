// The adaptive quality level: measured on real time in windows of a second while a run is
// recorded, one level down after the sixth slow window, never below the lowest, never while
// a level is forced; every change of level (and only a change) is announced.

#include <gtest/gtest.h>

#include <vector>

#include "engine/engine.h"
#include "game/shell/performance_manager.h"
#include "game/shell/service_run.h"

namespace {

using game::PerformanceManager;

// A game running at a steady 25 frames per second (its real-time clock included).
struct SlowGame {
  SlowGame() {
    engine.log().SetStderrEnabled(false);
    engine.log().AddSink(&capture);
    engine::SceneObject* o = engine.CreateObject("Performance");
    o->SetActive(false);
    manager = o->AddComponent<PerformanceManager>();
    manager->qualityLevels = game::testing::ThreeQualityLevels();
    manager->criticalFpsThreshold = 30;
    manager->OnQualityChange.Add([this] { changes.push_back(manager->QualityIndex()); });
    o->SetActive(true);
  }
  ~SlowGame() {
    engine.Shutdown();
    engine.log().RemoveSink(&capture);
  }
  static engine::EngineConfig Config() {
    engine::EngineConfig config;
    config.fixedFrameDelta = kFrame;
    return config;
  }
  // Frames of one measuring window: the first whose summed frame times pass a second.
  static int FramesPerWindow() {
    float sum = 0;
    int frames = 0;
    while (!(sum > 1.0f)) {
      sum += static_cast<float>(kFrame);
      ++frames;
    }
    return frames;
  }
  void RunFrames(int frames) {
    for (int i = 0; i < frames; ++i)
      engine.RunFrame();
  }

  static constexpr double kFrame = 1.0 / 25.0;
  engine::CaptureSink capture;
  engine::Engine engine{Config()};
  PerformanceManager* manager = nullptr;
  std::vector<int> changes;  // the level after each announced change
};

TEST(PerformanceManager, AtTwentyFiveFpsTheLevelDropsAfterEachSixthSlowWindowDownToTheLowest) {
  SlowGame g;
  // The best level is applied (and announced) at creation, physics step included.
  EXPECT_EQ(g.changes, std::vector<int>{2});
  EXPECT_EQ(g.manager->QualityIndex(), 2);
  EXPECT_EQ(g.manager->LevelType(), PerformanceManager::QualityLevelType::AUTO);
  EXPECT_DOUBLE_EQ(g.engine.time().fixedDeltaTimeAsDouble(), 0.01);  // the exact rate
  g.RunFrames(10 * SlowGame::FramesPerWindow());  // not recording: nothing measured
  EXPECT_EQ(g.manager->QualityIndex(), 2);

  const int window = SlowGame::FramesPerWindow();
  g.manager->StartRecord();
  g.RunFrames(6 * window - 1);
  EXPECT_EQ(g.manager->QualityIndex(), 2);
  EXPECT_EQ(g.manager->criticalCount(), 5);
  EXPECT_NEAR(g.manager->LastAverageFps(), 25.0f, 0.5f);
  g.RunFrames(1);
  EXPECT_EQ(g.manager->QualityIndex(), 1);
  EXPECT_DOUBLE_EQ(g.engine.time().fixedDeltaTimeAsDouble(), 0.02);
  EXPECT_EQ(g.manager->criticalCount(), 0);

  g.RunFrames(6 * window - 1);
  EXPECT_EQ(g.manager->QualityIndex(), 1);
  g.RunFrames(1);
  EXPECT_EQ(g.manager->QualityIndex(), 0);
  g.RunFrames(20 * window);  // nothing lower: measuring stops
  EXPECT_EQ(g.manager->QualityIndex(), 0);
  EXPECT_EQ(g.manager->criticalCount(), 0);
  EXPECT_EQ(g.changes, (std::vector<int>{2, 1, 0}));
  EXPECT_EQ(g.capture.Count(engine::LogLevel::Info, "Lower qulity to index 1"), 1);
  EXPECT_EQ(g.capture.Count(engine::LogLevel::Info, "Lower qulity to index 0"), 1);
}

TEST(PerformanceManager, FastWindowsKeepTheSlowCountAndStoppingTheRecordingClearsIt) {
  SlowGame g;
  const int window = SlowGame::FramesPerWindow();
  g.manager->StartRecord();
  g.RunFrames(3 * window);
  EXPECT_EQ(g.manager->criticalCount(), 3);
  g.manager->criticalFpsThreshold = 20;  // 25 fps is fine now
  g.RunFrames(4 * window);
  EXPECT_EQ(g.manager->criticalCount(), 3);
  g.manager->criticalFpsThreshold = 30;
  g.RunFrames(3 * window);
  EXPECT_EQ(g.manager->QualityIndex(), 1);  // the sixth slow window overall

  g.RunFrames(4 * window);
  EXPECT_EQ(g.manager->criticalCount(), 4);
  int recordingChanges = 0;
  g.manager->OnRecordingChange.Add([&] { ++recordingChanges; });
  g.manager->StopRecord();
  EXPECT_FALSE(g.manager->RecordPerformances());
  EXPECT_EQ(g.manager->criticalCount(), 0);
  g.manager->SetRecordPerformances(true);
  EXPECT_TRUE(g.manager->RecordPerformances());
  EXPECT_EQ(recordingChanges, 2);
  g.RunFrames(6 * window - 1);
  EXPECT_EQ(g.manager->QualityIndex(), 1);
}

TEST(PerformanceManager, AForcedLevelStopsTheLoweringUntilAutoAndTheSameLevelIsNotAnnounced) {
  SlowGame g;
  g.manager->StartRecord();
  g.manager->ForceQuality(1);
  EXPECT_EQ(g.manager->LevelType(), PerformanceManager::QualityLevelType::MANUAL);
  g.manager->ForceQuality(1);
  g.RunFrames(20 * SlowGame::FramesPerWindow());
  EXPECT_EQ(g.manager->QualityIndex(), 1);
  EXPECT_EQ(g.manager->criticalCount(), 0);
  EXPECT_EQ(g.changes, (std::vector<int>{2, 1}));

  g.manager->ForceQuality(7);  // no such level
  EXPECT_EQ(g.manager->QualityIndex(), 1);
  EXPECT_EQ(g.capture.CountContaining(engine::LogLevel::Warning, "Quality index 7"), 1);

  g.manager->SetAutoQuality();
  g.manager->SetAutoQuality();
  EXPECT_EQ(g.manager->LevelType(), PerformanceManager::QualityLevelType::AUTO);
  EXPECT_EQ(g.changes, (std::vector<int>{2, 1, 2}));
  g.RunFrames(6 * SlowGame::FramesPerWindow());
  EXPECT_EQ(g.manager->QualityIndex(), 1);  // lowering again
}

TEST(PerformanceManager, RecordingFollowsTheRunFromItsStartToTheReturnToTheMenu) {
  game::testing::TrackRunWorld w;
  game::testing::ServiceRun run(w);
  EXPECT_FALSE(run.performance->RecordPerformances());
  run.StartLevel(0);
  EXPECT_TRUE(run.performance->RecordPerformances());
  run.scene.core->CurrentPlayer()->OnLose();
  EXPECT_TRUE(run.performance->RecordPerformances());  // the end screens still count
  run.scene.app->Quit();
  EXPECT_FALSE(run.performance->RecordPerformances());
}

}  // namespace
