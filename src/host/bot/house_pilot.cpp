/*
 * Runs one house visit as a series of taps, choosing each from what is on screen at that moment
 * and not from a stored plan. Begin takes a snapshot of the room levels and coins; Step then
 * answers the reminder, buys or upgrades, and closes the house, with a settling pause after each
 * accepted tap. Bought and Spent compare the present state with that snapshot, so Begin must come
 * before each visit.
 */
#include "host/bot/house_pilot.h"

#include "engine/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "game/meta/house.h"
#include "game/meta/house_building_controller.h"
#include "game/meta/room.h"
#include "host/bot/button_tapper.h"
#include "host/bot/screen_pilot.h"
#include "ui/ui_confirm_popup.h"
#include "ui/ui_house.h"
#include "ui/ui_main_menu.h"

namespace game::bot {

namespace {

// Screens can exist while inactive, so finding the component is not enough.
UIHouse* ShownHouseScreen(engine::Engine& engine) {
  for (UIHouse* screen : engine.ComponentsOfType<UIHouse>()) {
    if (screen->object().activeInHierarchy())
      return screen;
  }
  return nullptr;
}

// The house's reminder: the main menu's confirmation popup for the house.
UIConfirmPopup* ShownReminder(engine::Engine& engine) {
  for (UIMainMenu* menu : engine.ComponentsOfType<UIMainMenu>()) {
    UIConfirmPopup* popup = menu->housePopup.Get();
    if (popup != nullptr && popup->object().activeInHierarchy())
      return popup;
  }
  return nullptr;
}

// Empty when there is no current house.
std::map<std::string, int> SavedLevels(HouseBuildingController& house) {
  std::map<std::string, int> levels;
  if (House* built = house.CurrentHouse()) {
    for (Room* room : built->Rooms())
      levels[room->id] = house.SavedLevel(*room);
  }
  return levels;
}

}  // namespace

// Both maps start equal, so Bought is empty until a Step sees a level rise. The controller is kept
// by pointer and must outlive the visit.
void HousePilot::Begin(HouseBuildingController& house, std::int64_t coins) {
  house_ = &house;
  levelsAtBegin_ = SavedLevels(house);
  levelsNow_ = levelsAtBegin_;
  coinsAtBegin_ = coins;
  frames_ = 0;
  settle_ = 0;
  opened_ = false;
}

bool HousePilot::Showing() const {
  return ShownHouseScreen(engine_) != nullptr || ShownReminder(engine_) != nullptr;
}

// Compares levels as of the last Step. A room raised from 1 to 3 gives one entry with level 3, and
// a room missing from the snapshot counts as raised.
std::vector<HousePurchase> HousePilot::Bought() const {
  std::vector<HousePurchase> bought;
  for (const auto& [room, level] : levelsNow_) {
    auto before = levelsAtBegin_.find(room);
    if (before == levelsAtBegin_.end() || before->second < level)
      bought.push_back({room, level});
  }
  return bought;
}

// Starts the settling pause only for an accepted tap and passes the answer on, so it can wrap a
// tap inside a condition.
bool HousePilot::Tapped(bool tapped) {
  if (tapped)
    settle_ = kSettleFrames;
  return tapped;
}

// True while the popup shows, even if the tap was refused, so Step comes back to it on a later
// frame.
bool HousePilot::AnswerReminder() {
  UIConfirmPopup* popup = ShownReminder(engine_);
  if (popup == nullptr)
    return false;
  // Into the house when it has something to buy; the reminder only shows when it does.
  if (engine::ui::Button* yes = popup->confirmButton.Get())
    Tapped(screens_.TapButton(*yes));
  return true;
}

// One upgrade per call: the bot stays in the room and comes here again after settling, until no
// step is affordable or the button refuses the tap.
bool HousePilot::InRoom(HouseBuildingController& house) {
  Room* room = house.CurrentRoom();
  if (room != nullptr && house.CanUpgradeRoom(*room) &&
      Tapped(screens_.Tap("UIHouse", "UpgradeCurrent")))
    return true;
  Tapped(screens_.Tap("UIHouse", "Back"));
  return true;
}

// Returns true even after tapping Close; the visit ends in Step, once the screen has really gone.
// A refused Close is tried again on the next frame.
bool HousePilot::OnOverview(HouseBuildingController& house, bool buy) {
  if (House* built = house.CurrentHouse(); built != nullptr && buy) {
    for (Room* room : built->Rooms()) {
      engine::ui::Button* target = room->selectButton.Get();
      if (target == nullptr || !house.CanUpgradeRoom(*room) ||
          !ButtonTapper::Tappable(engine_, *target))
        continue;
      // An unbought room is bought by the tap; a bought one opens its close-up.
      if (Tapped(screens_.TapButton(*target)))
        return true;
    }
  }
  Tapped(screens_.Tap("UIHouse", "Close"));
  return true;
}

bool HousePilot::Step(bool mayOpen) {
  ++frames_;
  // Read before the settling check, so levels stay current during the pause and on the visit's
  // last frame.
  if (house_ != nullptr)
    levelsNow_ = SavedLevels(*house_);
  // A tap on frame 10 sets 30, frames 11 to 40 count it down, and frame 41 acts again.
  if (settle_ > 0) {
    --settle_;
    return true;
  }
  if (AnswerReminder())
    return true;
  if (house_ != nullptr && ShownHouseScreen(engine_) != nullptr) {
    // Keeps the visit from opening the house a second time after it closes, even if the game
    // opened it.
    opened_ = true;
    // Past the frame limit buying stops, and the bot heads for Close even from inside a room.
    const bool buy = mayOpen && frames_ < kMaxVisitFrames;
    if (!buy || house_->CurrentRoom() == nullptr)
      return OnOverview(*house_, buy);  // (without buying: straight out)
    return InRoom(*house_);
  }
  if (mayOpen && !opened_ && house_ != nullptr && house_->HasRoomToUpgrade()) {
    if (Tapped(screens_.Tap("UIMainMenu", "OpenHouse")))
      return true;
    // frames_ counts from Begin, so the visit is given up at frame 120 if the house button has
    // taken no tap by then.
    return frames_ < kOpenWaitFrames;  // the menu may still be popping in
  }
  return false;  // back in the menu after the visit, or nothing to buy
}

}  // namespace game::bot
