/*
 * Fills the main menu each time it shows and leads on to a run, the house, a shop or the settings.
 * OnSetup looks up references the content left empty and follows currency changes. Show refreshes
 * labels, buttons and the house badge, then starts Onboarding, which may open the shop or the
 * house unasked. The house and the shops open through StartWaitForReadyThen; its callbacks look
 * the menu up again through a Ref, because it may be gone by the time they run.
 */
#include "ui/ui_main_menu.h"

#include <limits>

#include "engine/engine.h"
#include "game/meta/chest_room_controller.h"
#include "game/meta/house_building_controller.h"
#include "game/shell/app_controller.h"
#include "game/shell/core_controller.h"
#include "services/ab_features.h"
#include "services/ab_features_controller.h"
#include "services/publishing_service.h"
#include "ui/menu_lookup.h"
#include "ui/shop/ui_shop.h"
#include "ui/ui_confirm_popup.h"
#include "ui/ui_house.h"

namespace game {

namespace {
constexpr float kInteractableDelay = 0.1f;  // seconds after the menu first appears

// The level as players count it, from 1; held at the top for a record at the limit.
std::int64_t PlayerLevelNumber(std::int64_t levelIndex) {
  // Adding 1 to the largest value would be signed overflow, which is undefined, so that value is
  // returned as it is.
  return levelIndex < std::numeric_limits<std::int64_t>::max() ? levelIndex + 1 : levelIndex;
}
}  // namespace

void UIMainMenu::Reflect(engine::Visitor& v) {
  UIMenu::Reflect(v);
  v("version", version);
  v("level", level);
  v("bonusLevelFormat", bonusLevelFormat);
  v("bestScore", bestScore);
  v("versionData", versionData);
  v("StartRichButton", StartRichButton);
  v("laterScreenButtons", laterScreenButtons);
  v("houseButton", houseButton);
  v("houseNotif", houseNotif);
  v("houseMenu", houseMenu);
  v("housePopup", housePopup);
  v("ambianceProgression", ambianceProgression);
  v("settings", settings);
  v("shopSkins", shopSkins);
  v("shopPickups", shopPickups);
  v("shopPickupsButton", shopPickupsButton);
  v("shopComingSoonAnim", shopComingSoonAnim);
}

// Climbs to the topmost object and searches down from there, since the shop need not be under the
// menu. Both references fall back to the first shop found, so a single shop can serve skins and
// pickups; references set in the content are kept.
void UIMainMenu::FindShops() {
  engine::SceneObject* top = &object();
  while (top->parent() != nullptr)
    top = top->parent();
  const auto shops = top->GetComponentsInChildren<UIShop>(true);
  if (shops.empty())
    return;
  if (!shopSkins)
    shopSkins = shops.front();
  if (!shopPickups)
    shopPickups = shops.front();
}

void UIMainMenu::OnFirstActive() {
  Invoke([this] { OnGameInteractable(); }, kInteractableDelay, "OnGameInteractable");
}

void UIMainMenu::Show() {
  UIMenu::Show();
  AppController* app = appController.Get();
  if (toolkit::TextWrapper* label = version.Get())
    label->SetText(versionData ? versionData->GetVersionLongName() : std::string());
  if (app != nullptr) {
    if (toolkit::UIIncrementableCounter* best = bestScore.Get())
      best->Init(app->GetBestScore());
    if (toolkit::UIIncrementableCounter* number = level.Get()) {
      const CoreController* core = app->coreGame.Get();
      // The level "play" starts (a development start on another level shows that one).
      const std::int64_t index = app->LevelToPlay();
      // The authored format is read once, before the first overwrite below. Reading it again on a
      // later show could pick up the bonus format and keep it for normal levels.
      if (!levelFormatRead_) {
        levelFormat_ = number->strFormat;
        levelFormatRead_ = true;
      }
      // A bonus level to play is announced on the level pill.
      const bool bonus = core != nullptr && core->IsBonusLevel(index);
      // Assigned on each show, so the pill returns to the normal format after a bonus level. An
      // empty bonus format also falls back to the normal one.
      number->strFormat = bonus && !bonusLevelFormat.empty() ? bonusLevelFormat : levelFormat_;
      number->Init(PlayerLevelNumber(index));
    }
  }
  if (UIAmbiancesProgression* bar = ambianceProgression.Get())
    bar->Refresh();
  IPublishingService* publishing = IPublishingService::Find(engine());
  if (engine::SceneObject* startRich = StartRichButton.Get()) {
    startRich->SetActive(ABFeaturesController::IsActive(engine(), ABFeatures::Start_Rich));
    // Reported only when the button is active together with all its parents: one under a hidden
    // parent has not been shown to the player.
    if (startRich->activeInHierarchy() && publishing != nullptr)
      publishing->ReportRewardedButtonShown(kStartRichPlacement);
  }
  // These are switched off again on each show, whatever state they were left in.
  for (const auto& button : laterScreenButtons) {
    if (engine::SceneObject* o = button.Get())
      o->SetActive(false);
  }
  if (engine::SceneObject* pickups = shopPickupsButton.Get())
    pickups->SetActive(ABFeaturesController::IsActive(engine(), ABFeatures::Pickups_Skins));
  if (publishing != nullptr) {
    publishing->ShowConsentBanner();
    publishing->ShowBanner();
  }
  // The house: badge, button, then the onboarding a frame later.
  if (app != nullptr) {
    RefreshHouseBadge();
    if (engine::SceneObject* button = houseButton.Get())
      button->SetActive(app->GetHouseBuildingController().ShouldShowButton());
    StartRoutine(Onboarding());
  }
}

void UIMainMenu::OnSetup() {
  if (!houseMenu)
    houseMenu = FindMenuBesides<UIHouse>(*this);
  // Comes after the house screen lookup because the search starts from that screen's parent;
  // without a house screen the popup stays unset.
  if (!housePopup && houseMenu) {
    // The reminder sits beside the house screen, in the same template.
    if (engine::SceneObject* parent = houseMenu->object().parent())
      housePopup = parent->GetComponentInChildren<UIConfirmPopup>(true);
  }
  // Keeps the badge right while the menu stays open, since Show refreshes it only once.
  if (AppController* app = appController.Get())
    connections_ += app->onCurrenciesChanged.Add(this, [this] { RefreshHouseBadge(); });
  if (UIAmbiancesProgression* bar = ambianceProgression.Get())
    bar->appController = appController;
  FindShops();
}

void UIMainMenu::RefreshHouseBadge() {
  AppController* app = appController.Get();
  if (engine::SceneObject* badge = houseNotif.Get(); badge != nullptr && app != nullptr)
    badge->SetActive(app->GetHouseBuildingController().HasRoomToUpgrade());
}

// Waits for the end of the frame, then tries the offers in order of priority: the shop for a
// chest-room skin, the automatic house opening, the house reminder. The shop ends the sequence,
// whereas the automatic opening still lets the reminder check run. The controller is fetched after
// the wait, as it may have gone in the meantime.
engine::Routine UIMainMenu::Onboarding() {
  co_await engine::EndOfFrame();
  AppController* app = appController.Get();
  if (app == nullptr)
    co_return;
  // A skin just won in the chest room is shown in the shop first; the house waits for the
  // menu's next show.
  CoreController* core = app->coreGame.Get();
  if (ChestRoomController* chest = core != nullptr ? core->chestRoomController.Get() : nullptr;
      chest != nullptr && chest->ShouldAutoOpenShop()) {
    OpenShop();
    co_return;
  }
  HouseBuildingController& house = app->GetHouseBuildingController();
  if (house.ShouldAutoOpenHouse()) {
    // Marked before the request, since OpenHouse may act later or not at all. The automatic
    // opening is used up even if a run starts first.
    house.MarkAutoOpened();
    OpenHouse();
  }
  // The reminder is recorded when the player answers, not when it appears. Both answers record it,
  // and the first one also opens the house. With no popup found, nothing is recorded.
  if (house.ShouldShowHousePopup()) {
    if (UIConfirmPopup* popup = housePopup.Get()) {
      engine::Ref<UIMainMenu> self(this);
      // The controller is held apart from the menu, so the answer is still recorded if the menu no
      // longer exists.
      engine::Ref<AppController> owner(app);
      popup->Show(
          [self, owner] {
            if (AppController* a = owner.Get())
              a->GetHouseBuildingController().HousePopupShown();
            if (UIMainMenu* menu = self.Get())
              menu->OpenHouse();
          },
          [owner] {
            if (AppController* a = owner.Get())
              a->GetHouseBuildingController().HousePopupShown();
          });
    }
  }
}

void UIMainMenu::OpenHouse() {
  AppController* app = appController.Get();
  if (app == nullptr)
    return;
  engine::Ref<UIMainMenu> self(this);
  app->StartWaitForReadyThen([self] {
    UIMainMenu* menu = self.Get();
    if (menu == nullptr || !menu->WaitingToStart())
      return;  // a run started meanwhile: the house waits for the next menu
    // No null check is needed here: WaitingToStart returned true, which it does only with a
    // controller present.
    menu->appController->ShowHouse();
    menu->Hide();
    if (UIHouse* house = menu->houseMenu.Get())
      house->Show();
  });
}

// True only while the run controller is in GS_WARMUP. A missing application or run controller
// gives false, and callers rely on this: after a true result they use both without checking. Keep
// those null tests if the condition changes.
bool UIMainMenu::WaitingToStart() const {
  AppController* app = appController.Get();
  CoreController* core = app != nullptr ? app->coreGame.Get() : nullptr;
  return core != nullptr && core->CurrentState() == &core->GS_WARMUP;
}

void UIMainMenu::StartGame() {
  if (AppController* app = appController.Get())
    app->Go();  // a second tap while the menu fades out starts nothing: the run has started
}

void UIMainMenu::RVStartRich() {
  IPublishingService* publishing = IPublishingService::Find(engine());
  if (publishing == nullptr)
    return;
  engine::Ref<UIMainMenu> self(this);
  // The video may end long after the tap, so the menu and the run state are tested again. An
  // unfinished video, a vanished menu or a run already under way gives nothing.
  publishing->ShowRewardedVideo(kStartRichPlacement, [self](bool watched) {
    UIMainMenu* menu = self.Get();
    if (!watched || menu == nullptr || !menu->WaitingToStart())
      return;
    AppController* app = menu->appController.Get();
    // Applied before Go, while the run is still in its warm-up state.
    app->coreGame->ChangeRichValueStartRV();
    app->Go();
  });
}

void UIMainMenu::OpenSettings() {
  // The popup is a screen of its own beside the menu (over the top bar) unless authored.
  if (!settings) {
    if (engine::Transform* parent = transform().parent())
      settings = parent->object()->GetComponentInChildren<UISettings>(true);
  }
  if (UISettings* popup = settings.Get())
    popup->Show();
}

void UIMainMenu::OpenShop() {
  AppController* app = appController.Get();
  // With the feature off, the tap only plays the "coming soon" animation, and only if the animator
  // has that trigger. The menu stays open.
  if (!ABFeaturesController::IsActive(engine(), ABFeatures::Shop_Player_Skins)) {
    if (engine::Animator* soon = shopComingSoonAnim.Get();
        soon != nullptr && soon->HasParameter("Show"))
      soon->SetTrigger("Show");
    return;
  }
  if (app == nullptr || !shopSkins)
    return;
  app->StartWaitForReadyThen([self = engine::Ref<UIMainMenu>(this)] {
    UIMainMenu* menu = self.Get();
    UIShop* shop = menu != nullptr ? menu->shopSkins.Get() : nullptr;
    // Tested before anything is hidden, so the player is not left without a screen when the shop
    // has gone during the wait.
    if (shop == nullptr)
      return;
    shop->Show();
    menu->Hide();
  });
}

void UIMainMenu::OpenPickupsShop() {
  AppController* app = appController.Get();
  // Unlike OpenShop, a tap with the feature off does nothing visible; Show hides this button by
  // the same feature test.
  if (!ABFeaturesController::IsActive(engine(), ABFeatures::Pickups_Skins) || app == nullptr ||
      !shopPickups)
    return;
  app->StartWaitForReadyThen([self = engine::Ref<UIMainMenu>(this)] {
    UIMainMenu* menu = self.Get();
    UIShop* shop = menu != nullptr ? menu->shopPickups.Get() : nullptr;
    if (shop == nullptr)
      return;
    // Opens directly on the vehicle panel, which matters when the same shop object also serves the
    // player skins.
    shop->Show(shop->vehiclePanel.Get());
    menu->Hide();
  });
}

// Called by the timer from OnFirstActive, kInteractableDelay seconds after the menu first becomes
// active. Without a publishing service there is nobody to tell.
void UIMainMenu::OnGameInteractable() {
  if (IPublishingService* publishing = IPublishingService::Find(engine()))
    publishing->ReportGameInteractable();
}

}  // namespace game
