// The character of a run and the worn skin: it is rebuilt only for another template, in the
// place it stood, and its pooled effects go back to their pools rather than down with it.

#include <string>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "game/meta/skins_scene.h"
#include "game/runner/move_player.h"
#include "toolkit/pooled_object.h"
#include "toolkit/pools_manager.h"

namespace game {
namespace {

using testing::SkinsScene;

// Skin "e" runs another template; a pool manager hands out the character's effects.
struct RebuildFixture : SkinsScene {
  RebuildFixture() {
    other = w.BuildPlayerTemplate();
    other->SetName("RunnerE");
    skins[4].value->prefab = other->GetComponent<Player>();
    w.engine.CreateObject("Pools")->AddComponent<toolkit::PoolsManager>();
    fx = w.engine.CreateTemplateObject("GainPickupFx");
    fx->AddComponent<toolkit::PooledObject>();
    Start();
  }
  // A pooled effect playing on the character, as a pickup's effect does.
  engine::Ref<toolkit::PooledObject> PlayFx() {
    engine::SceneObject* copy = toolkit::PoolsManager::InstantiateObject(
        *fx, &scene.core->CurrentPlayer()->transform(), glm::vec3(0), glm::quat(1, 0, 0, 0), true);
    return engine::Ref<toolkit::PooledObject>(copy->GetComponent<toolkit::PooledObject>());
  }
  int DestroyedPooledWarnings() {
    return w.capture.CountContaining(engine::LogLevel::Warning, "destroyed whereas not ready");
  }
  engine::SceneObject* other = nullptr;
  engine::SceneObject* fx = nullptr;
};

// After a game over the return to the menu applies the worn skin again: the character
// stays as it is until the warm-up releases it, and its effects go back to their pool.
TEST(PlayerSkinRebuild, TheSameTemplateKeepsTheCharacter) {
  RebuildFixture f;
  f.scene.app->Go();
  Player* runner = f.scene.core->CurrentPlayer();
  const engine::Ref<toolkit::PooledObject> effect = f.PlayFx();
  runner->OnLose();
  f.Players().SetCurrentValue(f.Skin(1));  // another skin, the same template
  EXPECT_EQ(f.scene.core->CurrentPlayer(), runner);
  f.scene.app->Quit();
  f.scene.RunUntilReady();
  f.w.engine.RunFrame();
  EXPECT_NE(f.scene.core->CurrentPlayer(), nullptr);
  ASSERT_TRUE(effect);  // not destroyed with the character
  EXPECT_FALSE(effect->Used());
  EXPECT_EQ(f.DestroyedPooledWarnings(), 0);
}

// Equipping another template while the run is won or lost (from the draw, the chest room
// or a level reward): the new character stands where the old one stood and the camera
// stays with it; the old one's pooled effects are back in their pool.
TEST(PlayerSkinRebuild, AnotherTemplateAtTheEndOfARunTakesTheOldCharactersPlace) {
  for (const bool won : {true, false}) {
    SCOPED_TRACE(won);
    RebuildFixture f;
    f.scene.app->Go();
    Player* runner = f.scene.core->CurrentPlayer();
    const glm::vec3 ahead(0, 0, 40);
    runner->transform().SetPosition(ahead);
    runner->movePlayer->toMove->transform().SetLocalPosition({1.5f, 0, 0});
    for (int i = 0; i < 120; ++i)  // the camera catches up
      f.w.engine.RunFrame();
    const engine::Ref<toolkit::PooledObject> effect = f.PlayFx();
    if (won)
      runner->WinAt(2, false);
    else
      runner->OnLose();
    const glm::vec3 camBefore = f.scene.cam->transform().position();

    f.Players().SetUnlocked(f.Skin(4));
    f.Players().SetCurrentValue(f.Skin(4));
    Player* rebuilt = f.scene.core->CurrentPlayer();
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_NE(rebuilt, runner);
    EXPECT_EQ(rebuilt->object().name(), "RunnerE");
    EXPECT_LT(glm::distance(rebuilt->transform().position(), ahead), 1e-4f);
    EXPECT_FLOAT_EQ(rebuilt->movePlayer->toMove->transform().localPosition().x, 1.5f);
    ASSERT_TRUE(effect);  // not destroyed with the character
    EXPECT_FALSE(effect->Used());
    for (int i = 0; i < 30; ++i)
      f.w.engine.RunFrame();
    EXPECT_LT(glm::distance(f.scene.cam->transform().position(), camBefore), 0.5f);
    EXPECT_EQ(f.DestroyedPooledWarnings(), 0);
  }
}

}  // namespace
}  // namespace game
