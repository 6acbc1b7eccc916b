// What --autoplay prints.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/autoplay_report.h"

namespace {

using game::bot::LevelResult;

TEST(AutoplayReport, OneJsonLinePerLevelAndASummary) {
  LevelResult won{3, "won", 480, 6, 1480, 480, 41.234, 2474, {}, {}, {}, {}, 0, {}, {}, 0, {}};
  won.progress = 1;
  LevelResult lost{4, "lost", 12, 0, 1480, 0, 5.5, 330, {}, {}, {}, {}, 0, {}, {}, 0, {}};
  lost.cause = "wealthGate";
  lost.progress = 0.4567;
  lost.section = "Chicane03";
  const auto line = nlohmann::json::parse(app::LevelLine(won));
  EXPECT_EQ(line.dump(),
            R"({"banked":480,"coins":1480,"frames":2474,"house":[],"houseSpent":0,)"
            R"("keyPlaced":false,"keys":0,"keysPicked":0,"level":3,"multiplier":6,)"
            R"("progress":1.0,"result":"won","revives":[],"score":480,"seconds":41.23})");
  // A loss names its cause, where on the track it happened and the section it was in; a
  // win has no cause.
  const auto lostLine = nlohmann::json::parse(app::LevelLine(lost));
  EXPECT_EQ(lostLine["cause"], "wealthGate");
  EXPECT_EQ(lostLine["progress"], 0.46);
  EXPECT_EQ(lostLine["section"], "Chicane03");
  EXPECT_FALSE(line.contains("cause"));
  EXPECT_FALSE(line.contains("section"));
  EXPECT_EQ(app::LevelLine(won).find('\n'), std::string::npos);
  EXPECT_TRUE(app::LevelLine(won).starts_with(R"({"level":3,"result":"won")"));
  // The house visit after the run: each room raised, with its new level, and the coins.
  LevelResult built = won;
  built.house = {{"kitchen", 2}, {"garage", 1}};
  built.houseSpent = 3500;
  const auto builtLine = nlohmann::json::parse(app::LevelLine(built));
  EXPECT_EQ(builtLine["house"].dump(),
            R"([{"level":2,"room":"kitchen"},{"level":1,"room":"garage"}])");
  EXPECT_EQ(builtLine["houseSpent"], 3500);
  // What the bot did in the shop before the run, when it went there.
  LevelResult shopped = won;
  shopped.shop = {"bought runner_punk 900", "equipped items_gems"};
  EXPECT_EQ(nlohmann::json::parse(app::LevelLine(shopped))["shop"],
            nlohmann::json::array({"bought runner_punk 900", "equipped items_gems"}));

  const auto summary = nlohmann::json::parse(app::SummaryLine({won, lost}, 1480, 3000, 0.25));
  EXPECT_EQ(summary["summary"], true);
  EXPECT_EQ(summary["levels"], 2);
  EXPECT_EQ(summary["won"], 1);
  EXPECT_EQ(summary["lost"], 1);
  EXPECT_EQ(summary["coins"], 1480);
  EXPECT_EQ(summary["frames"], 3000);
  EXPECT_EQ(summary["simulatedFramesPerSecond"], 12000.0);
  EXPECT_EQ(summary["errors"], 0);
  // No time measured: no rate rather than a division by zero.
  EXPECT_EQ(nlohmann::json::parse(app::SummaryLine({}, 0, 0, 0))["simulatedFramesPerSecond"], 0.0);
}

TEST(AutoplayReport, ARunThatNeverEndedIsAnErrorAndEachReviveTellsHowTheRunWentOn) {
  LevelResult stuck{4, "error", 46, 0, 0, 0, 300.0, 18000, {}, {}, {}, {}, 0, {}, {}, 0, {}};
  stuck.error = "the run went on for more than 300 s of game time without a win or a loss";
  LevelResult revivedWon{5, "won", 300, 3, 900, 300, 30.0, 1800, {}, {}, {}, {}, 0, {}, {}, 0, {}};
  revivedWon.revives = {{"won", 12.345}};
  LevelResult revivedLost{6, "lost", 0, 0, 900, 0, 9.0, 540, {}, {}, {}, {}, 0, {}, {}, 0, {}};
  revivedLost.revives = {{"lost", 0.4}};
  LevelResult lostLater{6, "lost", 0, 0, 900, 0, 20.0, 1200, {}, {}, {}, {}, 0, {}, {}, 0, {}};
  lostLater.revives = {{"lost", 4.0}};

  const auto line = nlohmann::json::parse(app::LevelLine(stuck));
  EXPECT_EQ(line["result"], "error");
  EXPECT_EQ(line["error"], stuck.error);
  EXPECT_FALSE(nlohmann::json::parse(app::LevelLine(revivedWon)).contains("error"));
  EXPECT_EQ(nlohmann::json::parse(app::LevelLine(revivedWon))["revives"].dump(),
            R"([{"after":12.35,"outcome":"won"}])");

  const auto summary = nlohmann::json::parse(
      app::SummaryLine({stuck, revivedWon, revivedLost, lostLater}, 900, 21000, 1));
  EXPECT_EQ(summary["won"], 1);
  EXPECT_EQ(summary["lost"], 2);  // an error is neither a win nor a loss
  EXPECT_EQ(summary["errors"], 1);
  EXPECT_EQ(summary["revives"], 3);
  EXPECT_EQ(summary["revivesWon"], 1);
  EXPECT_EQ(summary["revivesLostWithin1s"], 1);  // 0.4 s counts, 4 s does not
}

// The meta game around a run: the key, and what followed the win (only when it showed).
TEST(AutoplayReport, KeysChestRoomAndLevelRewardsJoinTheLevelLine) {
  LevelResult won{2, "won", 300, 3, 900, 500, 30.0, 1800, {}, {}, {}, {}, 0, {}, {}, 0, {}};
  won.meta.keyPlaced = true;
  won.meta.keysPicked = 1;
  won.meta.keys = 0;
  won.meta.chestRoom = true;
  won.meta.chestsOpened = 6;
  won.meta.skinsWon = {"runner_gold"};
  won.meta.rewardPercent = 100;
  won.meta.itemSetsUnlocked = {"pickups_gems"};
  const auto line = nlohmann::json::parse(app::LevelLine(won));
  EXPECT_EQ(line["keyPlaced"], true);
  EXPECT_EQ(line["keysPicked"], 1);
  EXPECT_EQ(line["chestRoom"].dump(), R"({"chests":6,"skinsWon":["runner_gold"]})");
  EXPECT_EQ(line["levelReward"].dump(), R"({"percent":100,"unlocked":["pickups_gems"]})");

  const LevelResult plain{3, "lost", 10, 0, 900, 0, 5.0, 300, {}, {}, {}, {}, 0, {}, {}, 0, {}};
  const auto quiet = nlohmann::json::parse(app::LevelLine(plain));
  EXPECT_FALSE(quiet.contains("chestRoom"));
  EXPECT_FALSE(quiet.contains("levelReward"));
}

}  // namespace
