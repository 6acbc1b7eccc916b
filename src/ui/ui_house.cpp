/*
 * Presents the house's current room with its next upgrade, or a hint when no room is selected.
 * OnRoomChanged is the single refresh: it rereads the controller each time, and Show and the
 * subscriptions made in OnSetup all lead to it. The upgrade actions therefore change the house
 * without touching the widgets themselves. Leaving goes through Close, which may wait for an
 * interstitial, and then DoQuit, which hands the player back to the main menu.
 */
#include "ui/ui_house.h"

#include "engine/engine.h"
#include "engine/scene/scene_object.h"
#include "game/meta/house_building_controller.h"
#include "game/meta/room.h"
#include "game/shell/app_controller.h"
#include "services/ab_features.h"
#include "services/ab_features_controller.h"
#include "services/publishing_service.h"
#include "toolkit/localization/localization_manager.h"
#include "ui/interstitial_then.h"
#include "ui/menu_lookup.h"
#include "ui/ui_main_menu.h"

namespace game {

namespace {
// An unset reference is skipped, so content may leave out any part shown through this helper.
void SetShown(const engine::Ref<engine::SceneObject>& part, bool shown) {
  if (engine::SceneObject* o = part.Get())
    o->SetActive(shown);
}
}  // namespace

void UIHouse::Reflect(engine::Visitor& v) {
  UIMenu::Reflect(v);
  v("mainMenu", mainMenu);
  v("upgradeButton", upgradeButton);
  v("upgardePrice", upgardePrice);
  v("freeUpgradeButton", freeUpgradeButton);
  v("backButton", backButton);
  v("roomPanel", roomPanel);
  v("roomName", roomName);
  v("roomLevel", roomLevel);
  v("roomDone", roomDone);
  v("overviewHint", overviewHint);
}

HouseBuildingController* UIHouse::Controller() const {
  AppController* app = appController.Get();
  return app != nullptr ? &app->GetHouseBuildingController() : nullptr;
}

void UIHouse::OnSetup() {
  // A menu set in content wins; the lookup only fills an empty reference.
  if (!mainMenu)
    mainMenu = FindMenuBesides<UIMainMenu>(*this);
  HouseBuildingController* house = Controller();
  // A house comes only from a set appController, which is why the currency subscription below uses
  // that reference without its own check.
  if (house == nullptr)
    return;
  connections_ += house->onRoomChanged().Add(this, [this] { OnRoomChanged(); });
  connections_ += house->onRoomUpgraded.Add(this, [this] { OnRoomChanged(); });
  // A price that becomes affordable (or no longer is) swaps the two offers.
  connections_ += appController->onCurrenciesChanged.Add(this, [this] { OnRoomChanged(); });
}

void UIHouse::Show() {
  closing_ = false;
  UIMenu::Show();
  // Has to follow UIMenu::Show, because the refresh returns early while the object is inactive and
  // the panel would keep its old contents.
  OnRoomChanged();
}

void UIHouse::OnRoomChanged() {
  if (!object().activeInHierarchy())
    return;  // refreshed again when shown
  HouseBuildingController* house = Controller();
  Room* room = house != nullptr ? house->CurrentRoom() : nullptr;
  const bool hasStep = room != nullptr && house->HasUpgrade(*room);
  // At most one offer is shown: an affordable step gives the paid button, an unaffordable one the
  // free button, and no room or no step left gives neither.
  const bool canPay = hasStep && house->CanPayUpgrade(*room);
  SetShown(upgradeButton, canPay);
  SetShown(freeUpgradeButton, hasStep && !canPay);
  if (canPay) {
    if (toolkit::UIIncrementableCounter* price = upgardePrice.Get())
      price->SetTargetValue(house->GetUpgradeRoomCost(*room).count);
  } else if (hasStep) {
    if (IPublishingService* publishing = IPublishingService::Find(engine()))
      publishing->ReportRewardedButtonShown(kFreeUpgradePlacement);
  }
  SetShown(backButton, room != nullptr);
  SetShown(overviewHint, room == nullptr);
  SetShown(roomPanel, room != nullptr);
  if (house != nullptr && room != nullptr)
    ShowRoomPanel(*house);
}

void UIHouse::ShowRoomPanel(HouseBuildingController& house) {
  // Dereferenced without a check, so call this only while a room is current, as OnRoomChanged
  // does.
  Room& room = *house.CurrentRoom();
  const int level = house.SavedLevel(room);
  const auto highest = static_cast<int>(house.ActiveLevels(room).size());
  if (toolkit::LocalizedText* name = roomName.Get())
    name->ChangeKey("house_room_" + room.id);
  if (toolkit::TextWrapper* label = roomLevel.Get()) {
    auto* locales = toolkit::LocalizationManager::Instance(engine());
    // Without a localization manager the label falls back to plain digits, such as 2/4 for level 2
    // of 4.
    label->SetText(locales != nullptr ? locales->LocalizeFormat("house_room_level", level, highest)
                                      : std::to_string(level) + "/" + std::to_string(highest));
  }
  // A room without active levels also counts as done, since level 0 reaches a highest level of 0.
  SetShown(roomDone, level >= highest);
}

void UIHouse::UpgradeCurrent() {
  if (HouseBuildingController* house = Controller()) {
    if (Room* room = house->CurrentRoom())
      room->PayUpgrade();
  }
}

void UIHouse::FreeUpgrade() {
  HouseBuildingController* house = Controller();
  Room* room = house != nullptr ? house->CurrentRoom() : nullptr;
  IPublishingService* publishing = IPublishingService::Find(engine());
  if (room == nullptr || publishing == nullptr)
    return;
  engine::Ref<AppController> app = appController;
  // The id is copied instead of keeping the Room pointer, because the current room may change
  // while the video plays. The reward still goes to the room it was requested for.
  const std::string roomId = room->id;
  publishing->ShowRewardedVideo(kFreeUpgradePlacement, [app, roomId](bool watched) {
    if (AppController* a = app.Get(); watched && a != nullptr)
      a->GetHouseBuildingController().ForceUpgradeRoomById(roomId);
  });
}

void UIHouse::Back() {
  HouseBuildingController* house = Controller();
  if (house != nullptr && house->CurrentRoom() != nullptr)
    house->QuitRoom();
}

// Steps back one layer at a time: inside a room it returns to the overview, and from the overview
// it closes the screen. It returns true in both cases.
bool UIHouse::OnBack() {
  HouseBuildingController* house = Controller();
  if (house != nullptr && house->CurrentRoom() != nullptr) {
    Back();
  } else {
    Close();
  }
  return true;
}

void UIHouse::Close() {
  if (closing_)
    return;  // a second tap while the interstitial plays leaves once
  // Stays set until the next Show, so DoQuit runs once per visit on either path below.
  closing_ = true;
  if (!ABFeaturesController::IsActive(engine(), ABFeatures::FS_After_House)) {
    DoQuit();
    return;
  }
  engine::Ref<UIHouse> self(this);
  ShowInterstitialThen(engine(), [self] {
    if (UIHouse* screen = self.Get())
      screen->DoQuit();
  });
}

void UIHouse::DoQuit() {
  if (HouseBuildingController* house = Controller()) {
    // A room can still be open when Close is called directly, so it is left before the house is
    // marked as seen.
    if (house->CurrentRoom() != nullptr)
      house->QuitRoom();
    house->HouseSeen();
  }
  Hide();
  if (AppController* app = appController.Get())
    app->HideHouse();
  // Shown last, once this screen and the house are hidden, so the menu does not come up over
  // either of them.
  if (UIMenu* menu = mainMenu.Get())
    menu->Show();
}

}  // namespace game
