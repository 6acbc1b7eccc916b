// The in-run screen's popping numbers and tier labels, and the section row, on the
// shipped screen with the level prepared.

#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/runner/rich_manage_player.h"
#include "game/shell/core_controller.h"
#include "game/shell/core_def.h"
#include "host/screens/shipped_screens_fixture.h"
#include "toolkit/widgets/ui_incrementable_counter.h"
#include "ui/ui_core_game.h"
#include "ui/ui_level_sections_progression.h"

namespace {

using game::testing::ShippedScreens;

struct InRun : ShippedScreens {
  InRun() : screen(Get<game::UICoreGame>("InRun/CoreGame")) {
    // Shown over the prepared level; the runner stands still at the start.
    screen.Show();
    Frames(2);
  }
  // The popping numbers below the spawn container, in creation order.
  std::vector<toolkit::UIIncrementableCounter*> Numbers(const std::string& templateName) {
    std::vector<toolkit::UIIncrementableCounter*> out;
    for (engine::Transform* child : screen.spawnCont->children()) {
      if (child->object()->name().starts_with(templateName))
        out.push_back(child->object()->GetComponent<toolkit::UIIncrementableCounter>());
    }
    return out;
  }
  [[nodiscard]] float Delay() const { return screen.reuseSizeUpDelay; }

  game::UICoreGame& screen;
};

std::vector<std::int64_t> Targets(const std::vector<toolkit::UIIncrementableCounter*>& numbers) {
  std::vector<std::int64_t> out;
  for (auto* n : numbers)
    out.push_back(n->object().activeSelf() ? n->targetValue : -1);  // -1: taken, never shown
  return out;
}

TEST(InRunScreen, GainsInQuickSuccessionAddUpIntoOneNumber) {
  InRun f;
  for (int i = 0; i < 4; ++i) {
    f.screen.OnChangeMoney(0.5f);
    f.Frames(3);
    // Nothing shows until the burst is worth more than 1.
    EXPECT_EQ(f.Numbers("PoppingGain").size(), i < 2 ? 0u : 1u) << i;
  }
  EXPECT_EQ(Targets(f.Numbers("PoppingGain")), std::vector<std::int64_t>{2});
  f.Seconds(0.1f);
  EXPECT_EQ(f.Numbers("PoppingGain")[0]->currentValue(), 2);
}

TEST(InRunScreen, ABurstAfterAPauseStartsAFreshNumberAndTheLastKeepsItsTotal) {
  InRun f;
  f.screen.OnChangeMoney(5);
  f.Frames(2);
  f.screen.OnChangeMoney(2);
  f.Seconds(f.Delay() + 0.1f);
  f.screen.OnChangeMoney(3);
  EXPECT_EQ(Targets(f.Numbers("PoppingGain")), (std::vector<std::int64_t>{7, 3}));
}

TEST(InRunScreen, SmallAmountsShowNothingAndLossesCountApartAsMagnitudes) {
  InRun f;
  f.screen.OnChangeMoney(1);  // a total of 1 is not worth a number
  EXPECT_TRUE(f.Numbers("PoppingGain").empty());
  f.screen.OnChangeMoney(-7.9f);
  f.screen.OnChangeMoney(0.5f);  // a gain in between does not touch the loss burst
  EXPECT_EQ(Targets(f.Numbers("PoppingLose")), std::vector<std::int64_t>{7});
  f.screen.OnChangeMoney(-2);
  EXPECT_EQ(Targets(f.Numbers("PoppingLose")), std::vector<std::int64_t>{9});
  EXPECT_EQ(Targets(f.Numbers("PoppingGain")), std::vector<std::int64_t>{1});
  f.Seconds(0.5f);
  EXPECT_EQ(f.Get<engine::ui::Text>("InRun/CoreGame/Popping/" +
                                    f.Numbers("PoppingLose")[0]->object().name() + "/Label")
                .text,
            "-9");
}

TEST(InRunScreen, ShowingAgainClearsThePoppingObjectsAndStartsOver) {
  InRun f;
  f.screen.OnChangeMoney(5);
  f.screen.OnChangeStatus(game::TypeRich{"RICH", "tier_rich", glm::vec4(1)}, glm::vec4(1));
  EXPECT_EQ(f.screen.spawnCont->childCount(), 1u);
  EXPECT_EQ(f.screen.statusCont->childCount(), 1u);
  f.screen.Show();  // as after a revive
  EXPECT_EQ(f.screen.spawnCont->childCount(), 0u);
  EXPECT_EQ(f.screen.statusCont->childCount(), 0u);
  EXPECT_EQ(f.screen.lastStatusLabel(), nullptr);
  f.screen.OnChangeMoney(4);  // within the old burst's delay: still one fresh number
  EXPECT_EQ(Targets(f.Numbers("PoppingGain")), std::vector<std::int64_t>{9});
}

TEST(InRunScreen, ShowingAgainForTheSameRunnerDoesNotListenTwice) {
  InRun f;
  f.screen.Show();  // as after a revive: the same runner
  f.Frames(1);
  f.core->CurrentPlayer()->richManagePlayer->onChangeMoney.Raise(5.0f);
  EXPECT_EQ(Targets(f.Numbers("PoppingGain")), std::vector<std::int64_t>{5});
}

// The counter counts toward the total each change announces, on the real path from the
// runner's wealth to the score.
TEST(InRunScreen, TheScoreCounterFollowsTheAnnouncedTotal) {
  InRun f;
  auto& counter = f.Get<toolkit::UIIncrementableCounter>("InRun/CoreGame/ScoreRow/Score");
  game::RichManagePlayer& wealth = *f.core->CurrentPlayer()->richManagePlayer;
  EXPECT_EQ(counter.targetValue, wealth.curScore());  // shown with the starting score
  wealth.onUpdateScore.Raise(35);
  EXPECT_EQ(counter.targetValue, 35);
  wealth.onUpdateScore.Raise(3'000'000'000);  // a total past the range of an int
  EXPECT_EQ(counter.targetValue, 3'000'000'000);
  f.core->scoreController->onScore.Raise(77, 1);  // the announced total is what counts
  EXPECT_EQ(counter.targetValue, 77);
}

TEST(InRunScreen, ATierChangePopsTheTierNameInItsColour) {
  InRun f;
  const glm::vec4 gold{1.0f, 0.8f, 0.15f, 1.0f};
  f.screen.OnChangeStatus(game::TypeRich{"MILLIONAIRE", "tier_millionaire", gold}, gold);
  game::UICoreGame& screen = f.screen;
  ASSERT_NE(screen.lastStatusLabel(), nullptr);
  auto* text = screen.lastStatusLabel()->object().GetComponentsInChildren<engine::ui::Text>()[0];
  EXPECT_EQ(text->text, "MILLIONAIRE");
  EXPECT_EQ(text->color, gold);
}

TEST(InRunScreen, ANewTierReplacesTheLastTiersLabel) {
  InRun f;
  f.screen.OnChangeStatus(game::TypeRich{"POOR", "tier_poor", glm::vec4(1)}, glm::vec4(1));
  f.Frames(2);
  f.screen.OnChangeStatus(game::TypeRich{"MIDDLE", "tier_middle", glm::vec4(1)}, glm::vec4(1));
  f.Frames(2);
  ASSERT_EQ(f.screen.statusCont->childCount(), 1u);  // never two labels stacked
  ASSERT_NE(f.screen.lastStatusLabel(), nullptr);
  EXPECT_EQ(&f.screen.lastStatusLabel()->transform(), f.screen.statusCont->children()[0]);
}

// A number pops at the runner; once its burst is over it flies up into the score counter
// and is gone.
TEST(InRunScreen, AFinishedBurstFliesIntoTheScoreCounter) {
  InRun f;
  auto centre = [](const engine::SceneObject& o) {
    glm::vec3 corners[4];
    o.GetComponent<engine::ui::RectTransform>()->GetOutputCorners(corners);
    return (glm::vec2(corners[0]) + glm::vec2(corners[2])) * 0.5f;
  };
  const glm::vec2 counter =
      centre(f.Get<engine::ui::RectTransform>("InRun/CoreGame/ScoreRow/Score").object());
  f.screen.OnChangeMoney(6);
  f.Frames(3);
  ASSERT_EQ(f.Numbers("PoppingGain").size(), 1u);
  const engine::SceneObject& number = f.Numbers("PoppingGain")[0]->object();
  const float atRunner = glm::distance(centre(number), counter);
  EXPECT_GT(atRunner, 100.0f);  // it pops well below the counter, at the runner
  f.Seconds(f.Delay() + f.screen.flyDuration * 0.8f);
  ASSERT_EQ(f.Numbers("PoppingGain").size(), 1u);
  EXPECT_LT(glm::distance(centre(number), counter), atRunner * 0.6f);
  f.Seconds(f.screen.flyDuration);
  EXPECT_TRUE(f.Numbers("PoppingGain").empty());
}

TEST(InRunScreen, TheSectionRowShowsThisLevelAndTheNextAroundOneMarkerPerSection) {
  InRun f;
  auto& row = f.Get<game::UILevelSectionsProgression>("InRun/CoreGame/Sections");
  const std::size_t count = f.core->CurrentLevelPrefabs().size();
  ASSERT_GE(count, 2u);
  ASSERT_EQ(row.sections.size(), count);
  EXPECT_EQ(row.startSection->levelTxt->text(), "1");
  EXPECT_TRUE(row.startSection->levelCont->activeSelf());
  EXPECT_EQ(row.sections.back()->levelTxt->text(), "2");
  EXPECT_FALSE(row.sections.front()->levelCont->activeSelf());
  EXPECT_TRUE(row.sections.front()->anim->GetBool("Current"));
  EXPECT_FALSE(row.sections[1]->anim->GetBool("Current"));
  EXPECT_FALSE(row.sections.front()->anim->GetBool("Complete"));
  f.screen.Show();  // rebuilt, not doubled
  f.Frames(1);
  EXPECT_EQ(row.sectionsCont->childCount(), count);
}

TEST(InRunScreen, TheSectionRowFollowsTheRunnerFromSectionToSection) {
  ShippedScreens f;
  f.StartRun();
  auto& row = f.Get<game::UILevelSectionsProgression>("InRun/CoreGame/Sections");
  const auto& sections = f.core->CurrentSections();
  ASSERT_GE(sections.size(), 3u);
  ASSERT_EQ(row.sections.size(), sections.size());
  EXPECT_EQ(f.core->CurrentSectionIndex(), 0);
  // Just before and just past each exit.
  for (std::size_t i = 0; i + 1 < sections.size(); ++i) {
    const engine::Transform& exit = *sections[i]->endLevel;
    EXPECT_EQ(game::CoreController::SectionIndexAt(sections, exit.position() - exit.forward()),
              static_cast<int>(i));
    EXPECT_EQ(game::CoreController::SectionIndexAt(sections, exit.position() + exit.forward()),
              static_cast<int>(i) + 1);
  }
  // The runner runs on by itself: the row shows each section it reaches.
  f.RunUntil([&] { return f.core->CurrentSectionIndex() >= 2; }, 900);
  const int current = f.core->CurrentSectionIndex();
  ASSERT_GE(current, 2);
  for (int i = 0; i < static_cast<int>(row.sections.size()); ++i) {
    EXPECT_EQ(row.sections[i]->anim->GetBool("Current"), i == current) << i;
    EXPECT_EQ(row.sections[i]->anim->GetBool("Complete"), i < current) << i;
  }
}

TEST(InRunScreen, ALongLevelNarrowsItsMarkersToStayOnScreen) {
  using Row = game::UILevelSectionsProgression;
  struct Case {
    std::size_t count;
    float maxRow;
    float expected;
  };
  // 52-unit markers 6 apart in a row of at most 760.
  const Case cases[] = {
      {5, 760, 52},                       // short level: as authored
      {13, 760, 52},                      // 13 × 52 + 12 × 6 = 748 still fits
      {20, 760, (760.0f - 19 * 6) / 20},  // narrowed to fill the row exactly
      {200, 760, 1},                      // never below one unit
      {40, 0, 52},                        // no limit authored
      {0, 760, 52},
  };
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(Row::FittedMarkerWidth(52, c.count, c.maxRow, 6), c.expected) << c.count;

  // The shipped row has a limit, and the first level's markers, as wide as each other and
  // no wider than authored, fit inside it with their spacing.
  InRun f;
  auto& row = f.Get<Row>("InRun/CoreGame/Sections");
  EXPECT_GT(row.maxRowWidth, 0);
  ASSERT_FALSE(row.sections.empty());
  const float authored =
      row.sectionPrefab->object().GetComponent<engine::ui::RectTransform>()->sizeDelta.x;
  const auto* layout = row.sectionsCont->object()->GetComponent<engine::ui::LinearLayoutGroup>();
  ASSERT_NE(layout, nullptr);
  const float width =
      row.sections.front()->object().GetComponent<engine::ui::RectTransform>()->sizeDelta.x;
  EXPECT_LE(width, authored);
  const auto count = static_cast<float>(row.sections.size());
  EXPECT_LE(count * width + (count - 1) * layout->spacing, row.maxRowWidth + 0.01f);
  for (const engine::Ref<game::UISection>& marker : row.sections)
    EXPECT_FLOAT_EQ(marker->object().GetComponent<engine::ui::RectTransform>()->sizeDelta.x, width);
}

}  // namespace
