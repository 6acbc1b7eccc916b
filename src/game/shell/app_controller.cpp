/*
 * Connects the run controller, the saved record and the meta controllers. OnCreated subscribes to
 * the run's events; OnFirstActive makes the first Quit, which applies the skins and warms up a
 * level, and Go then starts the run. When the run ends, OnGameEnded or OnGameOver writes its
 * outcome into the inventory reached through Data, and Save stores it before listeners are told.
 * runCoinsBanked_ carries the coins of a win over to the later collect, and the two optional
 * levels let a development level stand in for the saved one.
 */
#include "game/shell/app_controller.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "engine/content/operations.h"
#include "engine/engine.h"
#include "engine/input/input_state.h"
#include "engine/platform/preferences.h"
#include "engine/scene/scene_object.h"
#include "game/meta/app_skins.h"
#include "game/meta/chest_room_controller.h"
#include "game/meta/house_building_controller.h"
#include "game/runner/cam_controller.h"
#include "game/runner/score_controller.h"
#include "game/shell/app_settings.h"
#include "game/shell/core_controller.h"
#include "services/ab_features.h"
#include "services/ab_features_controller.h"
#include "toolkit/toolkit_ab_cohort_provider.h"

namespace game {

namespace {
// Upper limit on the checks made by WaitForReady, one per frame: at the 60 frames per second
// requested in OnCreated, about 8.3 seconds.
constexpr int kReadyChecks = 500;
}

// Copies the scene references and the listed events only. The skins and house controllers are
// built around a reference to their owner, so a copy starts without them and creates its own;
// subscriptions, pending levels and banked coins start empty too.
AppController::AppController(const AppController& other)
    : engine::Component(other),
      coreGame(other.coreGame),
      savedDataController(other.savedDataController),
      metaDef(other.metaDef),
      houseCont(other.houseCont),
      onGameExited(other.onGameExited),
      onCurrenciesChanged(other.onCurrenciesChanged),
      onChestRoomKeyCountChanged(other.onChestRoomKeyCountChanged),
      OnGainedChestRoomKey(other.OnGainedChestRoomKey),
      onLevelChanged(other.onLevelChanged),
      onLevelCleared(other.onLevelCleared),
      onBestScoreChanged(other.onBestScoreChanged) {}

AppController::AppController() = default;
AppController::~AppController() = default;

// Precondition: savedDataController is set. Neither Data nor Save checks it, so code that can run
// without a record, such as Quit, tests the reference first.
game::SavedData& AppController::Data() {
  return savedDataController->SavedData();
}

void AppController::Save() {
  savedDataController->SaveData();
}

void AppController::OnCreated() {
  engine().time().SetTargetFrameRate(60);
  // Moved objects reach the physics world at its next step: the engine never syncs
  // transforms in between, so there is nothing to switch off here.
  if (CoreController* core = coreGame.Get()) {
    connections_ += core->onGameStarted.Add(this, [this] { OnGameStarted(); });
    connections_ += core->onGameOver.Add(this, [this] { OnGameOver(); });
    connections_ += core->onGameWon.Add(this, [this] { OnGameEnded(); });
    // The chest room: keys picked on the track, and the room's rules get their tuning.
    connections_ +=
        core->OnPickedChestRoomKey.Add(this, [this] { OnChestRoomKeyCountWasPicked(); });
    // The chest room is initialised even without a metaDef; it then receives an empty definition
    // reference.
    if (ChestRoomController* chestRoom = core->chestRoomController.Get())
      chestRoom->Init(this, metaDef ? metaDef->chestRoomDef : engine::AssetRef<ChestRoomDef>{});
  } else {
    engine().log().Error("AppController needs its coreGame (the CoreController)", this);
  }
  if (!savedDataController)
    engine().log().Error("AppController needs its savedDataController", this);
  // Called for its side effect: the house controller exists from here on instead of from its first
  // use.
  GetHouseBuildingController();
}

void AppController::OnFirstActive() {
  if (AppSettings* settings = AppSettings::Instance(engine()))
    settings->Apply();
  Quit();
}

void AppController::OnUpdate() {
#if defined(FS_DEVELOPMENT)
  if (engine().input().KeyPressed(engine::Key::R))
    needRestart = true;
#endif
  // The R key is read above this test, so it restarts in the same frame. The flag is cleared
  // before Restart, so a request made by a listener during the restart survives until the next
  // update.
  if (needRestart) {
    needRestart = false;
    Restart();
  }
#if defined(FS_DEVELOPMENT)
  if (engine().input().KeyPressed(engine::Key::Q))
    Quit();
  if (engine().input().KeyPressed(engine::Key::U))
    DebugNextLevel();
#endif
}

void AppController::Go() {
  if (coreGame)
    coreGame->Go();
}

void AppController::Quit() {
  // Raised before the reference check, so listeners hear of the exit even when no level can be
  // warmed up.
  onGameExited.Raise();
  if (!coreGame || !savedDataController)
    return;
  PlayerSkinController& skins = GetPlayerSkinController();
  // The default skin has to be chosen before ApplyCurrent, or the run would be prepared with the
  // skin selected earlier although the feature is off.
  if (!ABFeaturesController::IsActive(engine(), ABFeatures::Shop_Player_Skins))
    skins.SetDefault();
  skins.ApplyCurrent();
  GetPickupsSkinsController().ApplyCurrent();
  GetPickupLevelRewardsController().UnlockAllPreviouslyMissed();
  // The level is read before the exchange empties the pending value. With a saved level of 7 and
  // 20 prepared, this quit warms up 20 and remembers it in developmentLevel_; the next quit finds
  // nothing pending, warms up 7 and clears developmentLevel_.
  const std::int64_t level = levelAtNextQuit_.value_or(GetPlayerLevel());
  developmentLevel_ = std::exchange(levelAtNextQuit_, std::nullopt);
  coreGame->Warmup(level);
  GetHouseBuildingController().Init(houseCont.Get());
}

void AppController::Restart() {
  Quit();
  if (coreGame)
    coreGame->Go();
}

engine::RoutineHandle AppController::StartWaitForReadyThen(std::function<void()> action) {
  return StartRoutine(WaitForReady(std::move(action)));
}

// The action is taken by value so that the coroutine owns it across its suspensions; the caller's
// function may be gone by the time it runs.
engine::Routine AppController::WaitForReady(std::function<void()> action) {
  for (int i = 0; i < kReadyChecks; ++i) {
    // Checked before the wait, so a controller that is already ready costs no extra frame. An
    // empty action just ends the routine.
    if (coreGame && coreGame->IsReadyToPlay()) {
      if (action)
        action();
      co_return;
    }
    co_await engine::EndOfFrame();
  }
}

std::int64_t AppController::GetPlayerLevel() {
  return Data().inventory.GetCount(SavedDataTUType::LEVEL_IDX());
}

std::int64_t AppController::LevelToPlay() {
  // A pending level wins over the last one prepared, and that one over the saved level. value_or
  // evaluates its argument in any case, so the saved record is needed even when a development
  // level is returned.
  return levelAtNextQuit_.value_or(developmentLevel_.value_or(GetPlayerLevel()));
}

std::int64_t AppController::GetBestScore() {
  return Data().inventory.GetCount(SavedDataTUType::BEST_SCORE_DEFAULT());
}

std::int64_t AppController::GetCurrencies() {
  return Data().inventory.GetCount(SavedDataTUType::CURRENCY());
}

void AppController::WinCurrencies(int count) {
  Data().inventory.AddReward(SavedDataTUType::CURRENCY(), count);
  Save();
  onCurrenciesChanged.Raise();
}

void AppController::BankRunCoins(int count) {
  // The plain coins of a win are already in the saved record (see OnGameEnded): only what
  // the collect adds to them is new. The flying coins still show the whole gain.
  const std::int64_t banked = std::exchange(runCoinsBanked_, 0);
  // A win of 120 coins has already banked 120: a tripled collect of 360 adds 240 here and
  // announces 360, while the plain collect adds 0. The exchange above empties the banked amount,
  // so it is deducted once only, and the lower bound of 0 keeps a count below it from taking coins
  // away.
  WinCurrencies(static_cast<int>(std::max<std::int64_t>(0, count - banked)));
  if (coreGame)
    coreGame->AnnounceCurrenciesWon(count);
}

void AppController::BankRunScore() {
  const std::int64_t score =
      coreGame && coreGame->scoreController ? coreGame->scoreController->Score() : 0;
  BankRunCoins(static_cast<int>(score));
}

bool AppController::CanPayCost(const SavedDataTU& cost) {
  return Data().inventory.HasCost(cost);
}

bool AppController::TryPayCost(const SavedDataTU& cost) {
  if (!Data().inventory.PayCost(cost))
    return false;
  // Reached only when the payment went through; a refused one changes no balance that listeners
  // would have to show.
  onCurrenciesChanged.Raise();
  return true;
}

AppSkins& AppController::Skins() {
  // Built on first use because AppSkins needs this controller as its owner; the skin and gacha
  // methods below all go through this one instance.
  if (!skins_)
    skins_ = std::make_unique<AppSkins>(*this);
  return *skins_;
}

PlayerSkinController& AppController::GetPlayerSkinController() {
  return Skins().Player();
}

PickupsSkinsController& AppController::GetPickupsSkinsController() {
  return Skins().Pickups();
}

std::int32_t AppController::GetGachaCost(PlayerSkinRarity rarity) {
  return Skins().Gacha().GetGachaCost(rarity);
}

bool AppController::CanDrawGacha(PlayerSkinRarity rarity) {
  return Skins().Gacha().CanDrawGacha(rarity);
}

std::vector<engine::AssetRef<PlayerSkinDef>> AppController::GetGachaPool(PlayerSkinRarity rarity) {
  return Skins().Gacha().GetGachaPool(rarity);
}

engine::AssetRef<PlayerSkinDef> AppController::DrawGacha(PlayerSkinRarity rarity) {
  return Skins().Gacha().DrawGacha(rarity);
}

void AppController::ConfirmGacha(const engine::AssetRef<PlayerSkinDef>& gachaResult) {
  Skins().Gacha().ConfirmGacha(gachaResult);
}

void AppController::SetGachaRandom(toolkit::AnyRandom generator) {
  Skins().Gacha().SetRandom(std::move(generator));
}

void AppController::OnGameStarted() {
  if (savedDataController)
    GetHouseBuildingController().OnGameStart();
}

// ---- The house ----------------------------------------------------------------------

HouseBuildingController& AppController::GetHouseBuildingController() {
  if (!houseBuildingController_)
    houseBuildingController_ = std::make_unique<HouseBuildingController>(*this);
  return *houseBuildingController_;
}

void AppController::ShowHouse() {
  if (!HouseBuildingController::IsFeatureActive(engine()))
    return;
  HouseBuildingController& house = GetHouseBuildingController();
  house.SetOffersShown(true);
  if (coreGame && coreGame->cam)
    coreGame->cam->EnterHouseMode(&house);
}

// Unlike ShowHouse this does not ask for the feature, so an open house can be closed whatever the
// feature's current answer.
void AppController::HideHouse() {
  GetHouseBuildingController().SetOffersShown(false);
  if (coreGame && coreGame->cam)
    coreGame->cam->ExitHouse();
}

void AppController::OnGameEnded() {
  Data().inventory.AddReward(SavedDataTUType::LEVEL_IDX(), 1);
  // The level's plain coins are saved with the win, so that a game closed on the victory
  // screen keeps them; the counter shows them when the victory's collect announces them.
  const std::int64_t score =
      coreGame && coreGame->scoreController ? coreGame->scoreController->Score() : 0;
  // Kept within 0 and the largest int, because the collect that later deducts this amount works
  // with int counts; a negative score banks nothing.
  runCoinsBanked_ = std::clamp<std::int64_t>(score, 0, std::numeric_limits<int>::max());
  Data().inventory.AddReward(SavedDataTUType::CURRENCY(), runCoinsBanked_);
  RegisterBestScore();
  // RegisterBestScore saves only when there is a new best, so this call is what stores the level
  // and coins of any other win. It comes before onLevelCleared so that listeners find the win
  // recorded.
  Save();
  onLevelCleared.Raise();
}

void AppController::OnGameOver() {
  // A lost run can still set the best score, but it adds no coins and no level here.
  RegisterBestScore();
}

void AppController::RegisterBestScore() {
  const std::int64_t score =
      coreGame && coreGame->scoreController ? coreGame->scoreController->Score() : 0;
  // A tie is not a new best: with 300 stored, a score of 300 returns without saving or raising the
  // event, and 301 replaces it.
  if (GetBestScore() >= score)
    return;
  Data().inventory.SetCount(SavedDataTUType::BEST_SCORE_DEFAULT(), score);
  Save();
  onBestScoreChanged.Raise();
}

void AppController::ResetData(bool keepCohort, bool exit) {
  if (keepCohort) {
    engine().log().Info(
        "ResetData: keepCohort is not honoured; the whole preference store is cleared, A/B "
        "cohort included",
        this);
  }
  if (engine::Preferences* prefs = engine().platform().preferences)
    prefs->DeleteAll();
  if (savedDataController)
    savedDataController->ClearData();
  // Cached feature answers must go before the Quit below, which asks whether player skins are
  // active.
  if (ABFeaturesController* features = ABFeaturesController::Instance(engine()))
    features->ClearCache();
  // When the application is closing, no fresh record is set up and no listener is told; the stored
  // data has already been cleared above.
  if (exit) {
    engine().RequestQuit();
    return;
  }
  if (savedDataController)
    savedDataController->ResetData();
  // Screens may still show the old balance and level, so they are told once the record has been
  // reset and before Quit warms up its level.
  onCurrenciesChanged.Raise();
  onLevelChanged.Raise();
  if (AppSettings* settings = AppSettings::Instance(engine()))
    settings->Apply();
  Quit();
}

void AppController::DebugNextLevel() {
  Data().inventory.AddReward(SavedDataTUType::LEVEL_IDX(), 1);
  Save();
  onLevelChanged.Raise();
  // If a development level is pending, this quit warms up that one and the advanced player level
  // follows at the next quit.
  Quit();
}

void AppController::DebugRich() {
  Data().inventory.AddReward(SavedDataTUType::CURRENCY(), 100000);
  Save();
  onCurrenciesChanged.Raise();
}

void AppController::DebugPoor() {
  Data().inventory.SetCount(SavedDataTUType::CURRENCY(), 0);
  Save();
  onCurrenciesChanged.Raise();
}

void AppController::SetPlayerCohort(const std::string& cohort) {
  ABFeaturesController* features = ABFeaturesController::Instance(engine());
  if (features == nullptr)
    return;
  // Only the toolkit's own provider can be forced. The cast gives null for another kind of
  // provider and also for an empty reference, and both end in the warning.
  auto* local = dynamic_cast<toolkit::ToolkitABCohortProvider*>(features->cohortProvider.Get());
  if (local == nullptr) {
    engine().log().Warning("SetPlayerCohort: the scene's cohort source cannot be forced", this);
    return;
  }
  local->ForceCohort(cohort);
  // Cleared after the cohort is forced, so that answers cached under the previous cohort are not
  // reused.
  features->ClearCache();
}

void AppController::DescribeOperations(engine::OperationsBuilder<AppController>& ops) {
  ops.Add("Go", &AppController::Go);
  ops.Add("Quit", &AppController::Quit);
  ops.Add("Restart", &AppController::Restart);
  ops.Add("WinCurrencies", &AppController::WinCurrencies);
  ops.Add("DebugNextLevel", &AppController::DebugNextLevel);
  ops.Add("DebugRich", &AppController::DebugRich);
  ops.Add("DebugPoor", &AppController::DebugPoor);
  ops.Add("SetPlayerCohort", &AppController::SetPlayerCohort);
}

void AppController::Reflect(engine::Visitor& v) {
  v("coreGame", coreGame);
  v("savedDataController", savedDataController);
  v("metaDef", metaDef);
  v("houseCont", houseCont);
  v("onGameExited", onGameExited);
  v("onCurrenciesChanged", onCurrenciesChanged);
  v("onChestRoomKeyCountChanged", onChestRoomKeyCountChanged);
  // The cast presents the nested TransformEvent to the visitor as its base event type.
  v("OnGainedChestRoomKey", static_cast<engine::Event<engine::Transform*>&>(OnGainedChestRoomKey));
  v("onLevelChanged", onLevelChanged);
  v("onLevelCleared", onLevelCleared);
  v("onBestScoreChanged", onBestScoreChanged);
}

}  // namespace game
