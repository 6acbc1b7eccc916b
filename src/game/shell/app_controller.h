#pragma once
// AppController: the application's root component, held by every screen. It starts the
// game and, after each run, returns it to the warm-up of the level the player has reached
// (Quit); it turns a run's outcome into saved progress (player level, best score, coins);
// it is the facade through which screens read, bank and spend coins; and it creates the
// meta controllers on first use.
//
// Start-up: when first active it applies the settings and quits to the warm-up of the
// saved player level. Every end of run comes back through Quit: the same level index
// after a loss, the next after a win. Development builds read the debug keys each frame:
// R restarts, Q quits to the warm-up, U advances the player level.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/content/asset_ref.h"
#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "game/meta/house_building_controller.h"
#include "game/meta/pickup_level_rewards.h"
#include "game/meta/player_skin_def.h"
#include "game/meta/skin_controllers.h"
#include "game/save/saved_data_controller.h"
#include "game/save/saved_data_tu.h"
#include "game/shell/meta_def.h"
#include "toolkit/any_random.h"
#include "toolkit/seeded_random.h"

namespace engine {
class Transform;
}

namespace game {

class AppSkins;
class CoreController;

class AppController final : public engine::Component {
 public:
  // An event with the transform a gain animation starts from.
  class TransformEvent : public engine::Event<engine::Transform*> {};

  engine::Ref<CoreController> coreGame;
  engine::Ref<SavedDataController> savedDataController;
  engine::AssetRef<MetaDef> metaDef;
  engine::Ref<engine::Transform> houseCont;

  engine::Event<> onGameExited;         // at the beginning of every quit to warm-up
  engine::Event<> onCurrenciesChanged;  // after every change of the coins made here
  engine::Event<> onChestRoomKeyCountChanged;
  TransformEvent OnGainedChestRoomKey;
  engine::Event<> onLevelChanged;  // the player level changed outside a run
  engine::Event<> onLevelCleared;  // a won run has been recorded
  engine::Event<> onBestScoreChanged;

  // The random draw of a skin: a draw of a rarity began; a drawn skin was paid and granted.
  engine::Event<PlayerSkinRarity> onDrawGacha;
  engine::Event<engine::AssetRef<PlayerSkinDef>> onGachaUnlockSkin;

  // A pending restart, served by the next frame.
  bool needRestart = false;
  toolkit::SeededRandom random = toolkit::SeededRandom::FromClock();

  AppController();  // out of line: the skins are only declared here
  AppController(const AppController& other);
  ~AppController() override;

  void Go();
  // Back to the warm-up of the current player level (see the file comment).
  void Quit();
  void Restart();
  // Runs `action` once the run controller reports ready, checking at once and then at the
  // end of each frame, at most 500 times; then gives up silently.
  engine::RoutineHandle StartWaitForReadyThen(std::function<void()> action);

  // Levels won so far = the 0-based index of the next level.
  [[nodiscard]] std::int64_t GetPlayerLevel();
  // The 0-based index of the level "play" starts: the player level, or the development
  // level (PrepareLevelAtNextQuit) the next quit prepares or the last one prepared.
  [[nodiscard]] std::int64_t LevelToPlay();
  [[nodiscard]] std::int64_t GetBestScore();
  [[nodiscard]] std::int64_t GetCurrencies();
  // Adds coins, saves at once, raises onCurrenciesChanged (also for 0).
  void WinCurrencies(int count);
  // Banks coins won by the current run as WinCurrencies does, then has the run announce
  // them from the runner, so that the coin counter flies them. The victory screen's
  // multiplied collect. The plain coins of the win just recorded are already banked: only
  // the rest is added (the whole count is announced).
  void BankRunCoins(int count);
  // BankRunCoins of the run's score: the plain collect.
  void BankRunScore();
  [[nodiscard]] bool CanPayCost(const SavedDataTU& cost);
  // Pays from the inventory and raises onCurrenciesChanged; does not save (the caller
  // saves once it has recorded what was bought).
  bool TryPayCost(const SavedDataTU& cost);

  // Skins (game/meta/app_skins, skin_gacha): the controllers are created on first use with
  // this controller as owner; the draw's operations are SkinGacha's, drawing from `random`
  // unless SetGachaRandom gave it another generator (which must outlive the draws).
  PlayerSkinController& GetPlayerSkinController();
  PickupsSkinsController& GetPickupsSkinsController();
  [[nodiscard]] std::int32_t GetGachaCost(PlayerSkinRarity rarity);
  [[nodiscard]] bool CanDrawGacha(PlayerSkinRarity rarity);
  [[nodiscard]] std::vector<engine::AssetRef<PlayerSkinDef>> GetGachaPool(PlayerSkinRarity rarity);
  engine::AssetRef<PlayerSkinDef> DrawGacha(PlayerSkinRarity rarity);
  void ConfirmGacha(const engine::AssetRef<PlayerSkinDef>& gachaResult);
  void SetGachaRandom(toolkit::AnyRandom generator);

  // The level rewards over pickup skins (app_controller_level_rewards.cpp), created on
  // first use; the return to the menu grants the ones passed without being collected.
  PickupLevelRewardsController& GetPickupLevelRewardsController();

  // Chest-room keys (app_controller_chest_room.cpp): each change is saved at once and
  // raises onChestRoomKeyCountChanged.
  [[nodiscard]] int GetChestRoomKeyCount();
  // Adds keys without bound; the gained keys fly from `uiPosition`.
  void GainChestRoomKey(int count, engine::Transform* uiPosition);
  // Spends `cost` keys; a cost of 0 or less succeeds and changes nothing, a cost above the
  // count fails and changes nothing.
  bool PayChestRoomKey(int cost);
  // The runner picked up the level's key: one more key, picked on this level.
  void OnChestRoomKeyCountWasPicked();

  // The house: its controller (created with this controller), and the camera's house view
  // while the house screen is open (only with "House_Building" on).
  HouseBuildingController& GetHouseBuildingController();
  void ShowHouse();
  void HideHouse();

  // Clears the preference store (the A/B cohort included: `keepCohort` is not honoured
  // and a note says so), the saved record's file and the feature cache; then either ends
  // the application (`exit`) or starts again from a fresh record.
  void ResetData(bool keepCohort, bool exit);
  void DebugNextLevel();
  void DebugRich();
  void DebugPoor();
  // The debug screen's cohort entries: forces `cohort` ("" for none) for the rest of this
  // launch as `--cohort` does (nothing is saved) and forgets every cached feature answer.
  void SetPlayerCohort(const std::string& cohort);
  // Development (--level N): the next quit prepares `levelIdx` instead of the player
  // level, once; later quits follow the saved progress again.
  void PrepareLevelAtNextQuit(std::int64_t levelIdx) { levelAtNextQuit_ = levelIdx; }

  static void DescribeOperations(engine::OperationsBuilder<AppController>& ops);
  void Reflect(engine::Visitor& v) override;

 protected:
  void OnCreated() override;
  void OnFirstActive() override;
  void OnUpdate() override;

 private:
  game::SavedData& Data();
  void Save();
  void OnGameStarted();
  void OnGameOver();
  void OnGameEnded();
  void RegisterBestScore();
  engine::Routine WaitForReady(std::function<void()> action);
  AppSkins& Skins();

  std::unique_ptr<AppSkins> skins_;
  std::unique_ptr<PickupLevelRewardsController> pickupLevelRewards_;
  std::unique_ptr<HouseBuildingController> houseBuildingController_;
  engine::Connections connections_;
  std::optional<std::int64_t> levelAtNextQuit_;
  // The level the last quit prepared in its place, until the next quit.
  std::optional<std::int64_t> developmentLevel_;
  // The plain coins of the last win, saved with it and not yet announced by a collect.
  std::int64_t runCoinsBanked_ = 0;
};

}  // namespace game
