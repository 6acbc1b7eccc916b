// What the dashboards receive about the runs: the publishing service's game started and
// finished reports and the analytics service's progression lines, in order and with the
// exact names and values; quality changes only when they are automatic.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/platform/file_store.h"
#include "game/shell/service_run.h"
#include "services/utc_timestamp.h"

namespace {

using game::testing::kFixedUtcText;
using game::testing::ServiceRun;
using game::testing::TrackRunWorld;

// Closes the given fields with the build and the time, as they stand at the end of each expected
// line. The test world's clock is fixed, so whole lines can be compared, time included.
std::string Line(const std::string& fields) {
  return "{" + fields + R"(,"build":"0.1","time":")" + kFixedUtcText + "\"}";
}

TEST(AnalyticsController, TheThirdLevelStartedLostAndRestarted) {
  TrackRunWorld w;
  ServiceRun run(w);
  // Levels are counted from 0 here and from 1 in the reports, so 2 becomes level_3.
  run.StartLevel(2);
  run.scene.core->CurrentPlayer()->OnLose();
  run.Restart();  // a loss leaves the player level as it was

  // A start carries "game" as its progression and the level in a field of its own; the fail line
  // below carries the level's name in both.
  const std::string start =
      Line(R"("event":"progression","status":"start","progression":"game","level":"level_3")");
  const std::string fail = Line(
      R"("event":"progression","status":"fail","progression":"level_3","score":0,"level":"level_3")");
  // The order is part of the check: for a start and for a loss the publishing report comes before
  // the analytics one.
  EXPECT_EQ(run.Reports(), (std::vector<std::string>{
                               "Publishing: game started level_3",
                               "Analytics: " + start,
                               "Publishing: game finished lost level_3 score 0.000000",
                               "Analytics: " + fail,
                               "Publishing: game started level_3",
                               "Analytics: " + start,
                           }));
  // Holds the analytics lines alone, without the prefix that Reports() shows.
  EXPECT_EQ(run.AnalyticsLines(), (std::vector<std::string>{start, fail, start}));
}

TEST(AnalyticsController, AWinAtMultiplierFiveOnTheTwelfthLevel) {
  TrackRunWorld w;
  ServiceRun run(w);
  run.StartLevel(11);
  // The multiplier becomes the score: 5 in the analytics line and 5.000000 in the publishing
  // report.
  run.scene.core->CurrentPlayer()->WinAt(5, true);

  const std::string complete = Line(
      R"("event":"progression","status":"complete","progression":"game","score":5,"level":"level_12")");
  const std::vector<std::string> reports = run.Reports();
  // The first two reports belong to the start, so the win is at indexes 2 and 3. Here analytics
  // comes first, the other way round from a loss.
  ASSERT_EQ(reports.size(), 4u);
  EXPECT_EQ(reports[2], "Analytics: " + complete);
  EXPECT_EQ(reports[3], "Publishing: game finished won level_12 score 5.000000");
  EXPECT_EQ(run.AnalyticsLines().back(), complete);
}

// The multiplier of a win belongs to that run only: the loss that follows reports 0.
TEST(AnalyticsController, ALossAfterAWinReportsNoMultiplier) {
  TrackRunWorld w;
  ServiceRun run(w);
  run.StartLevel(0);
  // The win moves the player from level_1 to level_2, which is why the loss below names level_2.
  // Its score has to be 0, not the 10 left from this run.
  run.scene.core->CurrentPlayer()->WinAt(10, true);
  run.Restart();
  run.scene.core->CurrentPlayer()->OnLose();

  const std::string fail = Line(
      R"("event":"progression","status":"fail","progression":"level_2","score":0,"level":"level_2")");
  EXPECT_EQ(run.AnalyticsLines().back(), fail);
  EXPECT_EQ(run.Reports().back(), "Analytics: " + fail);
  EXPECT_EQ(w.capture.Count(engine::LogLevel::Info,
                            "Publishing: game finished lost level_2 "
                            "score 0.000000"),
            1);
}

TEST(AnalyticsController, OnlyAutomaticQualityChangesAreSent) {
  TrackRunWorld w;
  ServiceRun run(w);
  // The index does change, as the next check shows, so the missing line is due to the change being
  // forced and not to nothing having happened.
  run.performance->ForceQuality(1);
  EXPECT_EQ(run.performance->QualityIndex(), 1);
  EXPECT_TRUE(run.AnalyticsLines().empty());
  run.performance->SetAutoQuality();
  EXPECT_EQ(run.AnalyticsLines(),
            std::vector<std::string>{Line(R"("event":"design","name":"set_quality_2")")});
}

TEST(LocalAnalyticsService, AFileThatCannotBeWrittenIsReportedOnceAndTheGameGoesOn) {
  TrackRunWorld w;
  ServiceRun run(w);
  // A folder under the file's name makes every write fail. The start and the loss each try to
  // write a line, yet only one error may appear.
  std::filesystem::create_directories(run.scene.data->folder / "analytics.jsonl");  // in the way
  run.StartLevel(0);
  run.scene.core->CurrentPlayer()->OnLose();
  EXPECT_EQ(run.scene.core->CurrentState(), &run.scene.core->GS_GAME_OVER);
  EXPECT_EQ(w.capture.CountLevel(engine::LogLevel::Error), 1);
  EXPECT_EQ(w.capture.CountContaining(engine::LogLevel::Error, "Cannot write analytics.jsonl: "),
            1);

  // Once the way is clear the lines go through again, and a new failure is reported anew.
  std::filesystem::remove_all(run.scene.data->folder / "analytics.jsonl");
  run.analytics->AddDesignEvent("after");
  // Only the new line is there: those dropped during the failure are not written later.
  EXPECT_EQ(run.AnalyticsLines().size(), 1u);
  // Takes the store away altogether. The write that succeeded in between makes this a new failure,
  // so it is logged again with its own reason.
  w.engine.platform().files = nullptr;
  run.analytics->AddDesignEvent("no folder");
  EXPECT_EQ(w.capture.CountContaining(engine::LogLevel::Error, "there is no player data folder"),
            1);
}

TEST(LocalAnalyticsService, ALinkUnderTheFileNameNeverTakesTheLinesOutOfTheDataFolder) {
  TrackRunWorld w;
  ServiceRun run(w);
  // Lies beside the data folder, not in it, so the test removes it itself at the end.
  const std::filesystem::path outside = run.scene.data->folder.Str() + "-outside.txt";
  { std::ofstream(outside) << "not the game's\n"; }
  std::filesystem::create_symlink(outside, run.scene.data->folder / "analytics.jsonl");
  run.analytics->AddDesignEvent("through the link");
  EXPECT_EQ(w.capture.CountContaining(engine::LogLevel::Error,
                                      "analytics.jsonl: it is a link, which the data folder "
                                      "never follows (the line is dropped)"),
            1);
  // The target must hold just its own text, which shows that the line was dropped and not written
  // through the link.
  std::ifstream in(outside);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "not the game's\n");
  std::filesystem::remove(outside);
}

TEST(UtcTimestamp, TicksAreWrittenAsIsoTextWithMilliseconds) {
  struct Case {
    std::int64_t ticks;
    const char* text;
  };
  // A millisecond is 10000 ticks. Taking that much from the epoch gives the last millisecond of
  // 1969, so times before 1970 work too. The last row falls on a leap day, and its extra 9999
  // ticks are cut off, not rounded up to .001.
  const Case cases[] = {
      {engine::kTicksAtUnixEpoch, "1970-01-01T00:00:00.000Z"},
      {game::testing::kFixedUtcTicks, kFixedUtcText},
      {engine::kTicksAtUnixEpoch - 10000, "1969-12-31T23:59:59.999Z"},
      {engine::kTicksAtUnixEpoch + 951782400LL * engine::kTicksPerSecond + 9999,
       "2000-02-29T00:00:00.000Z"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(game::FormatUtcTimestamp(c.ticks), c.text) << c.ticks;
}

}  // namespace
