// The shipped content from start-up to a started run, headless: the scene's objects come up
// in file order, the saved record is made, the player level is prepared (sections one per
// frame, chained end to start) and a run starts.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/math.h"
#include "engine/engine.h"
#include "game/shell/app_controller.h"
#include "game/shell/core_controller.h"
#include "game/shell/progression_def.h"
#include "support/player_data.h"
#include "support/shipped_content.h"

namespace {

struct MainScene : fs_test::ShippedContent {
  fs_test::PlayerData data{engine};
};

TEST(MainScene, StartsUpWarmsUpTheFirstLevelAndStartsARun) {
  MainScene s;
  const auto* roots = s.assets.FindScene("scenes/main");
  ASSERT_NE(roots, nullptr);
  s.data.preferences->SetString("ABCohort", "Control");
  s.engine.InstantiateRoots(*roots);
  auto* app = s.engine.FindObjectOfType<game::AppController>();
  auto* core = s.engine.FindObjectOfType<game::CoreController>();
  ASSERT_NE(app, nullptr);
  ASSERT_NE(core, nullptr);

  int frames = 0;
  while (!core->IsReadyToPlay() && frames < 300) {
    s.engine.RunFrame();
    ++frames;
  }
  ASSERT_TRUE(core->IsReadyToPlay());
  EXPECT_TRUE(std::filesystem::exists(s.data.folder / "player.json"));
  EXPECT_EQ(core->CurrentLevelIdx(), 0);
  const auto& sections = core->CurrentSections();
  ASSERT_EQ(sections.size(), core->CurrentLevelPrefabs().size());
  EXPECT_EQ(frames, static_cast<int>(sections.size()) + 2);  // one per frame, two more
  const game::ProgressionDef* progression = core->def->GetProgression();
  EXPECT_EQ(core->CurrentLevelPrefabs().front().Get(), progression->initialSection.Get());
  EXPECT_EQ(core->CurrentLevelPrefabs().back().Get(), progression->finalSection.Get());
  for (std::size_t i = 1; i < sections.size(); ++i) {
    const engine::Transform* exit = sections[i - 1]->endLevel.Get();
    ASSERT_NE(exit, nullptr) << sections[i - 1]->object().name();
    EXPECT_LT(glm::length(sections[i]->transform().position() - exit->position()), 1e-3f)
        << sections[i]->object().name();
    EXPECT_LT(engine::math::Angle(sections[i]->transform().rotation(), exit->rotation()), 0.01f);
  }

  app->Go();
  EXPECT_EQ(core->CurrentState(), &core->GS_STARTED);
  for (int i = 0; i < 60; ++i)
    s.engine.RunFrame();
  EXPECT_GT(core->CurrentPlayer()->transform().position().z, 5.0f);  // it runs
  EXPECT_EQ(s.capture.CountLevel(engine::LogLevel::Warning), 0);
  EXPECT_EQ(s.capture.CountLevel(engine::LogLevel::Error), 0);
  EXPECT_EQ(s.capture.Count(engine::LogLevel::Info, "Enter Game"), 1);
}

}  // namespace
