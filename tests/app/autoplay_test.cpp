// What --autoplay prints.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/autoplay_report.h"

namespace {

using game::bot::LevelResult;

TEST(AutoplayReport, OneJsonLinePerLevelAndASummary) {
  const LevelResult won{3, "won", 480, 6, 1480, 480, 41.234, 2474};
  const LevelResult lost{4, "lost", 12, 0, 1480, 0, 5.5, 330};
  const auto line = nlohmann::json::parse(app::LevelLine(won));
  EXPECT_EQ(line.dump(), R"({"banked":480,"coins":1480,"frames":2474,"level":3,"multiplier":6,)"
                         R"("result":"won","score":480,"seconds":41.23})");
  EXPECT_EQ(app::LevelLine(won).find('\n'), std::string::npos);
  EXPECT_TRUE(app::LevelLine(won).starts_with(R"({"level":3,"result":"won")"));

  const auto summary = nlohmann::json::parse(app::SummaryLine({won, lost}, 1480, 3000, 0.25));
  EXPECT_EQ(summary["summary"], true);
  EXPECT_EQ(summary["levels"], 2);
  EXPECT_EQ(summary["won"], 1);
  EXPECT_EQ(summary["lost"], 1);
  EXPECT_EQ(summary["coins"], 1480);
  EXPECT_EQ(summary["frames"], 3000);
  EXPECT_EQ(summary["simulatedFramesPerSecond"], 12000.0);
  // No time measured: no rate rather than a division by zero.
  EXPECT_EQ(nlohmann::json::parse(app::SummaryLine({}, 0, 0, 0))["simulatedFramesPerSecond"], 0.0);
}

}  // namespace
