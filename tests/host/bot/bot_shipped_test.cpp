// The steering bot on the shipped game, headless, through its screens: with a fixed seed it
// wins the first five levels at full skill, collecting or multiplying their scores by turns.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "host/bot/autoplay_session.h"
#include "host/replayable_game.h"
#include "services/local_publishing_service.h"

namespace {

// Plays `levels` levels of the shipped main scene (at most five minutes of frames each);
// `prepare` runs on the scene first.
std::vector<game::bot::LevelResult> Play(game::ReplayableGame& game, int levels,
                                         const std::function<void(engine::Engine&)>& prepare) {
  std::string error;
  EXPECT_TRUE(game.host()->StartScene("main", error)) << error;
  engine::Engine& engine = game.host()->engine();
  if (prepare)
    prepare(engine);
  game::bot::AutoplaySession session(engine, levels, game::bot::BotOptions{1.0f, 1});
  int frames = 0;
  while (session.BeforeFrame() && frames < 60 * 60 * 5 * levels) {
    engine.RunFrame();
    ++frames;
  }
  EXPECT_TRUE(session.throughScreens());
  EXPECT_FALSE(session.failed());
  return session.results();
}

// Coins the bot paid in the shop before a run ("bought <skin> <coins>", "drew <skin>
// <coins>"; equipping is free).
std::int64_t Spent(const game::bot::LevelResult& r) {
  std::int64_t spent = 0;
  for (const std::string& entry : r.shop) {
    if (entry.starts_with("bought ") || entry.starts_with("drew "))
      spent += std::stoll(entry.substr(entry.rfind(' ') + 1));
  }
  return spent;
}

TEST(SteeringBotShipped, WinsTheFirstFiveLevelsAtFullSkill) {
  game::ReplayableGame game(std::string(FS_SOURCE_DIR) + "/content");
  ASSERT_NE(game.host(), nullptr) << (game.errors().empty() ? "" : game.errors().front());
  const std::vector<game::bot::LevelResult> results = Play(game, 5, nullptr);
  ASSERT_EQ(results.size(), 5u);
  std::int64_t coins = 0;
  int purchases = 0;
  std::int64_t spent = 0;
  for (std::size_t i = 0; i < results.size(); ++i) {
    const game::bot::LevelResult& r = results[i];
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
    // Back in the menu it spends what it can on the house (once the house is offered), and
    // before the next run in the shop.
    coins += r.banked - r.houseSpent - Spent(r);
    EXPECT_EQ(r.coins, coins);
    EXPECT_EQ(r.houseSpent > 0, !r.house.empty()) << "level " << i;
    for (const game::bot::HousePurchase& bought : r.house)
      EXPECT_GE(bought.level, 1) << bought.room;
    purchases += static_cast<int>(r.house.size());
    spent += Spent(r);
  }
  // A room step costs a level or two of coins at first, dearer later.
  EXPECT_GE(purchases, 2) << "the bot should have furnished a room or two in five levels";
  EXPECT_GT(spent, 0);  // between levels it spends its coins in the shop
}

// With no video to watch, the multiply offer gives nothing and the bot takes the plain
// coins instead: the levels still end and bank their scores.
TEST(SteeringBotShipped, WithoutVideosItCollectsThePlainCoins) {
  game::ReplayableGame game(std::string(FS_SOURCE_DIR) + "/content");
  ASSERT_NE(game.host(), nullptr) << (game.errors().empty() ? "" : game.errors().front());
  const std::vector<game::bot::LevelResult> results = Play(game, 2, [](engine::Engine& e) {
    auto* publishing = e.FindObjectOfType<game::LocalPublishingService>();
    ASSERT_NE(publishing, nullptr);
    publishing->SetAdsAvailable(false);
  });
  ASSERT_EQ(results.size(), 2u);
  for (const game::bot::LevelResult& r : results) {
    EXPECT_EQ(r.result, "won");
    EXPECT_EQ(r.banked, r.score);
  }
  EXPECT_EQ(results.back().coins, results[0].score + results[1].score - results[0].houseSpent -
                                      results[1].houseSpent - Spent(results[0]) -
                                      Spent(results[1]));
}

}  // namespace
