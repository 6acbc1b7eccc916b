/*
 * Builds the house from the tuning's prefab, raises its rooms and decides when the menu shows it.
 * The saved record is the source of the levels and the rooms only display it: an upgrade changes
 * the record, saves it, then passes the levels to the rooms through UpdateHouse. Touches arrive as
 * room events connected in Init and lead to a selection, a payment or a video; the last two end in
 * ForceUpgradeRoom. Init must have built a house before there are rooms to act on; without one,
 * the calls that walk the rooms do nothing.
 */
#include "game/meta/house_building_controller.h"

#include <algorithm>
#include <limits>

#include "engine/engine.h"
#include "engine/scene/scene_object.h"
#include "game/meta/house.h"
#include "game/meta/house_building_def.h"
#include "game/meta/room.h"
#include "game/shell/app_controller.h"
#include "services/ab_features.h"
#include "services/ab_features_controller.h"
#include "services/publishing_service.h"

namespace game {

HouseBuildingController::HouseBuildingController(AppController& owner) : app(owner) {
  // The offers follow the coins wherever they change.
  coinConnection_ = app.onCurrenciesChanged.Add(&app, [this] { UpdateRoomsPrices(); });
}

HouseBuildingController::~HouseBuildingController() = default;

engine::Engine& HouseBuildingController::engine() const {
  return app.engine();
}

bool HouseBuildingController::IsFeatureActive(engine::Engine& engine) {
  return ABFeaturesController::IsActive(engine, ABFeatures::House_Building);
}

bool HouseBuildingController::IsOnboardingActive(engine::Engine& engine) {
  return ABFeaturesController::IsActive(engine, ABFeatures::House_Onboarding);
}

const HouseBuildingDef* HouseBuildingController::Def() const {
  return app.metaDef ? &app.metaDef->house : nullptr;
}

HouseBuildingData& HouseBuildingController::Data() const {
  return app.savedDataController->SavedData().houseData;
}

void HouseBuildingController::Save() const {
  app.savedDataController->SaveData();
}

std::int64_t HouseBuildingController::PlayerLevel() const {
  return app.GetPlayerLevel();
}

House* HouseBuildingController::CurrentHouse() const {
  return house_.Get();
}

Room* HouseBuildingController::CurrentRoom() const {
  return currentRoom_.Get();
}

void HouseBuildingController::Init(engine::Transform* parent) {
  // The old rooms' connections go first, so none of their events can reach this controller while
  // the old house is destroyed.
  roomConnections_.Clear();
  currentRoom_ = nullptr;
  if (House* old = house_.Get())
    engine().DestroyNow(&old->object());
  house_ = nullptr;
  // Tested after the destruction, so that a house built earlier also goes away once the feature is
  // off.
  if (!IsFeatureActive(engine()))
    return;
  const HouseBuildingDef* def = Def();
  const House* prefab = def != nullptr ? def->housePrefab.Get() : nullptr;
  if (prefab == nullptr) {
    engine().log().Warning("The house feature is on but MetaDef.house has no housePrefab", &app);
    return;
  }
  engine::SceneObject* built = engine().Instantiate(prefab->object(), parent);
  house_ = built->GetComponent<House>();
  if (!house_)
    return;
  for (Room* room : house_->Rooms()) {
    // The handlers hold a Ref instead of the bare pointer, so a room destroyed in the meantime
    // reads as null and is skipped.
    engine::Ref<Room> ref(room);
    roomConnections_ += room->onTryUpgrade.Add(room, [this, ref] {
      if (Room* r = ref.Get())
        TryUpgradeRoom(*r);
    });
    roomConnections_ += room->onForceUpgrade.Add(room, [this, ref] {
      if (Room* r = ref.Get())
        ForceUpgradeRoom(*r);
    });
    roomConnections_ += room->onSelect.Add(room, [this, ref] {
      if (Room* r = ref.Get())
        OnSelectRoom(*r);
    });
  }
  SetOffersShown(false);
  UpdateHouse();
  // currentRoom_ is null already, but the call is still needed: it raises onRoomChanged_ and makes
  // the rooms visible.
  SelectRoom(nullptr);
  // A negative count has not been set yet and is filled from the tuning. A count of 0 is kept,
  // because it means the reminder is due.
  if (Data().remainingGamesToShowPopup < 0) {
    Data().remainingGamesToShowPopup = def->popupEveryXGames;
    Save();
  }
}

void HouseBuildingController::SetOffersShown(bool shown) {
  if (House* house = house_.Get()) {
    if (engine::SceneObject* offers = house->offers.Get())
      offers->SetActive(shown);
  }
}

// The reference points into the saved vector and may dangle once another room is appended, so use
// it at once and do not store it.
HouseRoomData& HouseBuildingController::GetRoomData(const std::string& roomId) {
  std::vector<HouseRoomData>& rooms = Data().rooms;
  auto found = std::find_if(rooms.begin(), rooms.end(),
                            [&](const HouseRoomData& r) { return r.roomId == roomId; });
  if (found != rooms.end())
    return *found;
  rooms.push_back(HouseRoomData{roomId, 0});
  Save();
  return Data().rooms.back();
}

// Not const for a reason: asking for the level of a room without a record appends one and writes
// the save.
int HouseBuildingController::SavedLevel(const Room& room) {
  return GetRoomData(room.id).currentLevel;
}

const std::vector<RoomLevel>& HouseBuildingController::ActiveLevels(const Room& room) const {
  return ABFeaturesController::IsActive(engine(), ABFeatures::Balancing_House_Building)
             ? room.levels_ABTest
             : room.levels;
}

bool HouseBuildingController::HasUpgrade(const Room& room) {
  const int level = SavedLevel(room);
  // The saved level is also the index of the next step. With three steps, levels 0, 1 and 2 can be
  // raised and level 3 is the last; a negative level has no step either.
  return level >= 0 && static_cast<std::size_t>(level) < ActiveLevels(room).size();
}

SavedDataTU HouseBuildingController::GetUpgradeRoomCost(const Room& room) {
  const std::vector<RoomLevel>& steps = ActiveLevels(room);
  const int level = SavedLevel(room);
  // A room at its last level has no next step; its cost reads as nothing to pay.
  const int cost = level >= 0 && static_cast<std::size_t>(level) < steps.size()
                       ? steps[static_cast<std::size_t>(level)].upgradeCost
                       : 0;
  return SavedDataTU(SavedDataTUType::CURRENCY(), cost);
}

bool HouseBuildingController::CanPayUpgrade(const Room& room) {
  return app.CanPayCost(GetUpgradeRoomCost(room));
}

bool HouseBuildingController::CanUpgradeRoom(const Room& room) {
  // Both tests are needed: at the last level the cost reads as 0, which says nothing about a step
  // being left.
  return HasUpgrade(room) && CanPayUpgrade(room);
}

bool HouseBuildingController::HasRoomToUpgrade() {
  House* house = house_.Get();
  if (house == nullptr)
    return false;
  const std::vector<Room*> rooms = house->Rooms();
  return std::any_of(rooms.begin(), rooms.end(), [this](Room* r) { return CanUpgradeRoom(*r); });
}

bool HouseBuildingController::TryUpgradeRoom(Room& room) {
  // Tested before the payment, so that a room at its last level never goes through one.
  if (!HasUpgrade(room))
    return false;
  if (!app.TryPayCost(GetUpgradeRoomCost(room)))
    return false;
  // The level has not moved since the test above, so the paid step is the one granted. Offers
  // refreshed by the payment itself still show the old level; UpdateHouse, at the end of this
  // call, corrects them.
  return ForceUpgradeRoom(room);
}

bool HouseBuildingController::ForceUpgradeRoom(Room& room) {
  if (!HasUpgrade(room))
    return false;
  // The record is raised and saved before anyone is told, so listeners of onRoomUpgraded and the
  // room's OnUpgrade can already read the new level. SetLevel follows only afterwards, through
  // UpdateHouse.
  GetRoomData(room.id).currentLevel += 1;
  Save();
  onRoomUpgraded.Raise();
  room.OnUpgrade();
  UpdateHouse();
  return true;
}

bool HouseBuildingController::ForceUpgradeRoomById(const std::string& roomId) {
  House* house = house_.Get();
  Room* room = house != nullptr ? house->FindRoom(roomId) : nullptr;
  if (room == nullptr) {
    engine().log().Warning("A house video ended for room '" + roomId +
                               "', which the house no longer has: nothing is granted",
                           &app);
    return false;
  }
  return ForceUpgradeRoom(*room);
}

std::string HouseBuildingController::RoomUpgradePlacement(const Room& room) {
  // The level is the one held now, not the one being bought: a room "kitchen" not yet bought gives
  // "room_upgrade_kitchen_level_0". Build the string before the upgrade, since it changes with the
  // saved level.
  return "room_upgrade_" + room.id + "_level_" + std::to_string(SavedLevel(room));
}

void HouseBuildingController::OnSelectRoom(Room& room) {
  // Above 0 means bought. What goes on from here is at level 0, or at a negative level, which
  // HasUpgrade turns away.
  if (SavedLevel(room) > 0) {
    SelectRoom(&room);
    return;
  }
  if (!HasUpgrade(room))
    return;
  if (CanPayUpgrade(room)) {
    TryUpgradeRoom(room);
    return;
  }
  IPublishingService* publishing = IPublishingService::Find(engine());
  if (publishing == nullptr)
    return;
  // The controller outlives the house but not the application controller: the reward is
  // reached through the latter, and finds its room by id.
  engine::Ref<AppController> owner(&app);
  const std::string roomId = room.id;
  publishing->ShowRewardedVideo(RoomUpgradePlacement(room), [owner, roomId](bool watched) {
    // A video not watched to its reward grants nothing, and neither does one that ends after the
    // application controller is gone.
    if (AppController* a = owner.Get(); watched && a != nullptr)
      a->GetHouseBuildingController().ForceUpgradeRoomById(roomId);
  });
}

void HouseBuildingController::SelectRoom(Room* room) {
  // Set before the event is raised, so that a listener asking for CamTarget gets the new target.
  currentRoom_ = room;
  onRoomChanged_.Raise();
  const float delay = Def() != nullptr ? Def()->hideRoomDelay : 0.0f;
  if (House* house = house_.Get()) {
    for (Room* r : house->Rooms()) {
      // With null, the first test fails for every room and the second one shows them all.
      r->ToggleVisibility(r == room || room == nullptr, delay);
      r->SetCurrentSelection(room);
    }
  }
  UpdateRoomsPrices();
}

void HouseBuildingController::QuitRoom() {
  SelectRoom(nullptr);
}

void HouseBuildingController::UpdateHouse() {
  House* house = house_.Get();
  if (house == nullptr)
    return;
  for (Room* room : house->Rooms())
    room->SetLevel(SavedLevel(*room));
  UpdateRoomsPrices();
}

void HouseBuildingController::UpdateRoomsPrices() {
  House* house = house_.Get();
  if (house == nullptr)
    return;
  IPublishingService* publishing = IPublishingService::Find(engine());
  for (Room* room : house->Rooms()) {
    const int level = SavedLevel(*room);
    const bool unbought = level == 0;
    const bool canBuy = unbought && CanPayUpgrade(*room);
    // Only an unbought room carries a price. A bought one gets price 0 and canBuy false, while
    // hasUpgrade still tells whether a step is left.
    const int price = unbought ? static_cast<int>(GetUpgradeRoomCost(*room).count) : 0;
    const bool hasUpgrade = HasUpgrade(*room);
    room->UpdatePrice(unbought, price, canBuy, hasUpgrade);
    // canBuy is false for a bought room whatever the coins, so a bought room with a step left is
    // reported too. The report is repeated at each refresh of the offers.
    if (!canBuy && hasUpgrade && publishing != nullptr)
      publishing->ReportRewardedButtonShown(RoomUpgradePlacement(*room));
  }
}

bool HouseBuildingController::ShouldShowButton() {
  if (!IsFeatureActive(engine()))
    return false;
  const HouseBuildingDef* def = Def();
  // Without the onboarding the button shows at any level; with it, from minimumLevel on. Missing
  // tuning sets no limit.
  return !IsOnboardingActive(engine()) || def == nullptr || PlayerLevel() >= def->minimumLevel;
}

bool HouseBuildingController::ShouldAutoOpenHouse() {
  const HouseBuildingDef* def = Def();
  if (def == nullptr || !IsFeatureActive(engine()) || !IsOnboardingActive(engine()))
    return false;
  // Reached or passed: a player who got past the level without stopping in the menu (a
  // skipped or replayed level) is still shown the house once.
  const HouseBuildingData& data = Data();
  // lastOpenTime stays at -1 until HouseSeen or HousePopupShown sets it, so a player who found the
  // house alone is not taken there. autoOpened blocks a second opening even if neither was called.
  return PlayerLevel() >= def->minimumLevel && data.lastOpenTime == -1 && !data.autoOpened;
}

void HouseBuildingController::MarkAutoOpened() {
  Data().autoOpened = true;
  Save();
}

double HouseBuildingController::SecondsSinceLastOpen() const {
  const std::int64_t last = Data().lastOpenTime;
  const std::int64_t now = engine().time().UtcNowTicks();
  // A saved time ahead of the clock, as after the clock was set back, counts as no time passed
  // instead of giving a negative result.
  if (last < 0 || last > now)
    return 0;
  // The difference is in ticks: 600,000,000 of them give 60 seconds.
  return static_cast<double>(now - last) / static_cast<double>(kTicksPerSecond);
}

bool HouseBuildingController::ShouldShowHousePopup() {
  const HouseBuildingDef* def = Def();
  if (def == nullptr || !IsFeatureActive(engine()) || !IsOnboardingActive(engine()))
    return false;
  // A house never opened reads as 0 seconds, so a positive popupMinDelay holds the reminder back
  // until the house has been opened once.
  return HasRoomToUpgrade() && SecondsSinceLastOpen() >= def->popupMinDelay &&
         Data().remainingGamesToShowPopup <= 0;
}

void HouseBuildingController::HousePopupShown() {
  // Showing the reminder restarts both waits, the count of games and the delay, whether or not the
  // player then visits the house.
  Data().remainingGamesToShowPopup = Def() != nullptr ? Def()->popupEveryXGames : 0;
  Data().lastOpenTime = engine().time().UtcNowTicks();
  Save();
}

void HouseBuildingController::HouseSeen() {
  Data().lastOpenTime = engine().time().UtcNowTicks();
  Save();
}

void HouseBuildingController::OnGameStart() {
  // Counts down to 0 and stops there: from 3, the third start makes the reminder due. A negative
  // count is left for Init to fill.
  if (Data().remainingGamesToShowPopup > 0) {
    Data().remainingGamesToShowPopup -= 1;
    Save();
  }
}

std::optional<glm::vec3> HouseBuildingController::CamTarget() const {
  House* house = house_.Get();
  if (house == nullptr)
    return std::nullopt;
  // From the most specific target to the least: the selected room's camera point, the room itself,
  // then the house.
  if (Room* room = currentRoom_.Get()) {
    if (engine::Transform* point = room->camPos.Get())
      return point->position();
    return room->transform().position();
  }
  return house->transform().position();
}

}  // namespace game
