#pragma once
// HouseBuildingController: the house's rules, owned by the application controller for the
// application's life. Each return to the menu rebuilds the house from MetaDef.house below
// the menu scene's house container (Init); the rooms' levels live in the saved record
// (SavedData.houseData) and are saved at every upgrade. It answers the rooms' touches (buy
// an unbought room, for coins or a "room_upgrade_<id>_level_<L>" video; select a bought
// one), keeps their offers in step with the coins, and tells the main menu when to show
// the house button, when to open the house by itself and when to remind the player of it.
// The camera follows it in house mode (ICamHouseView). Everything hangs on the A/B feature
// "House_Building"; the onboarding (auto-open and reminder) also on "House_Onboarding".
//
// Video rewards are given to the room they were offered for by its id, looked up when the
// video ends: the house may have been rebuilt meanwhile, and a reward never reaches a
// destroyed room.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/event.h"
#include "engine/scene/ref.h"
#include "game/runner/cam_controller.h"
#include "game/save/saved_data.h"
#include "game/save/saved_data_tu.h"

namespace engine {
class Engine;
class Transform;
}  // namespace engine

namespace game {

class AppController;
class House;
class Room;
struct HouseBuildingDef;
struct RoomLevel;

class HouseBuildingController final : public ICamHouseView {
 public:
  // Ticks of the UTC clock per second (the saved times count 100-ns ticks).
  static constexpr std::int64_t kTicksPerSecond = 10'000'000;

  explicit HouseBuildingController(AppController& app);
  HouseBuildingController(const HouseBuildingController&) = delete;
  HouseBuildingController& operator=(const HouseBuildingController&) = delete;
  ~HouseBuildingController();

  AppController& app;
  engine::Event<> onRoomUpgraded;

  [[nodiscard]] static bool IsFeatureActive(engine::Engine& engine);
  [[nodiscard]] static bool IsOnboardingActive(engine::Engine& engine);

  // Destroys the house built before (if any) and, with the feature on, builds it again
  // below `parent`, at the saved levels, with nothing selected.
  void Init(engine::Transform* parent);
  [[nodiscard]] House* CurrentHouse() const;
  [[nodiscard]] Room* CurrentRoom() const;

  // Every room at its saved level, then the offers.
  void UpdateHouse();
  // The offers of every room for the current coins (nothing without a house).
  void UpdateRoomsPrices();
  // Back to the overview.
  void QuitRoom();
  // Shows or hides the overview's offers; the application controller does it as the
  // camera enters and leaves house mode.
  void SetOffersShown(bool shown);

  // The room's saved record, appended (at level 0, saved at once) when there is none.
  HouseRoomData& GetRoomData(const std::string& roomId);
  [[nodiscard]] int SavedLevel(const Room& room);
  // The steps in use: levels_ABTest while "Balancing_House_Building" is on, else levels.
  [[nodiscard]] const std::vector<RoomLevel>& ActiveLevels(const Room& room) const;
  [[nodiscard]] SavedDataTU GetUpgradeRoomCost(const Room& room);
  [[nodiscard]] bool HasUpgrade(const Room& room);
  [[nodiscard]] bool CanPayUpgrade(const Room& room);
  [[nodiscard]] bool CanUpgradeRoom(const Room& room);
  [[nodiscard]] bool HasRoomToUpgrade();

  // Pays the next step and raises the room; false (nothing paid) at the last level or
  // without the coins.
  bool TryUpgradeRoom(Room& room);
  // The next step for free (the end of a paid one, a video's reward); false at the last
  // level.
  bool ForceUpgradeRoom(Room& room);
  // The free step of the room with `roomId` in the house as it is now; false when the
  // house has no such room.
  bool ForceUpgradeRoomById(const std::string& roomId);
  // A touch on a room: a bought one is selected; an unbought one is bought with coins, or
  // offered for a video when the coins are short.
  void OnSelectRoom(Room& room);
  // Selects `room` (null: the overview) and shows or hides the others.
  void SelectRoom(Room* room);

  // The placement of the video that buys the room's next step at its saved level.
  [[nodiscard]] std::string RoomUpgradePlacement(const Room& room);

  [[nodiscard]] bool ShouldShowButton();
  [[nodiscard]] bool ShouldAutoOpenHouse();
  // The house opened by itself: it will not again.
  void MarkAutoOpened();
  [[nodiscard]] bool ShouldShowHousePopup();
  void HouseSeen();
  void HousePopupShown();
  void OnGameStart();

  // ICamHouseView
  engine::Event<>& onRoomChanged() override { return onRoomChanged_; }
  [[nodiscard]] bool HasCurrentRoom() const override { return CurrentRoom() != nullptr; }
  [[nodiscard]] std::optional<glm::vec3> CamTarget() const override;

 private:
  [[nodiscard]] engine::Engine& engine() const;
  [[nodiscard]] const HouseBuildingDef* Def() const;
  [[nodiscard]] HouseBuildingData& Data() const;
  void Save() const;
  [[nodiscard]] std::int64_t PlayerLevel() const;
  // Seconds since the house was last opened; 0 for a time never set, unreadable or to come.
  [[nodiscard]] double SecondsSinceLastOpen() const;

  engine::Event<> onRoomChanged_;
  engine::Ref<House> house_;
  engine::Ref<Room> currentRoom_;
  engine::Connections roomConnections_;
  engine::ScopedConnection coinConnection_;
};

}  // namespace game
