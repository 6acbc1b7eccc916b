// The version record's texts, and the services as the shipped main scene builds them.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game/shell/app_controller.h"
#include "game/shell/core_controller.h"
#include "game/shell/performance_manager.h"
#include "host/services/services_world.h"
#include "services/analytics_service.h"
#include "services/local_analytics_service.h"
#include "services/local_publishing_service.h"
#include "services/version_data.h"

namespace {

TEST(VersionData, TextsAndCodeOfTheRecord) {
  struct Case {
    game::VersionData version;
    int code;
    const char* longName;
    const char* name;
    const char* source;
    const char* debug;
  };
  const Case cases[] = {
      {{1, 4, 12, 7, "main", "abc123"},
       1004012,
       "1.4.12",
       "1.4",
       "main-abc123",
       "1.4.12-7-main-abc123"},
      {{}, 1001, "0.1.1", "0.1", "local-unknown", "0.1.1-0-local-unknown"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.version.GetVersionCode(), c.code);
    EXPECT_EQ(c.version.GetVersionLongName(), c.longName);
    EXPECT_EQ(c.version.GetVersionName(), c.name);
    EXPECT_EQ(c.version.GetSourceVersion(), c.source);
    EXPECT_EQ(c.version.GetFullDebugVersion(), c.debug);
  }
}

TEST(VersionData, TheShippedRecordLoadsAndIsNeverSavedAtRunTime) {
  game::testing::ServicesWorld w;
  EXPECT_NE(w.assets.Find<game::VersionData>(game::VersionUtils::VersionDataPath), nullptr);
  // Outside the editor the call must leave exactly one error in the log, so this test cannot also
  // expect an error-free log.
  game::VersionUtils::SaveVersionData(game::VersionUtils::GetVersionData(w.assets), w.engine.log());
  EXPECT_EQ(w.capture.Count(engine::LogLevel::Error,
                            "SaveVersionData should be called only in editor (nothing done "
                            "outside editor)"),
            1);
}

TEST(MainSceneServices, AdsAnalyticsAndQualityAreWiredToTheRun) {
  game::testing::ServicesWorld w;
  const auto* roots = w.assets.FindScene("scenes/main");
  ASSERT_NE(roots, nullptr);
  // Set before the roots are instantiated, so anything that reads this preference while starting
  // up already finds it.
  w.data.preferences->SetString("ABCohort", "Control");
  w.engine.InstantiateRoots(*roots);
  auto* app = w.engine.FindObjectOfType<game::AppController>();
  ASSERT_NE(app, nullptr);
  // Waits at most 300 frames, 5 seconds at 60 a second; the assert below tells readiness from
  // running out of frames.
  for (int i = 0; i < 300 && !app->coreGame->IsReadyToPlay(); ++i)
    w.engine.RunFrame();
  ASSERT_TRUE(app->coreGame->IsReadyToPlay());

  // The cast gives null both when no service is found and when another implementation is, so the
  // assert below covers both.
  auto* publishing =
      dynamic_cast<game::LocalPublishingService*>(game::IPublishingService::Find(w.engine));
  ASSERT_NE(publishing, nullptr);
  EXPECT_TRUE(publishing->IsRewardedVideoAvailable(false));
  auto* analytics =
      dynamic_cast<game::LocalAnalyticsService*>(game::IAnalyticsService::Find(w.engine));
  ASSERT_NE(analytics, nullptr);
  EXPECT_EQ(analytics->build(), game::VersionUtils::GetVersionData(w.assets).GetVersionName());
  auto* performance = game::PerformanceManager::Instance(w.engine);
  ASSERT_NE(performance, nullptr);
  // The last level is expected. The size is cast before the subtraction, so an empty list would
  // give -1 and not a wrapped value.
  EXPECT_EQ(performance->QualityIndex(), static_cast<int>(performance->qualityLevels.size()) - 1);

  app->Go();
  EXPECT_TRUE(performance->RecordPerformances());
  app->coreGame->CurrentPlayer()->OnLose();
  // Read while the world is still alive, so both events must reach the file without waiting for
  // shutdown. A missing file counts as 0 lines and fails the check below.
  std::ifstream in(w.data.folder / "analytics.jsonl");
  int lines = 0;
  for (std::string line; std::getline(in, line);)
    ++lines;
  EXPECT_EQ(lines, 2);  // started, failed
  EXPECT_EQ(w.capture.CountLevel(engine::LogLevel::Error), 0);
}

}  // namespace
