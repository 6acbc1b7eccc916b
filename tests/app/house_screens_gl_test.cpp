// The house as the player sees it: the shipped main scene in a hidden 540 × 960 window,
// drawn by the real renderer. From the menu the house opens by itself at its onboarding
// level; every room and its offer are framed on the screen, and a room's close-up shows
// the pieces of its level before and after an upgrade.
//
// Every text of the house screen and of the rooms' offers fits its box in every shipped
// locale. With FS_WIDGET_SCREENSHOTS=DIR set, it also writes DIR/house-overview.png,
// DIR/house-room.png and DIR/house-room-upgraded.png.

#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "app/main_scene_window.h"
#include "engine/render_scene/graphics_components.h"
#include "engine/ui/button.h"
#include "game/meta/furniture.h"
#include "game/meta/house.h"
#include "game/meta/house_building_controller.h"
#include "game/meta/room.h"
#include "toolkit/localization/locale_def.h"
#include "toolkit/localization/localization_manager.h"
#include "toolkit/menus/ui_menus_controller.h"
#include "ui/ui_house.h"

namespace {

// The shipped main scene in the screens' window (see screens_window.h), with the run's
// systems and a player data folder of its own: a player at the house's onboarding level,
// with coins, three rooms bought, the privacy question answered.
class HouseWindowTest : public fs_test::MainSceneWindowTest {
 protected:
  void SetUp() override {
    data.preferences->SetString("ABCohort", "Control");
    data.preferences->SetInt("publishing_consent", 1);
    StartMainScene();
    if (IsSkipped() || HasFatalFailure())
      return;
    uiRoot = &engine.FindObjectOfType<toolkit::UIMenusController>()->object();
    house = &app->GetHouseBuildingController();
    auto& saved = app->savedDataController->SavedData();
    saved.inventory.SetCount(game::SavedDataTUType::LEVEL_IDX(), app->metaDef->house.minimumLevel);
    saved.inventory.SetCount(game::SavedDataTUType::CURRENCY(), 30000);
    // Three rooms bought already, two to buy: both kinds of offer on the overview.
    for (const auto& [id, level] : {std::pair{"living_room", 3}, {"kitchen", 2}, {"bedroom", 1}})
      house->GetRoomData(id).currentLevel = level;
    app->onCurrenciesChanged.Raise();
    app->Quit();  // the menu again, for the level just set
  }
  [[nodiscard]] game::UIHouse* ShownHouseScreen() {
    auto* screen = engine.FindObjectOfType<game::UIHouse>();
    return screen != nullptr && screen->object().activeInHierarchy() ? screen : nullptr;
  }
  // Whether the point lies inside the screen, in front of the main camera.
  [[nodiscard]] bool OnScreen(const glm::vec3& world) {
    const auto* camera = engine.FindObjectOfType<engine::Camera>();
    const glm::vec3 viewport = camera->WorldToViewportPoint(world);
    return viewport.z > 0 && viewport.x > 0 && viewport.x < 1 && viewport.y > 0 && viewport.y < 1;
  }
  [[nodiscard]] static int ShownPieces(game::Room& room) {
    int shown = 0;
    for (game::Furniture* piece : room.AllFurnitures())
      shown += piece->object().activeInHierarchy() ? 1 : 0;
    return shown;
  }
  // The house screen's texts and the rooms' offers fit their boxes in every locale.
  void ExpectTheHouseTextsFitInEveryLocale(const std::string& context) {
    auto* manager = toolkit::LocalizationManager::Instance(engine);
    const auto* locales = assets.Find<toolkit::LocalesList>("locales/locales");
    ASSERT_NE(locales, nullptr);
    for (const auto& locale : locales->locales) {
      manager->TestLocale(locale);
      house->UpdateHouse();  // the room panel's level line, in the new language
      ShownHouseScreen()->OnRoomChanged();
      Frames(2);
      for (engine::SceneObject* part : {uiRoot, &house->CurrentHouse()->object()}) {
        root = part;
        ExpectEveryShownTextFits(context + " " + locale->languageCode);
      }
    }
    manager->TestLocale(locales->locales.front());
    Frames(2);
  }

  engine::SceneObject* uiRoot = nullptr;
  game::HouseBuildingController* house = nullptr;
};

TEST_F(HouseWindowTest, OpensByItselfWithEveryRoomAndOfferOnScreenAndARoomCloseUpChanges) {
  Frames(150);  // the menu, its onboarding frame, the camera's flight to the house
  ASSERT_NE(ShownHouseScreen(), nullptr) << "the house should open by itself at its level";
  game::House* built = house->CurrentHouse();
  ASSERT_NE(built, nullptr);
  ASSERT_GE(built->Rooms().size(), 5u);
  for (game::Room* room : built->Rooms()) {
    EXPECT_TRUE(OnScreen(room->transform().position())) << room->id;
    glm::vec3 corners[4];
    room->selectButton->GetComponent<engine::ui::RectTransform>()->GetOutputCorners(corners);
    const glm::vec2 centre = (glm::vec2(corners[0]) + glm::vec2(corners[2])) * 0.5f;
    EXPECT_TRUE(centre.x > 0 && centre.y > 0 && centre.x < static_cast<float>(size.x) &&
                centre.y < static_cast<float>(size.y))
        << room->id << "'s offer is off the screen";
  }
  Screenshot("house-overview");
  ExpectTheHouseTextsFitInEveryLocale("overview");

  // The garden, bought on the overview, then seen close up and upgraded.
  game::Room& room = *built->FindRoom("garden");
  room.Select();
  ASSERT_EQ(house->SavedLevel(room), 1);
  room.Select();
  Frames(90);
  ASSERT_EQ(house->CurrentRoom(), &room);
  EXPECT_TRUE(OnScreen(room.transform().position()));
  const int piecesBefore = ShownPieces(room);
  Screenshot("house-room");
  ExpectTheHouseTextsFitInEveryLocale("close-up");
  room.PayUpgrade();
  Frames(30);  // the sparkles of the upgrade in flight
  EXPECT_EQ(house->SavedLevel(room), 2);
  EXPECT_GT(ShownPieces(room), piecesBefore);
  Screenshot("house-room-upgraded");
  EXPECT_EQ(MissingGlyphWarnings(), 0);
}

}  // namespace
