// The steering bot on the shipped game, headless, through its screens: with a fixed seed it
// wins the first five levels at full skill, collecting or multiplying their scores by turns.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/platform/temporary_folder.h"
#include "engine/random.h"
#include "game/bot/autoplay_session.h"
#include "game/host/game_host.h"

namespace {

// The shipped game, headless, in a data folder of its own.
struct ShippedGame {
  ShippedGame() {
    engine::SetClockSeedOverride(1);
    std::vector<std::string> errors;
    host = game::GameHost::Create(game::GameHostOptions::Replayable(
                                      std::string(FS_SOURCE_DIR) + "/content", folder.path(), 1),
                                  errors);
    for (const std::string& e : errors)
      ADD_FAILURE() << e;
  }
  ~ShippedGame() {
    host.reset();
    engine::SetClockSeedOverride(std::nullopt);
  }
  engine::TemporaryFolder folder{"fs-bot-shipped-test-"};
  std::unique_ptr<game::GameHost> host;
};

TEST(SteeringBotShipped, WinsTheFirstFiveLevelsAtFullSkill) {
  ShippedGame game;
  ASSERT_NE(game.host, nullptr);
  std::string error;
  ASSERT_TRUE(game.host->StartScene("main", error)) << error;
  engine::Engine& engine = game.host->engine();
  game::bot::AutoplaySession session(engine, 5, game::bot::BotOptions{1.0f, 1});
  int frames = 0;
  while (session.BeforeFrame() && frames < 60 * 60 * 5) {
    engine.RunFrame();
    ++frames;
  }
  EXPECT_TRUE(session.throughScreens());
  ASSERT_EQ(session.results().size(), 5u);
  std::int64_t coins = 0;
  for (std::size_t i = 0; i < session.results().size(); ++i) {
    const game::bot::LevelResult& r = session.results()[i];
    EXPECT_EQ(r.level, static_cast<std::int64_t>(i));
    EXPECT_EQ(r.result, "won") << "level " << i;
    EXPECT_GE(r.multiplier, 1);
    EXPECT_GT(r.score, 0);
    // Collected and multiplied by turns: the plain score, then after the video at least
    // five times it (the bot stops the gauge on x5 or more).
    if (i % 2 == 0)
      EXPECT_EQ(r.banked, r.score) << "level " << i;
    else
      EXPECT_GE(r.banked, 5 * r.score) << "level " << i;
    coins += r.banked;
    EXPECT_EQ(r.coins, coins);
  }
}

}  // namespace
