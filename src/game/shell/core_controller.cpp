/*
 * Drives a level attempt through a state machine whose start actions do much of the work: the
 * methods that change state record what the next one needs, then set it, and the Enter methods
 * follow. Entering the warm-up clears the last attempt and starts a routine that generates the
 * templates, instantiates the sections over several frames and creates the character last. The
 * character's events lead back into Win, GameOver and the score. The seed, the generator and the
 * template list outlive a warm-up, so that a level can be replayed or its sections excluded from
 * the next.
 */
#include "game/shell/core_controller.h"

#include <stdexcept>

#include <glm/geometric.hpp>

#include "engine/engine.h"
#include "engine/scene/scene_object.h"
#include "game/ambiance/ambiance_controller.h"
#include "game/level/level_generator.h"
#include "game/runner/cam_controller.h"
#include "game/runner/move_player.h"
#include "game/runner/player.h"
#include "game/runner/rich_manage_player.h"
#include "game/runner/score_controller.h"
#include "game/runner/swerve_x_input_handler.h"
#include "game/shell/progression_def.h"
#include "services/ab_features.h"
#include "services/ab_features_controller.h"
#include "toolkit/pools_manager.h"

namespace game {

void CoreController::OnCreated() {
  gameStateMachine_.emplace(engine().time());
  GS_WARMUP.startAction = [this] { EnterWarmup(); };
  GS_STARTED.startAction = [this] { EnterGame(); };
  // The character is looked up at each call, so one rebuilt in mid-attempt gets the touches
  // without any rewiring. The other states set no such function, and GetCurrentInputsListener then
  // answers null.
  GS_STARTED.getInputsListenerFunc = [this]() -> IInputsListener* {
    Player* player = currentPlayer_.Get();
    if (player == nullptr || !player->movePlayer)
      return nullptr;
    return player->movePlayer->swerveInput.Get();
  };
  GS_WON.startAction = [this] { EnterWon(); };
  GS_GAME_OVER.startAction = [this] { EnterGameOver(); };
  if (def)
    currenciesController.Setup(def->currencies);
  // The level index starts at 0, so a first Warmup(0) counts as a replay and may draw no seed of
  // its own; it then uses this one.
  currentSeed_ = random_.Next();
}

void CoreController::OnUpdate() {
  if (gameStateMachine_)
    gameStateMachine_->Update();
  if (CurrentState() == &GS_STARTED)
    UpdateSectionIndex();
}

// The last section's exit is not tested, so the result stays below the section count, and an empty
// list gives 0. With three sections and a runner past the first exit but short of the second, i =
// 0 sets the index to 1 and i = 1 breaks, giving 1. A runner exactly on the exit plane has a dot
// product of 0 and counts as past it.
int CoreController::SectionIndexAt(const std::vector<engine::Ref<Section>>& sections,
                                   const glm::vec3& position) {
  // The track only ever runs along +z and +x (the turns alternate right and left), so a
  // section whose exit is behind the runner stays behind it: the count is monotonic.
  int index = 0;
  for (std::size_t i = 0; i + 1 < sections.size(); ++i) {
    const Section* section = sections[i].Get();
    const engine::Transform* exit = section != nullptr ? section->endLevel.Get() : nullptr;
    // A section without an exit ends the count, since nothing can show that the runner has left
    // it.
    if (exit == nullptr || glm::dot(position - exit->position(), exit->forward()) < 0.0f)
      break;
    index = static_cast<int>(i) + 1;
  }
  return index;
}

void CoreController::UpdateSectionIndex() {
  const Player* player = currentPlayer_.Get();
  if (player == nullptr)
    return;
  const int index = SectionIndexAt(currentSections_, player->transform().position());
  if (index == currentSectionIndex_)
    return;
  // Stored before the event, so a listener that asks CurrentSectionIndex gets the new value.
  currentSectionIndex_ = index;
  onSectionChanged.Raise(index);
}

const ProgressionDef& CoreController::Progression() const {
  const ProgressionDef* progression = def ? def->GetProgression() : nullptr;
  if (progression == nullptr)
    throw std::logic_error("CoreController needs a def with a progression");
  return *progression;
}

GameStateType* CoreController::CurrentState() const {
  return gameStateMachine_ ? gameStateMachine_->CurrentState() : nullptr;
}

void CoreController::SetState(GameStateType& state) {
  if (gameStateMachine_)
    gameStateMachine_->SetState(&state);
}

void CoreController::Warmup(std::int64_t levelIdx) {
  const ProgressionDef& progression = Progression();
  // The comparison needs the old index, so currentLevelIdx_ is updated further down. The template
  // list still belongs to the previous level here, because GenerateLevel replaces it only later,
  // in the routine. A replay leaves the exclusions alone: with the same seed but other exclusions,
  // the generator could build another level.
  if (levelIdx != currentLevelIdx_) {
    if (progression.removePreviousSectionsForNextGame && !currentLevelPrefabs_.empty()) {
      previousSectionsToRemove_ = currentLevelPrefabs_;
    } else {
      previousSectionsToRemove_.reset();
    }
  }
  if (levelIdx != currentLevelIdx_ || !progression.replaySameLevelsAfterGameOver)
    currentSeed_ = random_.Next();
  // Restarting the generator from the stored seed makes a replay draw the same numbers again. It
  // must follow the draw above, which takes the new seed from the old generator.
  random_ = toolkit::SeededRandom(currentSeed_);
  currentLevelIdx_ = levelIdx;
  SetState(GS_WARMUP);
}

bool CoreController::IsReadyToPlay() const {
  const Player* player = currentPlayer_.Get();
  return player != nullptr && player->IsReady();
}

void CoreController::Go() {
  // Only a prepared level starts: a second start (a double tap on "play") would restart
  // the run and report it twice.
  if (CurrentState() != &GS_WARMUP || !IsReadyToPlay())
    return;
  currentPlayer_->Go();
  onGameStarted.Raise();
  SetState(GS_STARTED);
}

void CoreController::Revive() {
  if (reviveDone_ || CurrentState() != &GS_GAME_OVER || !currentPlayer_) {
    engine().log().Warning(
        "Revive refused: a revive is granted once per attempt, after a game over", this);
    return;
  }
  reviveDone_ = true;
  // Set before the state changes, because EnterGame reads it to skip the camera's Go and then
  // clears it. reviveDone_ lasts longer, until the next warm-up.
  isRevive_ = true;
  currentPlayer_->Revive();
  if (cam)
    cam->Revive();
  SetState(GS_STARTED);
  onRevive.Raise();
}

engine::Transform* CoreController::MoverTransform() const {
  Player* player = currentPlayer_.Get();
  if (player == nullptr)
    return nullptr;
  // Prefers the object that is moved sideways, then the mover itself, then the character's root,
  // so that coins start from where the character is seen.
  if (MovePlayer* mover = player->movePlayer.Get())
    return mover->toMove ? &mover->toMove->transform() : &mover->transform();
  return &player->transform();
}

void CoreController::AnnounceCurrenciesWon(int count) {
  currenciesController.WinCurrency(count, MoverTransform());
}

void CoreController::ChangeRichValueStartRV() {
  Player* player = currentPlayer_.Get();
  if (player == nullptr || !player->richManagePlayer || !def)
    return;
  player->richManagePlayer->SetRichPoorValue(def->player.richValueStartABTestStartRich, true);
}

void CoreController::SetPlayerSkin(const engine::AssetRef<PlayerSkinDef>& skin) {
  playerSkinDef_ = skin;
  Player* old = currentPlayer_.Get();
  if (old == nullptr)
    return;
  // Every return to the menu applies the worn skin again: the same template keeps the
  // character there is.
  const Player* wanted = skin ? skin->prefab.Get() : nullptr;
  if (wanted != nullptr && wanted == playerTemplate_.Get())
    return;
  // The shop mode and the placement must be read before the old character is destroyed.
  // CreatePlayer puts the new one at the origin, so both are given back to it afterwards.
  const bool shopMode = old->ShopMode();
  const PlayerPlacement placement = PlacementOf(*old);
  // Its pooled effects go back to their pools rather than down with it.
  toolkit::PoolsManager::ReleaseAllPooledChildren(&old->transform());
  engine().Destroy(&old->object());
  currentPlayer_ = CreatePlayer();
  if (currentPlayer_) {
    Place(*currentPlayer_, placement);
    if (shopMode)
      currentPlayer_->ShopSkinMode();
  }
}

CoreController::PlayerPlacement CoreController::PlacementOf(const Player& player) {
  PlayerPlacement placement{player.transform().position(), player.transform().rotation(),
                            glm::vec3(0.0f)};
  // The sideways offset is a local position on a separate object, so the root's position alone
  // would lose it. It stays zero for a character without a mover or without an object to move.
  if (const MovePlayer* mover = player.movePlayer.Get(); mover != nullptr && mover->toMove)
    placement.lateral = mover->toMove->transform().localPosition();
  return placement;
}

void CoreController::Place(Player& player, const PlayerPlacement& placement) {
  player.transform().SetPositionAndRotation(placement.position, placement.rotation);
  if (MovePlayer* mover = player.movePlayer.Get(); mover != nullptr && mover->toMove)
    mover->toMove->transform().SetLocalPosition(placement.lateral);
}

IInputsListener* CoreController::GetCurrentInputsListener() const {
  GameStateType* state = CurrentState();
  if (state == nullptr || !state->getInputsListenerFunc)
    return nullptr;
  return state->getInputsListenerFunc();
}

bool CoreController::IsBonusLevel(std::int64_t levelIdx, const ProgressionDef& progression,
                                  IFeatureQuery* features) {
  if (!IsActive(features, ABFeatures::Bonus_Level))
    return false;
  // The start is counted from 1 and levelIdx from 0. With a start of 5 and a period of 3, s is 4
  // and the bonus indices are 4, 7, 10 and so on: for 7, (7 - 4) % 3 is 0.
  const std::int64_t s = progression.bonusLevelStart - 1;
  const std::int64_t p = progression.bonusEveryXLevels;
  // Must precede the modulo, which also gives 0 for some negative differences: with s = 4 and p =
  // 3, index 1 would pass as a bonus level.
  if (levelIdx < s)
    return false;
  // A period of 0 means a single bonus level, and testing it first avoids a division by zero.
  return p == 0 ? levelIdx == s : (levelIdx - s) % p == 0;
}

bool CoreController::IsBonusLevel(std::int64_t levelIdx) const {
  return IsBonusLevel(levelIdx, Progression(), ABFeaturesController::Instance(engine()));
}

SectionList CoreController::InsertTurns(const SectionList& templates,
                                        const ProgressionDef& progression) {
  SectionList out;
  out.reserve(templates.size() * 3);
  // Signed, so that n - 3 goes negative for a short list rather than wrapping to a huge bound.
  const std::int64_t n = static_cast<std::int64_t>(templates.size());
  bool right = true;  // the first turn of a level is a right turn, then they alternate
  int counter = 0;
  for (std::int64_t i = 0; i < n; ++i) {
    out.push_back(templates[static_cast<std::size_t>(i)]);
    // With 7 templates and turnEachSection 2, the counter reaches 2 at i = 2, which adds a right
    // turn, and again at i = 4, which adds a left one; i = 5 is past n - 3, so the last two
    // templates stay together. Each turn brings a safe zone, so 11 entries come out. Fewer than 4
    // templates get no turn.
    if (progression.useTurn && i >= 1 && i <= n - 3 && counter >= progression.turnEachSection) {
      out.push_back(right ? progression.GroundRight : progression.GroundLeft);
      out.push_back(progression.SafeZone);
      right = !right;
      counter = 0;
    }
    ++counter;
  }
  return out;
}

void CoreController::EnterWarmup() {
  reviveDone_ = false;
  if (scoreController)
    scoreController->Reset();
  currenciesController.Reset();
  currentSections_.clear();
  // With no character IsReadyToPlay is false, so Go does nothing until the routine has created the
  // new one.
  currentPlayer_ = nullptr;
  allSpawnKey_.clear();
  keySpot_ = nullptr;
  keyConnections_.Clear();
  playerConnections_.Clear();
  if (engine::Transform* container = dynamicCont_.Get()) {
    // Pooled objects go back to their pools before the sections and the character that hold them
    // are released below.
    toolkit::PoolsManager::ReleaseAllPooledChildren(container);
    // A copy of the list, because releasing a child may change the container's own.
    const std::vector<engine::Transform*> children = container->children();
    for (engine::Transform* child : children)
      toolkit::PoolsManager::ReleaseObject(child->object());
  }
  // The level's theme, re-applied at every warm-up so that a replayed level gets it too.
  if (auto* ambiance = Ambiance::AmbianceController::Instance(engine()))
    ambiance->SetLevelIdx(currentLevelIdx_, false, true, IsBonusLevel(currentLevelIdx_));
  // A warm-up still in progress is stopped, or two routines would both add sections to the same
  // container and list.
  if (!warmupRoutine_.empty())
    StopRoutine(warmupRoutine_);
  warmupRoutine_ = StartRoutine(WarmupRoutine());
}

engine::Routine CoreController::WarmupRoutine() {
  co_await engine::EndOfFrame();
  GenerateLevel();
  co_await CreateSections();
  currentPlayer_ = CreatePlayer();
  Player* player = currentPlayer_.Get();
  // Without a character the routine ends here and onWarmup is not raised, so its listeners can
  // count on a character.
  if (player == nullptr)
    co_return;
  if (scoreController && player->richManagePlayer)
    scoreController->InitScore(player->richManagePlayer->curScore());
  if (cam)
    cam->Warmup();
  onWarmup.Raise();
}

void CoreController::GenerateLevel() {
  // Progression throws when def is missing, so def can be dereferenced below.
  const ProgressionDef& progression = Progression();
  ABFeaturesController* features = ABFeaturesController::Instance(engine());
  const bool bonus = IsBonusLevel(currentLevelIdx_, progression, features);
  // A reference, not a copy, so debugForcedLevel may be cleared only after the generator has run.
  // A bonus level uses its own forced list instead.
  const SectionList& forced = bonus ? progression.levelBonus.forcedSections : debugForcedLevel;
  const SectionList generated = LevelGenerator::GenerateLevel(
      *def, currentLevelIdx_, random_, &forced,
      previousSectionsToRemove_ ? &*previousSectionsToRemove_ : nullptr, bonus,
      LevelGenerator::Context{features, &engine().log()});
  debugForcedLevel.clear();
  currentSectionIndex_ = 0;
  currentLevelPrefabs_ = InsertTurns(generated, progression);
}

engine::Routine CoreController::CreateSections() {
  engine::Transform* container = dynamicCont_.Get();
  // The list may change under a later warm-up; this routine is stopped before that.
  const SectionList prefabs = currentLevelPrefabs_;
  for (const engine::Ref<Section>& prefab : prefabs) {
    // A skipped entry leaves no gap: the next section joins the last one that was created.
    if (!prefab) {
      engine().log().Error("A section of the level names no template; it is left out", this);
      continue;
    }
    engine::SceneObject* copy = engine().Instantiate(prefab->object(), container);
    Section* section = copy->GetComponent<Section>();
    if (!currentSections_.empty()) {
      if (Section* previous = currentSections_.back().Get()) {
        if (engine::Transform* exit = previous->endLevel.Get()) {
          // Each section takes the position and rotation of the previous exit, so a turn redirects
          // all that follows it. The first section has no predecessor and isn't moved here.
          copy->transform().SetPositionAndRotation(exit->position(), exit->rotation());
        } else {
          engine().log().Warning("Section " + previous->object().name() +
                                     " has no endLevel; the next section starts where it does",
                                 previous);
          copy->transform().SetPositionAndRotation(previous->transform().position(),
                                                   previous->transform().rotation());
        }
      }
    }
    currentSections_.emplace_back(section);
    co_await engine::EndOfFrame();
    GatherKeySpots(*copy);
  }
  co_await engine::EndOfFrame();
  // Runs after the loop, so that the key spots of all the level's sections have been gathered by
  // then.
  PlaceKey();
}

Player* CoreController::CreatePlayer() {
  const PlayerSkinDef* skin = playerSkinDef_.Get();
  if (skin == nullptr || !skin->prefab) {
    engine().log().Error("No player skin to build the character from: apply a skin first", this);
    return nullptr;
  }
  engine::SceneObject* copy = engine().Instantiate(skin->prefab->object(), dynamicCont_.Get());
  copy->transform().SetPosition(glm::vec3(0.0f));
  // Remembered so that SetPlayerSkin can tell whether a skin needs another template or the
  // character can stay.
  playerTemplate_ = skin->prefab;
  Player* player = copy->GetComponent<Player>();
  // Drops the connections to an earlier character first, so that only the current one can end the
  // run or change the score.
  playerConnections_.Clear();
  playerConnections_ += player->onWin.Add(this, [this](int mult) { Win(mult); });
  playerConnections_ += player->onLose.Add(this, [this] { GameOver(); });
  if (player->richManagePlayer) {
    playerConnections_ += player->richManagePlayer->onUpdateScore.Add(
        this, [this](std::int64_t score) { OnUpdateScore(score); });
  }
  if (cam)
    cam->SetTarget(player);
  return player;
}

void CoreController::OnUpdateScore(std::int64_t score) {
  if (scoreController)
    scoreController->UpdateScore(score);
}

void CoreController::EnterGame() {
  engine().log().Info("Enter Game", this);
  if (!isRevive_ && cam)
    cam->Go();
  isRevive_ = false;
}

void CoreController::Win(int multCurrency) {
  // Only a run under way is won: a character rebuilt at the finish (a skin worn from the
  // chest room) meets the win zone again, and the level must not be won twice.
  if (CurrentState() != &GS_STARTED)
    return;
  // The level's coins are added and the multiplier is set before the state changes, so both are in
  // place when onGameWon is raised.
  if (scoreController) {
    if (def)
      scoreController->IncScore(def->currencies.LevelCoins(CurrentLevelIdx()));
    scoreController->SetMultCurrency(multCurrency);
  }
  if (cam) {
    // Either the feature or the character's own best win is enough for the camera's best finish.
    const bool best = ABFeaturesController::IsActive(engine(), ABFeatures::Final_Momentum) ||
                      (currentPlayer_ && currentPlayer_->BestWin());
    cam->Win(best);
  }
  SetState(GS_WON);
}

void CoreController::EnterWon() {
  engine().log().Info("VICTORY", this);
  onGameWon.Raise();
}

void CoreController::GameOver() {
  // The camera reacts before the state changes, and so before listeners of onGameOver run.
  if (cam)
    cam->GameOver();
  SetState(GS_GAME_OVER);
}

void CoreController::EnterGameOver() {
  engine().log().Info("GAME OVER", this);
  onGameOver.Raise();
}

void CoreController::Reflect(engine::Visitor& v) {
  v("def", def);
  v("cam", cam);
  v("scoreController", scoreController);
  v("pickupSkinProvider", pickupSkinProvider);
  v("dynamicCont", dynamicCont_);
  v("onWarmup", onWarmup);
  v("onGameStarted", onGameStarted);
  v("onGameWon", onGameWon);
  v("onGameOver", onGameOver);
  v("onRevive", onRevive);
  v("OnPickedChestRoomKey", OnPickedChestRoomKey);
  v("chestRoomController", chestRoomController);
}

}  // namespace game
