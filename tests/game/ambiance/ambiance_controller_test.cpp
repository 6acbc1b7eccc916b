// The ambiance controller: which theme each level takes, what applying one does to the
// scene (fog, sky, ambient light, the shared special materials), forcing a theme, and the
// messages for what the content lacks.

#include <gtest/gtest.h>

#include "ambiance_world.h"
#include "game/ambiance/ambiance_special_color.h"

namespace {

using game::Ambiance::AmbianceController;
using game::testing::AmbianceWorld;

// With two levels per block and the cycle a, bb, the block is level / 2 and the theme is block %
// 2. Level 11 gives block 5 and index 1, so "bb"; level 9 gives block 4 and index 0, so "a".
TEST(AmbianceController, LevelsTakeTheirBlocksThemeAndBonusLevelsTheBonusTheme) {
  AmbianceWorld w;
  AmbianceController& c = w.Start(2);
  struct Case {
    std::int64_t level;
    bool bonus;
    const char* theme;
    std::int64_t block, real;
  };
  const Case cases[] = {
      {0, false, "a", 0, 0},
      {1, false, "a", 0, 0},
      {2, false, "bb", 1, 1},
      {3, false, "bb", 1, 1},
      {4, false, "a", 2, 0},
      {9, false, "a", 4, 0},
      {11, false, "bb", 5, 1},
      // A bonus level wears the bonus theme but stays in its own block, so the menu's bar
      // after it shows the right levels.
      {5, true, "bonus", 2, 0},
      {6, true, "bonus", 3, 1},
      {7, false, "bb", 3, 1},
  };
  for (const Case& k : cases) {
    // The arguments after the level are the fire state, forcing and the bonus flag. Forcing is on
    // so that each row is applied whatever the row before it left behind.
    c.SetLevelIdx(k.level, false, true, k.bonus);
    EXPECT_EQ(w.CurrentName(), k.theme) << k.level;
    EXPECT_EQ(c.CurrentLevelIdx(), k.level);
    EXPECT_EQ(c.CurrentAmbianceIdx(), k.block) << k.level;
    EXPECT_EQ(c.CurrentAmbianceRealIdx(), k.real) << k.level;
  }
  // Without a bonus theme, bonus levels follow the cycle.
  w.defs.value->ambianceBonusLevelDef = {};
  // Level 3 is in block 3 / 2 = 1, so with the bonus reference emptied the bonus flag no longer
  // matters and the second theme is chosen.
  c.SetLevelIdx(3, false, true, true);
  EXPECT_EQ(w.CurrentName(), "bb");
}

// IndicesOf is static and takes plain numbers, so the arithmetic is checked without a world. The
// first index is the block and grows without limit; the second is that block wrapped into the
// cycle, as in level 20 with 5 per block: block 4, and 4 % 4 = 0.
TEST(AmbianceController, BlockIndicesCountFromZeroAndWrapRoundTheCycle) {
  struct Case {
    std::int64_t level;
    int perBlock;
    std::size_t cycle;
    game::Ambiance::AmbianceIndices expected;
  };
  // The last rows hold the edges. A block size of 0 counts as 1, so level 7 stays block 7. Level
  // -1 rounds down to block -1 and wraps to 3, the end of a cycle of four, where plain C++
  // division and remainder would give 0 and 0. An empty cycle gives index 0 instead of dividing by
  // zero.
  const Case cases[] = {
      {0, 5, 4, {0, 0}},   {4, 5, 4, {0, 0}},  {5, 5, 4, {1, 1}}, {19, 5, 4, {3, 3}},
      {20, 5, 4, {4, 0}},  {24, 5, 4, {4, 0}}, {7, 1, 3, {7, 1}}, {7, 0, 3, {7, 1}},
      {-1, 5, 4, {-1, 3}}, {3, 2, 0, {1, 0}},
  };
  for (const Case& k : cases) {
    EXPECT_EQ(AmbianceController::IndicesOf(k.level, k.perBlock, k.cycle), k.expected)
        << k.level << " / " << k.perBlock << " of " << k.cycle;
  }
}

TEST(AmbianceController, TheSameLevelIsAppliedAgainOnlyWhenForced) {
  AmbianceWorld w;
  AmbianceController& c = w.Start();
  int changes = 0;
  auto listen = c.OnAmbianceChange.Add([&] { ++changes; });
  c.SetLevelIdx(3, false, false, false);
  // Same level and no force: listeners are not called a second time, so the count stays at 1.
  c.SetLevelIdx(3, false, false, false);
  EXPECT_EQ(changes, 1);
  c.SetLevelIdx(3, false, true, false);
  EXPECT_EQ(changes, 2);
  // A different level needs no force. With one level per block this also moves from "bb" (3 % 2 =
  // 1) to "a" (4 % 2 = 0).
  c.SetLevelIdx(4, false, false, false);
  EXPECT_EQ(changes, 3);
}

TEST(AmbianceController, OneRecolourReachesEveryRendererSharingTheMaterial) {
  AmbianceWorld w;
  AmbianceController& c = w.Start();
  std::vector<engine::MeshRenderer*> renderers;
  for (int i = 0; i < 3; ++i) {
    engine::MeshRenderer& r = w.Renderer("Ground" + std::to_string(i), w.ground.value);
    // The object is still inactive here, so the id is in place before the component first becomes
    // active and looks its material up.
    r.object().AddComponent<game::Ambiance::AmbianceSpecialColor>()->id = "ground";
    r.object().SetActive(true);
    renderers.push_back(&r);
  }
  w.engine.RunFrame();  // they take the shared material when they first become active
  engine::render::Material* shared = c.GetSpecialMat("ground", false);
  ASSERT_NE(shared, nullptr);
  EXPECT_NE(shared, w.ground.value);  // a copy: the authored material stays as it is
  EXPECT_EQ(shared->name(), "Ground_ground");
  // Pointer equality matters: the renderers hold the same material object, so one colour change on
  // it shows on all three without touching any renderer.
  for (engine::MeshRenderer* r : renderers)
    EXPECT_EQ(r->sharedMaterial(0), shared);

  // The world derives red from the length of the theme's name, so "bb" gives 2 * 0.1 = 0.2 and "a"
  // gives 0.1. The same red sits in the green channel of the added colour and the red channel of
  // the emission, which tells the three apart.
  c.SetLevelIdx(1, false, true, false);  // theme "bb"
  for (engine::MeshRenderer* r : renderers)
    EXPECT_EQ(r->sharedMaterial(0)->color(), glm::vec4(0.2f, 0.5f, 0.25f, 1.0f));
  EXPECT_EQ(shared->GetColor("_ColorAdd"), glm::vec4(0.0f, 0.2f, 0.0f, 0.0f));
  EXPECT_EQ(shared->GetColor("_EmissionColor"), glm::vec4(0.2f, 0.0f, 0.0f, 1.0f));
  EXPECT_TRUE(shared->IsKeywordEnabled("_EMISSION"));
  // The authored material must keep its white, since recolouring it would leak the theme into
  // everything else that uses the record.
  EXPECT_EQ(w.ground.value->color(), glm::vec4(1.0f));
  c.SetLevelIdx(0, false, true, false);  // and back
  EXPECT_EQ(renderers[2]->sharedMaterial(0)->color(), glm::vec4(0.1f, 0.5f, 0.25f, 1.0f));
}

// The world marks "wall" as flippable and "ground" as not. A flippable material gets a second copy
// under its id plus "_f", with the vertical texture scale negated: (2, 3) becomes (2, -3).
TEST(AmbianceController, AFlippableMaterialHasAMirroredCopyRecolouredWithIt) {
  AmbianceWorld w;
  AmbianceController& c = w.Start();
  // The second argument asks for the controller's Flip to be respected. Flip is still off here, so
  // this returns the plain copy.
  engine::render::Material* wall = c.GetSpecialMat("wall", true);
  engine::render::Material* mirrored = c.GetSpecialMat("wall_f", false);
  ASSERT_NE(wall, nullptr);
  ASSERT_NE(mirrored, nullptr);
  EXPECT_EQ(mirrored->name(), "Wall_wall_f");
  EXPECT_EQ(mirrored->mainTextureScale, glm::vec2(2.0f, -3.0f));
  EXPECT_EQ(wall->mainTextureScale, glm::vec2(2.0f, 3.0f));
  EXPECT_EQ(c.GetSpecialMat("ground_f", false), nullptr);  // not flippable
  c.Flip = true;
  // With Flip on, a caller that respects it gets the mirrored copy, while one that passes false
  // still gets the plain one. Ground has no mirrored copy, so both calls return the same material.
  EXPECT_EQ(c.GetSpecialMat("wall", true), mirrored);
  EXPECT_EQ(c.GetSpecialMat("wall", false), wall);
  EXPECT_EQ(c.GetSpecialMat("ground", true), c.GetSpecialMat("ground", false));
  EXPECT_EQ(AmbianceController::GetFlippedId("x"), "x_f");

  // Entry 1 is "wall". The record is changed after Start, so the new colour can reach the two
  // copies only if SetLevelIdx reads the theme afresh.
  w.a.value->specialColors[1].color = glm::vec4(0.3f, 0.2f, 0.1f, 1.0f);
  c.SetLevelIdx(0, false, true, false);
  EXPECT_EQ(wall->color(), glm::vec4(0.3f, 0.2f, 0.1f, 1.0f));
  EXPECT_EQ(mirrored->color(), glm::vec4(0.3f, 0.2f, 0.1f, 1.0f));
}

TEST(AmbianceController, AThemeTextureReplacesTheAuthoredOneUntilAThemeWithoutOne) {
  AmbianceWorld w;
  game::Ambiance::ThemeTexture checks;
  checks.texture = engine::render::MakeChecker(8, 8, 2, glm::vec4(1), glm::vec4(0, 0, 0, 1));
  // Only theme "bb" gets a wall texture. Theme "a" has none, so going back to level 0 must bring
  // back the authored texture on both copies, or the checker would stay.
  w.b.value->specialColors[1].texture = checks;
  AmbianceController& c = w.Start();
  c.SetLevelIdx(1, false, true, false);
  EXPECT_EQ(c.GetSpecialMat("wall", false)->mainTexture(), checks.texture);
  EXPECT_EQ(c.GetSpecialMat("wall_f", false)->mainTexture(), checks.texture);
  c.SetLevelIdx(0, false, true, false);
  EXPECT_EQ(c.GetSpecialMat("wall", false)->mainTexture(), w.wallTexture);
  EXPECT_EQ(c.GetSpecialMat("wall_f", false)->mainTexture(), w.wallTexture);
}

// Fog distances come from the theme, else from the default in the theme list, else from the
// built-in 240 to 500. The three SetLevelIdx calls below take the built-in, the theme's own and
// the default in turn.
TEST(AmbianceController, AppliesFogSkyAndAmbientLight) {
  AmbianceWorld w;
  game::testing::RecordEntry<game::Ambiance::FogDistance> near{"ambiance/fog_near"};
  near.value->start = 10;
  near.value->end = 60;
  game::testing::RecordEntry<game::Ambiance::FogDistance> fallback{"ambiance/fog_default"};
  fallback.value->start = 35;
  fallback.value->end = 110;
  w.b.value->fogDistance = near.Ref();
  w.b.value->ambientColor = glm::vec4(0.6f, 0.5f, 0.4f, 1.0f);
  w.a.value->skyPano.texture =
      engine::render::MakeVerticalGradient(4, 4, glm::vec4(1), glm::vec4(0));
  AmbianceController& c = w.Start();
  ASSERT_NE(c.SkyMat(), nullptr);
  // The scene draws the controller's copy of the sky material, so swapping its texture per theme
  // leaves the authored sky alone.
  EXPECT_EQ(w.settings->skyOverride, c.SkyMat());
  EXPECT_NE(c.SkyMat(), w.sky.value);

  c.SetLevelIdx(0, false, true, false);
  EXPECT_EQ(w.settings->fogColor, glm::vec3(0.1f));
  // No distances anywhere: the fog of a far horizon.
  EXPECT_EQ(w.settings->fogStart, 240.0f);
  EXPECT_EQ(w.settings->fogEnd, 500.0f);
  EXPECT_EQ(c.SkyMat()->mainTexture(), w.a.value->skyPano.texture);
  EXPECT_EQ(w.settings->ambientColor, glm::vec3(0.3f));  // the scene's own

  c.SetLevelIdx(1, false, true, false);
  EXPECT_EQ(w.settings->fogStart, 10.0f);
  EXPECT_EQ(w.settings->fogEnd, 60.0f);
  EXPECT_EQ(c.SkyMat()->mainTexture(), nullptr);  // the gradient sky
  EXPECT_EQ(w.settings->ambientColor, glm::vec3(0.6f, 0.5f, 0.4f));

  w.defs.value->defaultFogDistance = fallback.Ref();
  c.SetLevelIdx(0, false, true, false);
  EXPECT_EQ(w.settings->fogStart, 35.0f);
  EXPECT_EQ(w.settings->fogEnd, 110.0f);
  // Theme "a" names no ambient colour, so the scene's 0.3 must return after "bb" replaced it. The
  // controller therefore has to remember the original value.
  EXPECT_EQ(w.settings->ambientColor, glm::vec3(0.3f));
}

TEST(AmbianceController, OnFireTheVariantColoursTheLevelUnderTheChosenSky) {
  AmbianceWorld w;
  game::testing::AmbianceWorld::AmbianceEntry fire{"ambiance/a_fire"};
  fire.value->fogColor = glm::vec4(0.9f);
  // The variant's red of 0.95 and fog of 0.9 differ from the 0.1 of theme "a", so the checks show
  // which record was used.
  fire.value->specialColors = {AmbianceWorld::Color("ground", 0.95f)};
  w.a.value->fireAmbiance = fire.Ref();
  w.a.value->skyPano.texture =
      engine::render::MakeVerticalGradient(4, 4, glm::vec4(1), glm::vec4(0));
  AmbianceController& c = w.Start();
  c.SetLevelIdx(0, true, true, false);
  EXPECT_EQ(w.CurrentName(), "a");
  // CurrentAmbiance stays the chosen theme, which still supplies the sky, while
  // CurrentAmbianceToUse is the variant that supplies fog and material colours.
  EXPECT_EQ(c.CurrentAmbianceToUse().Get(), fire.value);
  EXPECT_EQ(w.settings->fogColor, glm::vec3(0.9f));
  EXPECT_EQ(c.GetSpecialMat("ground", false)->color().x, 0.95f);
  EXPECT_EQ(c.SkyMat()->mainTexture(), w.a.value->skyPano.texture);
  // A theme without a fire variant burns as itself.
  c.SetLevelIdx(1, true, true, false);
  EXPECT_EQ(c.CurrentAmbianceToUse().Get(), w.b.value);
}

TEST(AmbianceController, AForcedThemeHoldsForEveryLaterLevelUntilCleared) {
  AmbianceWorld w;
  AmbianceController& c = w.Start(2);
  c.SetLevelIdx(2, false, true, false);
  EXPECT_EQ(c.AmbianceNames(), (std::vector<std::string>{"a", "bb", "bonus"}));
  // An unknown name returns false and leaves the theme on screen as it was.
  EXPECT_FALSE(c.ForceAmbianceByName("nowhere"));
  EXPECT_EQ(w.CurrentName(), "bb");
  EXPECT_TRUE(c.ForceAmbianceByName("bonus"));
  EXPECT_EQ(w.CurrentName(), "bonus");  // at once, on the level shown
  for (std::int64_t level : {3, 4, 9}) {
    // Level 9 is passed as a bonus level to show that a forced theme also wins over the bonus
    // choice.
    c.SetLevelIdx(level, false, true, level == 9);
    EXPECT_EQ(w.CurrentName(), "bonus") << level;
    EXPECT_EQ(c.CurrentAmbianceIdx(), level / 2);  // the bar still follows the level
  }
  // Clearing applies a theme at once, without another SetLevelIdx: 9 / 2 = 4 and 4 % 2 = 0, so
  // "a".
  c.ClearForcedAmbiance();
  EXPECT_EQ(w.CurrentName(), "a");  // level 9 of block 4
  c.ForceAmbiance(w.b.Ref());
  c.ForceAmbiance({});  // an empty choice changes nothing
  EXPECT_EQ(w.CurrentName(), "bb");
}

TEST(AmbianceController, NamesWhatTheContentLacks) {
  AmbianceWorld w;
  // No material is defined under "trim", so applying the theme logs one error for that entry and
  // carries on with the others.
  w.a.value->specialColors.push_back(AmbianceWorld::Color("trim", 1.0f));
  AmbianceController& c = w.Start();
  c.SetLevelIdx(0, false, true, false);
  EXPECT_EQ(w.capture.Count(engine::LogLevel::Error,
                            "Ambiance a is trying to set undefined special material trim. Please "
                            "check ambiance or define it in AmbianceController "),
            1);
  EXPECT_EQ(c.GetSpecialMat("ground", false)->color().x, 0.1f);  // the rest is applied

  game::Ambiance::AmbiancesDef empty;
  EXPECT_EQ(empty.Validate(),
            "ambiances needs at least one AmbianceDef: the levels cycle through that list");
  // The list is emptied in memory after loading, which Validate cannot catch, so SetLevelIdx needs
  // its own check. It logs and keeps the current theme.
  w.defs.value->ambiances.clear();
  c.SetLevelIdx(1, false, true, false);  // refused, never divided by an empty cycle
  EXPECT_EQ(w.capture.Count(engine::LogLevel::Error,
                            "AmbianceController has no ambiances to choose from"),
            1);
  EXPECT_EQ(w.CurrentName(), "a");
}

}  // namespace
