// The widget screens of tests/fixtures/screens in a real window: a home menu with a coin
// counter, a level gauge, flying coins and a hold button that opens a settings popup,
// all under one UIMenusController, in English and in Russian. Touches on the named
// buttons drive them; the tests check the values reached, the coins back in their pool,
// the menu stack, that every text fits its box and that no glyph is missing.
//
// With FS_WIDGET_SCREENSHOTS=DIR set, they also write DIR/widgets-<lang>.png (coins in
// flight) and DIR/widgets-<lang>-settings.png (the popup open).

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/screens_window.h"
#include "toolkit/localization/localization_manager.h"
#include "toolkit/menus/ui_menus_controller.h"
#include "toolkit/pools_manager.h"
#include "toolkit/widgets/ui_incrementable_counter.h"
#include "toolkit/widgets/ui_incrementable_gauge.h"

namespace {

using engine::SceneObject;

struct Language {
  const char* code;
  engine::SystemLanguage language;
};

class WidgetScreensTest : public fs_test::ScreensWindowTest,
                          public ::testing::WithParamInterface<Language> {
 protected:
  void SetUp() override {
    Start("scenes/widget-screens", GetParam().language);
    if (IsSkipped() || HasFatalFailure())
      return;
    menus = root->GetComponent<toolkit::UIMenusController>();
    demo = root->GetComponent<fs_test::WidgetScreensDemo>();
    ASSERT_NE(menus, nullptr);
    ASSERT_NE(demo, nullptr);
  }

  std::string Localized(const std::string& key) {
    return toolkit::LocalizationManager::Instance(engine)->Localize(key);
  }
  // `format` with its "{0}" replaced by `value`.
  static std::string Formatted(std::string format, int value) {
    const std::size_t at = format.find("{0}");
    EXPECT_NE(at, std::string::npos) << format;
    return at == std::string::npos ? format : format.replace(at, 3, std::to_string(value));
  }
  [[nodiscard]] std::vector<std::string> Stack() const {
    std::vector<std::string> names;
    for (const auto& m : menus->popupStack)
      names.push_back(m->object().name());
    return names;
  }
  const toolkit::PoolsManager::Pool& CoinPool() {
    const auto* pools = toolkit::PoolsManager::Instance(engine);
    EXPECT_NE(pools, nullptr);
    EXPECT_EQ(pools->pools().size(), 1u);
    return pools->pools().begin()->second;
  }

  toolkit::UIMenusController* menus = nullptr;
  fs_test::WidgetScreensDemo* demo = nullptr;
};

TEST_P(WidgetScreensTest, CoinsFlyFromTheButtonToTheCounterAndBackToTheirPool) {
  // Localized at start: the title, the counter's format, the button labels.
  EXPECT_EQ(Stack(), std::vector<std::string>{"Home"});
  EXPECT_FALSE(Find("Settings").activeSelf());
  EXPECT_EQ(TextOf("Home/Title"), Localized("victory_title"));
  EXPECT_EQ(TextOf("Home/Collect/Label"), Localized("victory_claim"));
  const std::string coinFormat = Localized("victory_score");
  EXPECT_EQ(TextOf("Home/CoinBar/Value"), Formatted(coinFormat, 1000));

  const toolkit::PoolsManager::Pool& pool = CoinPool();
  EXPECT_EQ(pool.freeObjects.size(), 4u);  // preloaded
  Tap("Home/Upgrade");                     // for the picture: a gauge on its way
  Tap("Home/Collect");
  Seconds(0.35);
  EXPECT_EQ(pool.usedObjets.size(), 8u);
  EXPECT_EQ(pool.totalObjectsCount, 8);  // four preloaded, four more made
  EXPECT_EQ(demo->arrivals, 0);
  ExpectEveryShownTextFits();
  Screenshot(std::string("widgets-") + GetParam().code);
  Seconds(2.0);
  EXPECT_EQ(demo->arrivals, 8);
  auto& coins = Get<toolkit::UIIncrementableCounter>("Home/CoinBar/Value");
  EXPECT_EQ(coins.currentValue(), 1000 + 8 * 25);
  EXPECT_EQ(TextOf("Home/CoinBar/Value"), Formatted(coinFormat, 1200));
  EXPECT_TRUE(pool.usedObjets.empty());
  EXPECT_EQ(pool.freeObjects.size(), 8u);
  for (const engine::Transform* child : Find("Home/Flights").transform().children())
    EXPECT_FALSE(child->object()->activeSelf()) << child->object()->name() << " left out";

  // A second collect reuses the pooled coins: none is made.
  Tap("Home/Collect");
  Seconds(2.5);
  EXPECT_EQ(demo->arrivals, 16);
  EXPECT_EQ(pool.totalObjectsCount, 8);
  EXPECT_EQ(coins.currentValue(), 1400);
  EXPECT_EQ(MissingGlyphWarnings(), 0);
  EXPECT_EQ(capture.CountLevel(engine::LogLevel::Error), 0);
}

TEST_P(WidgetScreensTest, UpgradesFillTheGaugeAcrossLevels) {
  auto& gauge = Get<toolkit::UIIncrementableGauge>("Home/Progress/Gauge");
  EXPECT_EQ(TextOf("Home/Progress/Level"), Formatted(Localized("level_label"), 1));
  // One upgrade fills 40 % of the first level.
  Tap("Home/Upgrade");
  Seconds(1.0);
  EXPECT_EQ(gauge.currentLevel, 0);
  EXPECT_FLOAT_EQ(gauge.CurrentValue(), 0.4f);
  EXPECT_FLOAT_EQ(Get<engine::ui::RectTransform>("Home/Progress/Track/Fill").anchorMax.x, 0.4f);
  EXPECT_EQ(TextOf("Home/Progress/Percent"), Formatted(Localized("popup_rewards_progress"), 40));
  // Two more cross into the second level: 120 % is level 1 at 0.2.
  Tap("Home/Upgrade");
  Tap("Home/Upgrade");
  Seconds(2.0);
  EXPECT_EQ(gauge.currentLevel, 1);
  EXPECT_FLOAT_EQ(gauge.CurrentValue(), 0.2f);
  EXPECT_EQ(TextOf("Home/Progress/Level"), Formatted(Localized("level_label"), 2));
  EXPECT_EQ(TextOf("Home/Progress/Percent"), Formatted(Localized("popup_rewards_progress"), 20));
}

TEST_P(WidgetScreensTest, AHoldOpensTheSettingsPopupThatBackAndCloseHide) {
  // A short press on the hold button does nothing; a long one opens the popup.
  Press("Home/Hold", 0.3);
  EXPECT_FALSE(Find("Settings").activeSelf());
  Press("Home/Hold", 1.0);
  EXPECT_TRUE(Find("Settings").activeSelf());
  EXPECT_EQ(Stack(), (std::vector<std::string>{"Home", "Settings"}));
  EXPECT_EQ(TextOf("Settings/Panel/Title"), Localized("settings_title"));
  Frames(2);
  ExpectEveryShownTextFits();
  Screenshot(std::string("widgets-") + GetParam().code + "-settings");
  // The music toggle starts off: its off picture shows until it is switched on.
  EXPECT_TRUE(Find("Settings/Panel/Music/Switch/Off").activeSelf());
  Tap("Settings/Panel/Music");
  EXPECT_FALSE(Find("Settings/Panel/Music/Switch/Off").activeSelf());
  // The vibration row's invisible hit surface takes the tap to its toggle.
  EXPECT_FALSE(Find("Settings/Panel/Vibration/Switch/Off").activeSelf());
  Tap("Settings/Panel/Vibration");
  EXPECT_TRUE(Find("Settings/Panel/Vibration/Switch/Off").activeSelf());
  // The popup's dim layer keeps touches from the home buttons below it.
  Tap("Home/Collect");
  Seconds(1.5);
  EXPECT_EQ(demo->arrivals, 0);

  // Back hides the popup (the home menu does not hide on back); so does its close button.
  PressBack();
  EXPECT_FALSE(Find("Settings").activeSelf());
  EXPECT_EQ(Stack(), std::vector<std::string>{"Home"});
  PressBack();
  EXPECT_EQ(Stack(), std::vector<std::string>{"Home"});
  Press("Home/Hold", 1.0);
  ASSERT_TRUE(Find("Settings").activeSelf());
  Tap("Settings/Panel/Close");
  EXPECT_FALSE(Find("Settings").activeSelf());
  EXPECT_EQ(Stack(), std::vector<std::string>{"Home"});
}

INSTANTIATE_TEST_SUITE_P(Languages, WidgetScreensTest,
                         ::testing::Values(Language{"en", engine::SystemLanguage::English},
                                           Language{"ru", engine::SystemLanguage::Russian}),
                         [](const ::testing::TestParamInfo<Language>& param) {
                           return std::string(param.param.code);
                         });

}  // namespace
