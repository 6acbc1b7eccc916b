// The main menu's bar toward the next world on the shipped scene: the block's level numbers,
// a mark per level between them with the bonus badge on bonus levels still to play, the
// gauge, and the current and next themes' thumbnails.

#include <string>
#include <vector>

#include "game/ambiance/ambiance_controller.h"
#include "game/save/saved_data_tu.h"
#include "host/screens/shipped_screens_fixture.h"
#include "toolkit/widgets/text_wrapper.h"
#include "ui/ui_ambiances_progression.h"
#include "ui/ui_main_menu.h"

namespace {

using game::Ambiance::AmbianceController;
using game::testing::ShippedScreens;

struct Bar : ShippedScreens {
  Bar()
      : bar(Get<game::UIAmbiancesProgression>("MainMenu/AmbianceBar")),
        ambiance(*AmbianceController::Instance(engine)) {}

  // The level numbers of the marks, and which of them wear the bonus badge.
  [[nodiscard]] std::vector<std::string> MarkNumbers() const {
    std::vector<std::string> out;
    for (auto* mark : bar.Marks())
      out.push_back(mark->levelTxt->text());
    return out;
  }
  [[nodiscard]] std::vector<bool> Badges() const {
    std::vector<bool> out;
    for (auto* mark : bar.Marks())
      out.push_back(mark->BonusShown());
    return out;
  }
  [[nodiscard]] std::string Text(const std::string& path) {
    return Get<toolkit::TextWrapper>("MainMenu/AmbianceBar/" + path).text();
  }
  // The template the thumbnail at `frame` shows.
  [[nodiscard]] const engine::SceneObject* Thumb(const std::string& frame) {
    return Get<engine::ui::ModelView>("MainMenu/AmbianceBar/" + frame).model.Get();
  }
  [[nodiscard]] const engine::SceneObject* CycleThumb(std::size_t i) const {
    return ambiance.ambiancesDef->ambiances.at(i)->thumb.Get();
  }

  game::UIAmbiancesProgression& bar;
  AmbianceController& ambiance;
};

TEST(AmbianceBar, ShowsTheFirstBlockWithItsBonusLevelAndBothThumbnails) {
  Bar f;
  ASSERT_EQ(f.ambiance.changeAmbianceSectionCount, 4);
  EXPECT_EQ(f.Text("Bar/StartDisc/Start"), "1");
  EXPECT_EQ(f.Text("Bar/EndDisc/End"), "5");
  EXPECT_EQ(f.MarkNumbers(), (std::vector<std::string>{"2", "3", "4"}));
  // Level number 3 (index 2) is the first bonus level, not played yet.
  EXPECT_EQ(f.Badges(), (std::vector<bool>{false, true, false}));
  EXPECT_EQ(f.bar.bonusLevelIdx(), 2);
  const auto marks = f.bar.Marks();
  for (std::size_t i = 0; i < marks.size(); ++i)
    EXPECT_FLOAT_EQ(marks[i]->rectTransform->anchorMin.x, 0.25f * static_cast<float>(i + 1));
  EXPECT_FLOAT_EQ(f.bar.progression->CurrentValue(), 0.0f);
  EXPECT_EQ(f.Thumb("CurrentFrame/Current"), f.CycleThumb(0));
  EXPECT_EQ(f.Thumb("NextFrame/Next"), f.CycleThumb(1));
  EXPECT_NE(f.Get<engine::ui::ModelView>("MainMenu/AmbianceBar/NextFrame/Next").instance(),
            nullptr);
}

TEST(AmbianceBar, FollowsTheLevelIntoLaterBlocksAndDropsBadgesOfPlayedBonusLevels) {
  Bar f;
  struct Case {
    std::int64_t level;        // prepared level index
    std::int64_t playerLevel;  // saved player level
    const char* start;
    const char* end;
    float gauge;
    std::vector<bool> badges;
    std::size_t current;  // cycle index of the current thumbnail
  };
  const std::vector<Case> cases = {
      // A bonus level (index 6) is in block 1, not behind it; its badge shows while unplayed.
      {6, 6, "5", "9", 0.5f, {false, true, false}, 1},
      {7, 7, "5", "9", 0.75f, {false, false, false}, 1},
      // Block 6 starts the six themes' cycle again.
      {25, 25, "25", "29", 0.25f, {false, true, false}, 0},
      {26, 20, "25", "29", 0.5f, {false, true, false}, 0},
  };
  for (const Case& c : cases) {
    f.app->savedDataController->SavedData().inventory.SetCount(game::SavedDataTUType::LEVEL_IDX(),
                                                               c.playerLevel);
    f.core->Warmup(c.level);
    f.Frames(2);
    f.bar.Refresh();
    EXPECT_EQ(f.Text("Bar/StartDisc/Start"), c.start) << c.level;
    EXPECT_EQ(f.Text("Bar/EndDisc/End"), c.end) << c.level;
    EXPECT_FLOAT_EQ(f.bar.progression->CurrentValue(), c.gauge) << c.level;
    EXPECT_EQ(f.Badges(), c.badges) << c.level;
    EXPECT_EQ(f.Thumb("CurrentFrame/Current"), f.CycleThumb(c.current)) << c.level;
    EXPECT_EQ(f.Thumb("NextFrame/Next"), f.CycleThumb((c.current + 1) % 6)) << c.level;
  }
}

}  // namespace
