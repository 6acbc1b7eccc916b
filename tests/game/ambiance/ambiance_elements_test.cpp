// The decoration that follows the themes: shown and hidden elements, randomly placed ones,
// template spawners, particle colours, and the messages of renderers that name a missing
// special material.

#include <set>

#include <gtest/gtest.h>

#include "ambiance_world.h"
#include "game/ambiance/ambiance_prefab_spawner.h"
#include "game/ambiance/ambiance_special_color.h"
#include "game/ambiance/ambiance_visibility.h"
#include "game/ambiance/ambiant_particle_color.h"
#include "toolkit/pooled_object.h"

namespace {

using game::Ambiance::AmbianceHide;
using game::Ambiance::AmbianceShow;
using game::testing::AmbianceWorld;

// Themes: a shows "signs" and hides "palms"; bb shows nothing and hides nothing.
struct Elements : AmbianceWorld {
  // The base world is already built here, so the id lists are in the record before Start creates
  // the controller. Start uses one level per theme: even levels give "a" and odd levels "bb".
  Elements() {
    a.value->showElementsIds = {"signs"};
    a.value->hiddenElementsIds = {"palms"};
    Start();
  }
  // Forcing lets a test apply the same level again, which the loops below rely on to trigger a new
  // choice each time.
  void Theme(std::int64_t level) { controller->SetLevelIdx(level, false, true, false); }

  // An AmbianceShow over `places` child places (no renderer of its own).
  AmbianceShow& Places(int places, bool random) {
    engine::SceneObject* root = engine.CreateObject("Signs");
    // The root stays inactive until its children, id and randomShow are set, so the component
    // first becomes active with its full setup.
    root->SetActive(false);
    for (int i = 0; i < places; ++i)
      engine.CreateObject("Place" + std::to_string(i), root);
    auto* show = root->AddComponent<AmbianceShow>();
    show->id = "signs";
    show->randomShow = random;
    root->SetActive(true);
    return *show;
  }
  // Reads each child's own active flag and returns the indices in child order, so a result of {1}
  // means that the second place alone is out.
  static std::vector<int> ActivePlaces(const AmbianceShow& show) {
    std::vector<int> out;
    const auto& children = show.transform().children();
    for (std::size_t i = 0; i < children.size(); ++i) {
      if (children[i]->object()->activeSelf())
        out.push_back(static_cast<int>(i));
    }
    return out;
  }
  // A pooled template of one object.
  toolkit::PooledObject& PooledTemplate(const std::string& name) {
    // The template carries a PooledObject, so its copies go through the PoolsManager that the
    // world creates.
    return *engine.CreateTemplateObject(name)->AddComponent<toolkit::PooledObject>();
  }
};

TEST(AmbianceElements, RenderersAreHiddenOrShownByTheirId) {
  Elements w;
  w.Theme(0);
  engine::MeshRenderer& palm = w.Renderer("Palm", w.ground.value);
  palm.object().AddComponent<AmbianceHide>()->id = "palms";
  // No theme names "lamps", so this renderer checks the default of a hide element: it stays
  // visible at every level.
  engine::MeshRenderer& lamp = w.Renderer("Lamp", w.ground.value);
  lamp.object().AddComponent<AmbianceHide>()->id = "lamps";
  engine::MeshRenderer& sign = w.Renderer("Sign", w.ground.value);
  sign.object().AddComponent<AmbianceShow>()->id = "signs";
  for (auto* r : {&palm, &lamp, &sign})
    r->object().SetActive(true);
  w.engine.RunFrame();
  struct Case {
    std::int64_t level;
    bool palm, lamp, sign;
  };
  // Level 2 is theme "a" again (2 % 2 = 0). It checks that the palm is hidden and the sign shown
  // once more after "bb" reversed both.
  for (const Case& c :
       {Case{0, false, true, true}, Case{1, true, true, false}, Case{2, false, true, true}}) {
    w.Theme(c.level);
    EXPECT_EQ(palm.enabled(), c.palm) << c.level;
    EXPECT_EQ(lamp.enabled(), c.lamp) << c.level;
    EXPECT_EQ(sign.enabled(), c.sign) << c.level;
  }
}

TEST(AmbianceElements, AShownElementPutsOnePlaceOutRandomlyOrItsFirst) {
  Elements w;
  w.Theme(0);
  // One element picks among four places at random; the other has randomShow off and must use its
  // first child each time.
  AmbianceShow& random = w.Places(4, true);
  AmbianceShow& fixed = w.Places(3, false);
  w.engine.RunFrame();
  std::set<int> chosen;
  // Each pass applies the theme again, so the random element chooses anew. The previous place must
  // be switched off first, or the count of active places would grow past one.
  for (int i = 0; i < 40; ++i) {
    w.Theme(0);
    const auto active = Elements::ActivePlaces(random);
    ASSERT_EQ(active.size(), 1u);
    chosen.insert(active[0]);
    EXPECT_EQ(Elements::ActivePlaces(fixed), std::vector<int>{0});
  }
  EXPECT_GT(chosen.size(), 1u);  // a random place, not always the same one
  w.Theme(1);                    // a theme that does not show the signs
  EXPECT_TRUE(Elements::ActivePlaces(random).empty());
  EXPECT_TRUE(Elements::ActivePlaces(fixed).empty());
}

TEST(AmbianceElements, AShownElementsTemplateGoesBackToItsPoolAtTheNextChange) {
  Elements w;
  w.Theme(0);
  toolkit::PooledObject& sign = w.PooledTemplate("SignBoard");
  AmbianceShow& show = w.Places(2, true);
  game::Ambiance::OptionalObject entry;
  entry.position = show.transform().children()[1];
  entry.objectToInstantiate = &sign;
  // With an entry in the list, the choice is made among entries and not among the children. The
  // single entry names the second child, so place 1 is chosen even though randomShow is on.
  show.objectsList = {entry};
  w.engine.RunFrame();
  auto boards = [&] {
    return show.object().GetComponentsInChildren<toolkit::PooledObject>(false).size();
  };
  for (int i = 0; i < 30; ++i) {
    // The rounds run a, a, bb. The two passes of "a" in a row check that the old board is given
    // back before a new one is taken; "bb" checks that none is left.
    w.Theme(i % 3 == 2 ? 1 : 0);
    if (i % 3 == 2) {
      EXPECT_EQ(boards(), 0u);
      continue;
    }
    EXPECT_EQ(boards(), 1u);
    EXPECT_EQ(Elements::ActivePlaces(show), std::vector<int>{1});  // the entry's place
  }
  const auto& pools = toolkit::PoolsManager::Instance(w.engine)->pools();
  ASSERT_EQ(pools.size(), 1u);
  // Twenty of the thirty rounds show a board, yet the pool has made one object in all, so each
  // round reused it.
  EXPECT_EQ(pools.begin()->second.totalObjectsCount, 1);  // one board, reused
}

TEST(AmbianceElements, ASpawnerKeepsOrReplacesItsPropAsTheThemeAsks) {
  Elements w;
  engine::SceneObject& snowman = w.PooledTemplate("Snowman").object();
  engine::SceneObject& cactus = w.PooledTemplate("Cactus").object();
  // The two vectors bound a random offset from the spawner. The snowman may land anywhere from z
  // -1 to 1, while the cactus has equal bounds and so an exact position of (2, 0, 0).
  w.a.value->specialPrefabs = {{"side", &snowman.transform(), {0, 0, -1}, {0, 0, 1}}};
  w.b.value->specialPrefabs = {{"side", &cactus.transform(), {2, 0, 0}, {2, 0, 0}}};
  w.Theme(0);
  engine::SceneObject* o = w.engine.CreateObject("Spot");
  o->SetActive(false);
  auto* spawner = o->AddComponent<game::Ambiance::AmbiancePrefabSpawner>();
  spawner->prefabId = "side";
  o->SetActive(true);
  // The prop exists as soon as the spawner is activated, with no frame run in between, because a
  // theme is already chosen.
  ASSERT_NE(spawner->Instance(), nullptr);
  engine::Transform* first = spawner->Instance();
  // rfind with position 0 tests for a prefix, so any suffix on the copy's name does not matter.
  EXPECT_EQ(first->object()->name().rfind("Snowman", 0), 0u);
  EXPECT_EQ(first->localPosition().x, 0.0f);
  EXPECT_LE(std::abs(first->localPosition().z), 1.0f);
  w.Theme(2);  // the same theme again keeps the same snowman
  EXPECT_EQ(spawner->Instance(), first);
  w.Theme(1);
  ASSERT_NE(spawner->Instance(), nullptr);
  EXPECT_EQ(spawner->Instance()->object()->name().rfind("Cactus", 0), 0u);
  EXPECT_EQ(spawner->Instance()->localPosition(), glm::vec3(2, 0, 0));
  // One child means that the snowman left the spot when the cactus arrived.
  EXPECT_EQ(o->transform().childCount(), 1u);
  // A theme without this decoration leaves the place empty.
  w.bonus.value->specialPrefabs.clear();
  // Level 3 would be "bb" with its cactus; the bonus flag selects the bonus theme, which has no
  // prefab for "side".
  w.controller->SetLevelIdx(3, false, true, true);
  EXPECT_EQ(spawner->Instance(), nullptr);
  EXPECT_EQ(o->transform().childCount(), 0u);
}

TEST(AmbianceElements, ParticlesTakeTheChosenThemesColour) {
  Elements w;
  // The theme is applied before the particles exist, so the component must pick up the current
  // colour when it starts. The later change to level 0 reaches it without another frame.
  w.Theme(1);
  engine::SceneObject* o = w.engine.CreateObject("Snow");
  o->SetActive(false);
  auto* particles = o->AddComponent<engine::ParticleSystem>();
  o->AddComponent<game::Ambiance::AmbiantParticleColor>()->id = "ground";
  o->SetActive(true);
  w.engine.RunFrame();
  EXPECT_EQ(particles->emitter.startColor, glm::vec4(0.2f, 0.5f, 0.25f, 1.0f));
  w.Theme(0);
  EXPECT_EQ(particles->emitter.startColor, glm::vec4(0.1f, 0.5f, 0.25f, 1.0f));
}

TEST(AmbianceElements, RenderersNamingAMissingMaterialOrSlotKeepTheirOwn) {
  Elements w;
  w.Theme(0);
  engine::MeshRenderer& single = w.Renderer("Single", w.ground.value);
  single.object().AddComponent<game::Ambiance::AmbianceSpecialColor>()->id = "gold";
  engine::MeshRenderer& twoSlots = w.Renderer("Array", w.ground.value);
  twoSlots.SetSharedMaterial(1, w.wall.value);
  auto* array = twoSlots.object().AddComponent<game::Ambiance::AmbianceSpecialColorArray>();
  // Each pair is a slot and a material id. The renderer has slots 0 and 1, so slot 5 is reported
  // and skipped, and the pair after it is still applied.
  array->ids = {{1, "wall"}, {5, "ground"}, {0, "ground"}};
  engine::MeshRenderer& stopped = w.Renderer("Stopped", w.ground.value);
  stopped.SetSharedMaterial(1, w.wall.value);
  // The valid pair comes first on purpose: slot 1 must keep its authored wall, which shows that
  // the ids are all looked up before any slot is written.
  stopped.object().AddComponent<game::Ambiance::AmbianceSpecialColorArray>()->ids = {{1, "wall"},
                                                                                     {0, "gold"}};
  for (auto* r : {&single, &twoSlots, &stopped})
    r->object().SetActive(true);
  w.engine.RunFrame();

  EXPECT_EQ(single.sharedMaterial(0), w.ground.value);
  EXPECT_EQ(w.capture.Count(engine::LogLevel::Error,
                            "AmbianceSpecialColor failed to find special material id gold"),
            1);
  // The array sets what it can and names the slot it cannot.
  EXPECT_EQ(twoSlots.sharedMaterial(0), w.controller->GetSpecialMat("ground", false));
  EXPECT_EQ(twoSlots.sharedMaterial(1), w.controller->GetSpecialMat("wall", false));
  EXPECT_EQ(w.capture.Count(engine::LogLevel::Error,
                            "AmbianceSpecialColorArray failed to set material at index 5, "
                            "renderer max index is 1"),
            1);
  // A missing material stops it before anything is assigned.
  EXPECT_EQ(stopped.sharedMaterial(1), w.wall.value);
  EXPECT_EQ(w.capture.Count(engine::LogLevel::Error,
                            "AmbianceSpecialColorArray failed to find special material id gold"),
            1);
}

}  // namespace
