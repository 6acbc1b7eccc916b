// The texts of the screens in every shipped locale, laid out with the game's font in a
// real window: each fits its box and no character is missing from the font.

#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "app/screens_window.h"
#include "app/shop_window.h"
#include "toolkit/localization/locale_def.h"
#include "toolkit/localization/localization_manager.h"
#include "toolkit/localization/localization_utils.h"
#include "toolkit/menus/ui_menu_base.h"
#include "toolkit/widgets/ui_incrementable_counter.h"

namespace {

using TextFitTest = fs_test::ScreensWindowTest;

// Looks up the locale list that the tests below loop over. A missing asset records a failure that
// doesn't stop the test and yields an empty list, so such loops run zero times. That list is
// static because the caller receives a reference that must outlive the call.
const toolkit::LocalesList& ShippedLocales(const engine::AssetDatabase& assets) {
  const auto* list = assets.Find<toolkit::LocalesList>("locales/locales");
  EXPECT_NE(list, nullptr);
  static const toolkit::LocalesList none;
  return list != nullptr ? *list : none;
}

TEST_F(TextFitTest, TheWidgetScreensFitInEveryLocale) {
  Start("scenes/widget-screens", engine::SystemLanguage::English);
  // A skip or failed assertion in Start ends only Start, so the test has to stop itself here.
  if (IsSkipped() || HasFatalFailure())
    return;
  // Opened up front so that the popup's texts are measured along with the home screen.
  Get<toolkit::UIMenuBase>("Settings").Show();
  // Counters at the widest values a player reaches.
  Get<toolkit::UIIncrementableCounter>("Home/CoinBar/Value").Init(9999999);
  Get<toolkit::UIIncrementableCounter>("Home/Progress/Level").Init(999);
  Get<toolkit::UIIncrementableCounter>("Home/Progress/Percent").Init(99);
  auto* manager = toolkit::LocalizationManager::Instance(engine);
  ASSERT_NE(manager, nullptr);
  const toolkit::LocalesList& locales = ShippedLocales(assets);
  // Also guards against the empty fallback list, with which the loop would check nothing and still
  // pass.
  ASSERT_EQ(locales.locales.size(), 8u);
  for (const auto& locale : locales.locales) {
    manager->TestLocale(locale);
    Frames(2);
    // Shows that the switch reached the texts; otherwise the fit check could be measuring the
    // previous language.
    EXPECT_EQ(TextOf("Settings/Panel/Title"),
              toolkit::LocalizationUtils::Localize(locale.Get(), "settings_title"));
    ExpectEveryShownTextFits(locale->languageCode);
  }
  EXPECT_EQ(MissingGlyphWarnings(), 0);
}

// The gallery's controls with the game's words in them.
TEST_F(TextFitTest, TheGalleryControlsHoldTheGameTextsOfEveryLocale) {
  Start("scenes/ui-gallery", engine::SystemLanguage::English);
  if (IsSkipped() || HasFatalFailure())
    return;
  struct Label {
    const char* path;
    const char* key;
  };
  const Label labels[] = {
      {"Panel/SoundToggle/Label", "settings_sound"},
      {"Panel/VibrationToggle/Label", "settings_vibration"},
      {"Panel/Gauge/Caption", "level_label"},
      {"Panel/Shelf/Grid/Tile4/Label", "main_house"},
      {"Panel/Shelf/Grid/Tile6/Label", "settings_title"},
      {"Panel/Shelf/Grid/Tile8/Label", "settings_sound"},
      {"Panel/Shelf/Grid/Tile13/Label", "button_close"},
      {"Play/Label", "main_tap_to_play"},
      {"Video/Label", "button_free"},
      {"Claim/Label", "victory_claim"},
  };
  for (const auto& locale : ShippedLocales(assets).locales) {
    for (const Label& label : labels) {
      const std::string text = toolkit::LocalizationUtils::Localize(locale.Get(), label.key);
      // The translated text is itself the format string, known only at run time. A text with a {}
      // placeholder gets 77 in its place, and one without ignores the argument.
      Get<engine::ui::Text>(label.path).SetText(fmt::format(fmt::runtime(text), 77));
    }
    Frames(1);
    ExpectEveryShownTextFits(locale->languageCode);
  }
  EXPECT_EQ(MissingGlyphWarnings(), 0);
}

// Both shop tabs with every price, name and button shown, at the dearest prices.
using ShopTextFitTest = fs_test::ShopWindowTest;
TEST_F(ShopTextFitTest, TheShopTabsFitInEveryLocale) {
  StartGame();
  if (IsSkipped() || HasFatalFailure())
    return;
  app->WinCurrencies(9999999);
  auto* manager = toolkit::LocalizationManager::Instance(engine);
  ASSERT_NE(manager, nullptr);
  for (const auto& locale : ShippedLocales(assets).locales) {
    manager->TestLocale(locale);
    // The casts give both panels one common type for the list. The first panel opens the shop from
    // the menu, the second switches the tab of the open shop.
    for (game::UISkinsSubPanelBase* panel :
         {static_cast<game::UISkinsSubPanelBase*>(shop->characPanels.front().Get()),
          static_cast<game::UISkinsSubPanelBase*>(shop->vehiclePanel.Get())}) {
      OpenOn(panel);
      // The dearest locked skin selected: its price on the buy button.
      if (auto* characters = dynamic_cast<game::UICharacPanel*>(panel))
        characters->SelectSkin(characters->slots.back()->skinDef);
      // SelectSkin is called on the concrete panel type, so just one of the two casts succeeds per
      // pass. The last slot stands for the dearest skin.
      if (auto* items = dynamic_cast<game::UIPickupsPanel*>(panel))
        items->SelectSkin(items->slots.back()->skinDef);
      Frames(3);
      ExpectEveryShownTextFits(locale->languageCode + " " + panel->object().name());
    }
    // The next locale is set with the shop closed, and its first panel opens through the menu
    // again; 0.8 s gives the closing 48 frames.
    shop->Close();
    Seconds(0.8);
  }
  // The log capture has been collecting since the start, so this one check covers both tabs in all
  // the locales.
  EXPECT_EQ(MissingGlyphWarnings(), 0);
}

}  // namespace
