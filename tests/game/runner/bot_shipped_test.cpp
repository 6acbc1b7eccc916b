// The steering bot on the shipped game, headless: with a fixed seed it wins the first five
// levels at full skill, banking their scores as coins.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/animation/animation_system.h"
#include "engine/asset_database.h"
#include "engine/engine.h"
#include "engine/physics/physics_system.h"
#include "engine/platform/file_store.h"
#include "engine/platform/preferences.h"
#include "engine/random.h"
#include "game/register_types.h"
#include "game/runner/bot/autoplay_session.h"

namespace {

// Members are built in declaration order: the folder path first, then the engine that the assets
// and both systems refer to, then the stores. An old folder is wiped before the file store opens
// it, so no earlier progress leaks in.
struct ShippedGame {
  static engine::EngineConfig Config() {
    engine::EngineConfig config;
    config.seed = 1u;
    return config;
  }
  ShippedGame()
      : folder(std::filesystem::temp_directory_path() / "fs-bot-shipped-test"),
        files((std::filesystem::remove_all(folder), folder.string())),
        preferences(files, engine.log()) {
    // This override is global to the process, so the destructor clears it for the tests that
    // follow.
    engine::SetClockSeedOverride(1);
    engine.log().SetStderrEnabled(false);
    game::RegisterAllTypes(engine, assets);
    // Types are registered before the content that names them is loaded. A load error marks the
    // test as failed but does not stop the set-up, so all errors are listed.
    for (const auto& e : assets.LoadFolder(std::string(FS_SOURCE_DIR) + "/content"))
      ADD_FAILURE() << e.ToString();
    engine.platform().files = &files;
    engine.platform().preferences = &preferences;
    // Fixing the cohort keeps the run on one set of game options.
    preferences.SetString("ABCohort", "Control");
    engine.input().SetScreenSize(540, 960);
    engine.AddSystem(&physics);
    engine.AddSystem(&animation);
  }
  ~ShippedGame() {
    // The engine shuts down while its systems and stores still exist. The platform pointers are
    // cleared next, as they point at members about to go.
    engine.Shutdown();
    engine.RemoveSystem(&animation);
    engine.RemoveSystem(&physics);
    engine.platform() = {};
    engine::SetClockSeedOverride(std::nullopt);
    std::filesystem::remove_all(folder);
  }
  std::filesystem::path folder;
  engine::Engine engine{Config()};
  engine::AssetDatabase assets{engine};
  engine::FileStore files;
  engine::Preferences preferences;
  engine::PhysicsSystem physics{engine};
  engine::AnimationSystem animation{engine};
};

TEST(SteeringBotShipped, WinsTheFirstFiveLevelsAtFullSkill) {
  ShippedGame game;
  const auto* roots = game.assets.FindScene("scenes/main");
  ASSERT_NE(roots, nullptr);
  game.engine.InstantiateRoots(*roots);
  game::bot::AutoplaySession session(game.engine, 5, game::bot::BotOptions{1.0f, 1});
  int frames = 0;
  // The cap is 18000 frames, five minutes at 60 a second. A bot that gets stuck ends there and
  // fails the result count below instead of hanging.
  while (session.BeforeFrame() && frames < 60 * 60 * 5) {
    game.engine.RunFrame();
    ++frames;
  }
  ASSERT_EQ(session.results().size(), 5u);
  std::int64_t banked = 0;
  for (std::size_t i = 0; i < session.results().size(); ++i) {
    const game::bot::LevelResult& r = session.results()[i];
    EXPECT_EQ(r.level, static_cast<std::int64_t>(i));
    EXPECT_EQ(r.result, "won") << "level " << i;
    EXPECT_GE(r.multiplier, 1);
    EXPECT_GT(r.score, 0);
    banked += r.score;
    // Coins start at zero, so after each level they must equal the sum of all scores so far, not
    // just the latest score.
    EXPECT_EQ(r.coins, banked);
  }
}

}  // namespace
