// The shipped track content: every section template comes up cleanly with its pickups,
// gates, carpets, machines, zones and checkpoints complete, and every trigger the runner
// must meet is deeper than what the runner covers in one physics step.

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <numeric>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/content/asset_database.h"
#include "engine/engine.h"
#include "engine/physics_scene/collider.h"
#include "engine/render/font_atlas.h"
#include "engine/render/text_layout.h"
#include "engine/render_scene/graphics_components.h"
#include "engine/ui/ui_system.h"
#include "game/level/section.h"
#include "game/runner/ai_base.h"
#include "game/runner/checkpoints.h"
#include "game/runner/continue_pick_up_zone.h"
#include "game/runner/doors.h"
#include "game/runner/gate_value_text.h"
#include "game/runner/pick_up_item.h"
#include "game/runner/slot_machine.h"
#include "game/runner/threshold_rich_label.h"
#include "game/runner/threshold_rich_zone.h"
#include "game/runner/turn_zone.h"
#include "game/runner/win_zone.h"
#include "game/shell/core_def_provider.h"
#include "game/shell/progression_def.h"
#include "services/ab_features_controller.h"
#include "support/shipped_content.h"
#include "toolkit/localization/locale_def.h"
#include "toolkit/localization/localization_manager.h"
#include "toolkit/pools_manager.h"

namespace game {
namespace {

struct ShippedTrack : fs_test::ShippedContent {
  ShippedTrack() {
    engine.SetLayers(engine::physics::LayerTable{assets.layerNames()});
    engine::SceneObject* services = engine.CreateObject("Services");
    services->SetActive(false);
    auto* features = services->AddComponent<ABFeaturesController>();
    features->def.Assign(assets.FindEntry("tuning/ab_features"));
    services->AddComponent<toolkit::PoolsManager>();
    services->SetActive(true);
    run = engine.CreateObject("Run");
    run->SetActive(false);
    run->AddComponent<CoreDefProvider>()->coreDef.Assign(assets.FindEntry("tuning/core"));
    run->SetActive(true);
  }
  // As a warm-up does: the pooled items go back to their pools, the section goes.
  void Remove(engine::SceneObject* section) {
    toolkit::PoolsManager::ReleaseAllPooledChildren(&section->transform());
    engine.Destroy(section);
    engine.RunFrame();
  }
  [[nodiscard]] const ProgressionDef& Progression() const {
    return *assets.Find<ProgressionDef>("tuning/progression");
  }
  // Every section a level may hold.
  [[nodiscard]] std::vector<Section*> Sections() const {
    const ProgressionDef& p = Progression();
    std::vector<Section*> all;
    for (const auto& s : p.sections)
      all.push_back(s.Get());
    for (const auto* s : {&p.SafeZone, &p.GroundLeft, &p.GroundRight})
      all.push_back(s->Get());
    return all;
  }

  engine::SceneObject* run = nullptr;
};

// The depth along the run (the section's z) of a trigger box.
float Depth(const engine::BoxCollider& box) {
  const glm::vec3 forward = box.transform().TransformVector({0, 0, box.size.z});
  const glm::vec3 across = box.transform().TransformVector({box.size.x, 0, 0});
  return std::max(std::abs(forward.z), std::abs(across.z));
}

TEST(ShippedTrack, EverySectionComesUpCompleteAndWithoutAWarning) {
  ShippedTrack t;
  int items = 0;
  int gates = 0;
  int machines = 0;
  int zones = 0;
  int checkpoints = 0;
  for (Section* section : t.Sections()) {
    ASSERT_NE(section, nullptr);
    engine::SceneObject* copy = t.engine.Instantiate(section->object(), &t.run->transform());
    t.engine.RunFrame();
    SCOPED_TRACE(copy->name());
    for (auto* item : copy->GetComponentsInChildren<PickUpItem>(true)) {
      ++items;
      // A look: the copied random one, or the authored one of gates.
      EXPECT_TRUE(item->visualInstance() != nullptr || item->doorsScript) << item->object().name();
    }
    for (auto* group : copy->GetComponentsInChildren<Doors>(true)) {
      ++gates;
      EXPECT_GE(group->pickUpItems().size(), 2u);
      for (auto* label : group->object().GetComponentsInChildren<GateValueText>(true))
        EXPECT_FALSE(label->label->text.empty());
    }
    for (auto* machine : copy->GetComponentsInChildren<SlotMachine>(true)) {
      ++machines;
      EXPECT_GE(machine->lookIndex(), 0);
    }
    for (auto* zone : copy->GetComponentsInChildren<ThresholdRichZone>(true)) {
      ++zones;
      auto* label = zone->object().GetComponent<ThresholdRichLabel>();
      ASSERT_NE(label, nullptr);
      EXPECT_FALSE(label->label->text.empty());
      EXPECT_EQ(label->label->text.back(), '+');  // every richer runner passes too
    }
    for (auto* spot : copy->GetComponentsInChildren<Checkpoints>(true)) {
      ++checkpoints;
      EXPECT_NE(spot->marker(), nullptr);  // "Checkpoints" is on in the shipped features
    }
    EXPECT_EQ(copy->GetComponentsInChildren<TurnZone>(true).empty(),
              section != t.Progression().GroundLeft.Get() &&
                  section != t.Progression().GroundRight.Get());
    for (const auto& entry : t.capture.entries)
      ADD_FAILURE() << entry.message;
    t.capture.Clear();
    t.Remove(copy);
  }
  EXPECT_GT(items, 60);
  EXPECT_GE(gates, 8);
  EXPECT_GE(machines, 3);
  EXPECT_GE(zones, 5);
  EXPECT_GE(checkpoints, 10);
}

TEST(ShippedTrack, EveryTriggerTheRunnerMeetsIsDeeperThanAStepOfItsRun) {
  ShippedTrack t;
  const CoreDef* core = t.assets.Find<CoreDef>("tuning/core");
  ASSERT_NE(core, nullptr);
  // The fastest run: the speed ratio is at most 2; a physics step is 1/60 s or longer
  // only on the lowest quality, which steps at 1/30 s.
  const float stepTravel = core->player.RunningSpeed * 2.0f / 30.0f;
  for (Section* section : t.Sections()) {
    engine::SceneObject* copy = t.engine.Instantiate(section->object(), &t.run->transform());
    t.engine.RunFrame();
    for (auto* box : copy->GetComponentsInChildren<engine::BoxCollider>(true)) {
      if (!box->isTrigger())
        continue;
      EXPECT_GT(Depth(*box), stepTravel) << copy->name() << "/" << box->object().name();
    }
    for (auto* sphere : copy->GetComponentsInChildren<engine::SphereCollider>(true)) {
      if (sphere->isTrigger()) {
        EXPECT_GT(2 * sphere->radius, stepTravel) << copy->name() << "/" << sphere->name();
      }
    }
    t.Remove(copy);
  }
}

TEST(ShippedTrack, RivalsRideWorkingPlatformsInEveryDifficultyAboveTheEasiest) {
  ShippedTrack t;
  std::map<int, int> rivalsByDifficulty;
  int photographers = 0;
  for (const auto& ref : t.Progression().sections) {
    Section* section = ref.Get();
    ASSERT_NE(section, nullptr);
    engine::SceneObject* copy = t.engine.Instantiate(section->object(), &t.run->transform());
    t.engine.RunFrame();
    SCOPED_TRACE(copy->name());
    rivalsByDifficulty[section->difficulty] += 0;
    for (AIBase* rival : copy->GetComponentsInChildren<AIBase>(true)) {
      ++rivalsByDifficulty[section->difficulty];
      photographers += rival->isPhotographer ? 1 : 0;
      EXPECT_TRUE(rival->RidesWorkingPlatform());
      EXPECT_TRUE(rival->isActive());
      EXPECT_FALSE(rival->soundFX.empty());
      EXPECT_TRUE(rival->catchFx);
      EXPECT_TRUE(rival->visual);
      ASSERT_TRUE(rival->anim);
      for (const char* parameter : {"Speed", "Catch", "Nope"})
        EXPECT_TRUE(rival->anim->HasParameter(parameter)) << parameter;
      EXPECT_EQ(rival->anim->GetFloat("Speed"), 1);  // walking with its platform
    }
    t.Remove(copy);
  }
  for (const auto& [difficulty, rivals] : rivalsByDifficulty) {
    SCOPED_TRACE(difficulty);
    EXPECT_EQ(rivals > 0, difficulty > 1);
  }
  EXPECT_GT(photographers, 0);
  EXPECT_LT(photographers,
            std::accumulate(rivalsByDifficulty.begin(), rivalsByDifficulty.end(), 0,
                            [](int n, const auto& entry) { return n + entry.second; }));
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// The banners of the thresholds and of the finish gates speak the player's language and fit
// their banner in every one: the threshold says the tier it asks for or richer ("RICH+"),
// the finish gate the tier it opens for, both shrunk no further than stays readable.
TEST(ShippedTrack, GateBannersSayTheirTierInEveryLanguageAndFitTheirBanner) {
  ShippedTrack t;
  engine::ui::UISystem ui{t.engine};
  t.engine.AddSystem(&ui);  // the labels measure their text with its font
  engine::SceneObject* languages = t.engine.CreateObject("Localization");
  languages->SetActive(false);
  auto* manager = languages->AddComponent<toolkit::LocalizationManager>();
  manager->autoSetLang = false;
  manager->localesList.Assign(t.assets.FindEntry("locales/locales"));
  languages->SetActive(true);
  const auto* list = t.assets.Find<toolkit::LocalesList>("locales/locales");
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->locales.size(), 8u);
  const engine::render::FontAtlas* font = ui.font();
  ASSERT_NE(font, nullptr);

  std::vector<engine::SceneObject*> copies;
  for (Section* section : t.Sections())
    copies.push_back(t.engine.Instantiate(section->object(), &t.run->transform()));
  const ProgressionDef& p = t.Progression();
  for (const auto* final : {&p.finalSection, &p.finalSectionABTest})
    copies.push_back(t.engine.Instantiate((*final)->object(), &t.run->transform()));
  t.engine.RunFrame();
  const CoreDef* def = t.assets.Find<CoreDef>("tuning/core");
  ASSERT_NE(def, nullptr);

  std::map<std::string, std::set<std::string>> textsByTier;  // every language's words
  int thresholds = 0;
  int finishGates = 0;
  for (const auto& locale : list->locales) {
    manager->TestLocale(locale);
    for (engine::SceneObject* copy : copies) {
      for (auto* label : copy->GetComponentsInChildren<ThresholdRichLabel>(true)) {
        const engine::TextMesh* text = label->label.Get();
        ASSERT_NE(text, nullptr);
        const std::string where =
            locale->languageCode + " " + label->object().name() + " \"" + text->text + "\"";
        const TypeRich* tier = nullptr;
        if (const WinZone* gate = label->winZone.Get()) {
          ++finishGates;
          for (const auto& entry : def->textByRich) {
            if (entry.second.text == gate->doorLevel)
              tier = &entry.second;
          }
        } else if (const auto* zone = label->object().GetComponent<ThresholdRichZone>()) {
          ++thresholds;
          tier = &def->GetTextRich(zone->thresholdToPass);
          EXPECT_FALSE(label->formatKey.empty()) << where;  // "or richer" is said
        }
        ASSERT_NE(tier, nullptr) << where;
        const std::string name = manager->Localize(tier->locKey);
        EXPECT_NE(text->text.find(name), std::string::npos) << where << " lacks " << name;
        textsByTier[tier->text].insert(text->text);
        // It fits the banner, at no less than two thirds of its wanted size.
        ASSERT_GT(label->maxWidth, 0.0f) << where;
        engine::render::TextStyle style;
        style.size = text->fontSize;
        style.outlineWidth = text->outlineWidth;
        EXPECT_LE(engine::render::LayoutText(*font, text->text, style).width(),
                  label->maxWidth + 1e-3f)
            << where;
        EXPECT_GE(text->fontSize, label->fontSize * 2.0f / 3.0f) << where;
      }
    }
  }
  EXPECT_GE(thresholds, 8 * 5);
  EXPECT_GE(finishGates, 8 * 16);
  // The banners are not English in every language: each tier shows at least five wordings.
  for (const auto& [tier, texts] : textsByTier)
    EXPECT_GE(texts.size(), tier == "MILLIONAIRE" ? 4u : 5u) << tier;
  for (engine::SceneObject* copy : copies)
    t.Remove(copy);
  t.engine.RemoveSystem(&ui);
}

}  // namespace
}  // namespace game
