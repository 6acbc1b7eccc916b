// The shipped themes: enough of them, each unlike the others, named in every language; every
// section follows them; and the decoration they spawn goes back to its pools level after
// level.

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "engine/render_scene/graphics_components.h"
#include "engine/scene/scene_object.h"
#include "game/ambiance/ambiance_controller.h"
#include "game/ambiance/ambiance_prefab_spawner.h"
#include "game/ambiance/ambiance_special_color.h"
#include "game/shell/core_controller.h"
#include "game/shell/progression_def.h"
#include "support/player_data.h"
#include "support/shipped_content.h"
#include "toolkit/localization/locale_def.h"
#include "toolkit/pools_manager.h"

namespace {

using game::Ambiance::AmbianceController;
using game::Ambiance::AmbianceDef;
using game::Ambiance::AmbiancesDef;

// The base class is built before the members, so assets is ready when defs is bound. The reference
// points into that database and is good only as long as this object.
struct Themes : fs_test::ShippedContent {
  const AmbiancesDef& defs = *assets.Find<AmbiancesDef>("ambiance/ambiances");
  // Lists the ordinary themes in their stored order and the bonus theme last, so a loop over the
  // result holds the bonus theme to the same rules. The pointers are borrowed.
  [[nodiscard]] std::vector<const AmbianceDef*> All() const {
    std::vector<const AmbianceDef*> out;
    for (const auto& a : defs.ambiances)
      out.push_back(a.Get());
    out.push_back(defs.ambianceBonusLevelDef.Get());
    return out;
  }
};

// A missing id gives -1 in each channel, which the bonus theme's lower bounds on red reject. Two
// themes that both lack the id come out at distance 0, so the gap never counts as a difference.
glm::vec4 SpecialColor(const AmbianceDef& theme, const char* id) {
  const auto* c = theme.GetSpecialColor(id);
  return c != nullptr ? c->color : glm::vec4(-1.0f);
}

TEST(ShippedAmbiances, SixThemesAndAGoldAndPurpleBonusThemeEachUnlikeTheOthers) {
  Themes t;
  ASSERT_GE(t.defs.ambiances.size(), 6u);
  // This has to stop the test, since All() ends with this reference and the loop below
  // dereferences each entry.
  ASSERT_TRUE(t.defs.ambianceBonusLevelDef);
  const auto all = t.All();
  for (std::size_t i = 0; i < all.size(); ++i) {
    const AmbianceDef& a = *all[i];
    EXPECT_TRUE(a.thumb) << a.nameKey;
    EXPECT_TRUE(a.skyPano) << a.nameKey;
    EXPECT_TRUE(a.fogDistance) << a.nameKey;
    // Every special material is dressed by every theme, or it would keep the last one's.
    for (const auto& special : t.defs.specialsMatRef)
      EXPECT_NE(a.GetSpecialColor(special.id), nullptr) << a.nameKey << " " << special.id;
    // Starting from the earlier themes only, each pair is compared once and no theme meets itself:
    // seven themes make 21 pairs.
    for (std::size_t j = 0; j < i; ++j) {
      const AmbianceDef& b = *all[j];
      // Told apart at a glance: the sky (its fog) or the ground differ clearly.
      const float sky = glm::length(glm::vec3(a.fogColor - b.fogColor));
      const float ground =
          glm::length(glm::vec3(SpecialColor(a, "ground") - SpecialColor(b, "ground")));
      // One clear difference is enough because the larger distance counts. Grounds that differ by
      // 0.3 in red alone give 0.3 and pass even under identical skies. Alpha is dropped from both
      // distances.
      EXPECT_GT(std::max(sky, ground), 0.25f) << a.nameKey << " and " << b.nameKey;
      // Compares the prefabs by identity, so two themes that share one side prop fail even if
      // their colours differ.
      EXPECT_NE(a.GetSpecialPrefab("side_prop")->prefab.Get(),
                b.GetSpecialPrefab("side_prop")->prefab.Get())
          << a.nameKey << " and " << b.nameKey;
    }
  }
  // The bonus theme is gold and purple.
  const AmbianceDef& bonus = *t.defs.ambianceBonusLevelDef;
  const glm::vec4 wall = SpecialColor(bonus, "wall");
  const glm::vec4 ground = SpecialColor(bonus, "ground");
  // Gold here means strong red and green with little blue.
  EXPECT_GT(wall.x, 0.9f);
  EXPECT_GT(wall.y, 0.7f);
  EXPECT_LT(wall.z, 0.4f);
  // Purple here means that green is the weakest channel: (0.5, 0.2, 0.6) passes, as 0.6 is above
  // 0.4 and 0.5 above 0.2.
  EXPECT_GT(ground.z, ground.y + 0.2f);
  EXPECT_GT(ground.x, ground.y);
}

TEST(ShippedAmbiances, EveryThemeIsNamedInEveryLanguage) {
  Themes t;
  for (const char* lang : {"en", "fr", "es", "de", "it", "pt_br", "ru", "tr"}) {
    // Each language has its own table of theme names, found by path, such as
    // "locales/ambiance/fr".
    const auto* table = t.assets.Find<toolkit::LocaleKeys>(std::string("locales/ambiance/") + lang);
    ASSERT_NE(table, nullptr) << lang;
    for (const AmbianceDef* a : t.All())
      EXPECT_TRUE(table->keys.ContainsKey(a->nameKey)) << lang << " " << a->nameKey;
  }
}

TEST(ShippedAmbiances, EverySectionsTrackFollowsTheThemes) {
  Themes t;
  // Holds the materials by address, so a renderer counts as themed only if it uses the very
  // material that the themes recolour.
  std::set<const engine::render::Material*> specials;
  for (const auto& s : t.defs.specialsMatRef)
    specials.insert(s.materialRef.Get());
  const auto* progression = t.assets.Find<game::ProgressionDef>("tuning/progression");
  ASSERT_NE(progression, nullptr);
  std::vector<const game::Section*> sections;
  for (const auto& s : progression->sections)
    sections.push_back(s.Get());
  // These sections are referenced by fields of their own, outside the list above. A reference left
  // empty adds a null, which the loop below reports.
  for (const auto* s : {progression->initialSection.Get(), progression->finalSection.Get(),
                        progression->finalSectionABTest.Get(), progression->GroundLeft.Get(),
                        progression->GroundRight.Get(), progression->SafeZone.Get()})
    sections.push_back(s);
  for (const game::Section* section : sections) {
    ASSERT_NE(section, nullptr);
    const engine::SceneObject& root = section->object();
    int themed = 0;
    for (auto* r : root.GetComponentsInChildren<engine::MeshRenderer>(true)) {
      if (!specials.contains(r->sharedMaterial(0)))
        continue;  // items, gates and the like keep their own look
      const auto* mark = r->object().GetComponent<game::Ambiance::AmbianceSpecialColor>();
      ASSERT_NE(mark, nullptr) << root.name() << "/" << r->object().name();
      // The mark's id and the material must belong to the same entry. A renderer marked "wall" but
      // using the material listed for another id fails.
      EXPECT_NE(t.defs.specialsMatRef.end(),
                std::find_if(t.defs.specialsMatRef.begin(), t.defs.specialsMatRef.end(),
                             [&](const auto& s) {
                               return s.id == mark->id &&
                                      s.materialRef.Get() == r->sharedMaterial(0);
                             }))
          << root.name() << "/" << r->object().name() << " is marked " << mark->id;
      ++themed;
    }
    // Without this count, a section with no special material would skip each renderer and pass
    // unchecked.
    EXPECT_GT(themed, 0) << root.name();
    // Longer sections carry the theme's props.
    const bool turn =
        section == progression->GroundLeft.Get() || section == progression->GroundRight.Get();
    if (!turn) {
      EXPECT_FALSE(
          root.GetComponentsInChildren<game::Ambiance::AmbiancePrefabSpawner>(true).empty())
          << root.name();
    }
  }
}

TEST(ShippedAmbiances, PropsGoBackToTheirPoolsAtEveryWarmUp) {
  Themes t;
  fs_test::PlayerData data{t.engine};
  // Set before the scene is instantiated, so the cohort is already stored when the scene's objects
  // come up.
  data.preferences->SetString("ABCohort", "Control");
  t.engine.InstantiateRoots(*t.assets.FindScene("scenes/main"));
  auto* core = t.engine.FindObjectOfType<game::CoreController>();
  auto* pools = toolkit::PoolsManager::Instance(t.engine);
  ASSERT_NE(core, nullptr);
  ASSERT_NE(pools, nullptr);
  std::set<const engine::SceneObject*> props;
  for (const AmbianceDef* a : t.All()) {
    for (const auto& p : a->specialPrefabs)
      props.insert(p.prefab->object());
  }
  // The most copies of each prop any one level needed.
  std::map<int, std::size_t> peak;
  for (std::int64_t level = 0; level < 50; ++level) {
    core->Warmup(level);
    // Gives the warm-up at most 60 frames, so a level that never gets ready fails the assertion
    // below instead of hanging the test.
    for (int i = 0; i < 60 && !core->IsReadyToPlay(); ++i)
      t.engine.RunFrame();
    ASSERT_TRUE(core->IsReadyToPlay()) << level;
    // Sampled once per level, when it is ready to play. Levels with 3, 5 and 4 copies in use leave
    // a peak of 5.
    for (const auto& [id, pool] : pools->pools()) {
      if (props.contains(&pool.prefab->object()))
        peak[id] = std::max(peak[id], pool.usedObjets.size());
    }
  }
  ASSERT_GE(peak.size(), 14u);  // every theme's two props were spawned
  for (const auto& [id, pool] : pools->pools()) {
    // Looks the id up first, because peak[id] would insert a zero for a pool that holds no theme
    // prop.
    if (peak.contains(id)) {
      // The total must equal the peak: if no level had more than 5 copies in use, a total of 6
      // means the pool grew although its returned copies would have been enough.
      EXPECT_EQ(static_cast<std::size_t>(pool.totalObjectsCount), peak[id])
          << pool.prefab->object().name();
    }
  }
}

}  // namespace
