#pragma once
// CoreController: runs one level attempt from preparation to outcome. Warmup(levelIdx)
// picks the seed, generates the level's section templates, inserts turns, instantiates
// the sections one per frame below `dynamicCont` and creates the character; Go() starts
// the run once the character is ready; the character's win or loss ends it, with at most
// one Revive() per attempt. Everything of an attempt stays until the next warm-up, so the
// end screens still show the scene.
//
// States: GS_WARMUP --Go--> GS_STARTED --win--> GS_WON, --loss--> GS_GAME_OVER --Revive
// (once)--> GS_STARTED. Only GS_STARTED routes touches (to the character's sideways input).

#include <cstdint>
#include <optional>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/content/asset_ref.h"
#include "engine/core/event.h"
#include "engine/scene/ref.h"
#include "engine/scene/routine.h"
#include "game/level/section.h"
#include "game/meta/chest_room_controller.h"
#include "game/meta/pickup_skin_provider.h"
#include "game/meta/player_skin_def.h"
#include "game/runner/cam_controller.h"
#include "game/runner/chest_room_key.h"
#include "game/runner/player.h"
#include "game/runner/score_controller.h"
#include "game/shell/core_behaviour.h"
#include "game/shell/core_currencies_controller.h"
#include "game/shell/game_state_type.h"
#include "toolkit/seeded_random.h"

namespace engine {
class Transform;
}

namespace game {

class IInputsListener;
struct ProgressionDef;

class CoreController final : public CoreBehaviour {
 public:
  engine::AssetRef<game::CoreDef> def;
  engine::Ref<CamController> cam;
  engine::Ref<ScoreController> scoreController;
  engine::Ref<ChestRoomController> chestRoomController;  // optional: no keys without it
  // Above the run's items: hands them the equipped pickup skin's models.
  engine::Ref<PickupSkinProvider> pickupSkinProvider;

  engine::Event<> onWarmup;       // the warm-up is over and the character exists
  engine::Event<> onGameStarted;  // raised by Go, just before GS_STARTED
  engine::Event<> onGameWon;
  engine::Event<> onGameOver;
  engine::Event<> onRevive;
  // The runner entered another section of the level (its index in CurrentSections).
  engine::Event<int> onSectionChanged;
  engine::Event<> OnPickedChestRoomKey;

  // When set, replaces the generated sections at the next level generation, once.
  SectionList debugForcedLevel;
  CoreCurrenciesController currenciesController;

  GameStateType GS_WARMUP;
  GameStateType GS_STARTED;
  GameStateType GS_WON;
  GameStateType GS_GAME_OVER;

  // Prepares level `levelIdx`: the same index prepared again reuses its seed (when the
  // progression replays levels) and its exclusions; another index draws a fresh seed from
  // the previous level's generator. Enters GS_WARMUP, also when it is current.
  void Warmup(std::int64_t levelIdx);
  [[nodiscard]] bool IsReadyToPlay() const;
  // Starts the prepared run once the character is ready; does nothing before, or once
  // the run has started.
  void Go();
  [[nodiscard]] bool CanRevive() const { return !ReviveDone(); }
  // Back into the run after a game over; refused (with a warning) when the attempt's
  // revive is used or the run is not over.
  void Revive();
  // Counts `count` coins as won by this attempt and announces them from the runner (the
  // coin counter flies them). Banking them is AppController::BankRunCoins's, which calls
  // this once the coins are saved.
  void AnnounceCurrenciesWon(int count);
  // The rewarded rich start: the character's wealth becomes richValueStartABTestStartRich.
  void ChangeRichValueStartRV();
  // The character template to use. An existing character is rebuilt with it when the
  // template differs from the one it was built from, in the same place on the track
  // (a skin equipped at the finish or after a loss keeps the camera where it is) and
  // keeping the shop preview; its pooled effects return to their pools first.
  void SetPlayerSkin(const engine::AssetRef<PlayerSkinDef>& skin);
  // The receiver of touches in the current state, or null.
  [[nodiscard]] IInputsListener* GetCurrentInputsListener() const;

  // Bonus levels exist only under "Bonus_Level": with s = bonusLevelStart - 1 and
  // p = bonusEveryXLevels, index s and (p != 0) every p-th index after it.
  static bool IsBonusLevel(std::int64_t levelIdx, const ProgressionDef& progression,
                           IFeatureQuery* features);
  [[nodiscard]] bool IsBonusLevel(std::int64_t levelIdx) const;
  // The templates with a turn (alternately right and left, right first) and a safe zone
  // after the templates at indices T, 2T, ... up to n - 3 (T = turnEachSection, at least
  // 1), when the progression uses turns.
  static SectionList InsertTurns(const SectionList& templates, const ProgressionDef& progression);

  [[nodiscard]] const std::vector<engine::Ref<Section>>& CurrentSections() const {
    return currentSections_;
  }
  // The section the runner is in: the number of sections, from the first, whose exit it
  // has passed (in front of the exit along the exit's forward). Kept up to date while the
  // run goes on; back to 0 for a new level, and it follows the runner back on a revive.
  [[nodiscard]] int CurrentSectionIndex() const { return currentSectionIndex_; }
  // The index for a runner at `position` among `sections` (see CurrentSectionIndex).
  [[nodiscard]] static int SectionIndexAt(const std::vector<engine::Ref<Section>>& sections,
                                          const glm::vec3& position);
  [[nodiscard]] std::int64_t CurrentLevelIdx() const { return currentLevelIdx_; }
  [[nodiscard]] Player* CurrentPlayer() const { return currentPlayer_.Get(); }
  [[nodiscard]] const SectionList& CurrentLevelPrefabs() const { return currentLevelPrefabs_; }
  [[nodiscard]] bool ReviveDone() const { return reviveDone_; }
  [[nodiscard]] std::int32_t currentSeed() const { return currentSeed_; }
  [[nodiscard]] const std::optional<SectionList>& previousSectionsToRemove() const {
    return previousSectionsToRemove_;
  }
  [[nodiscard]] GameStateType* CurrentState() const;
  // The key spots of the level's sections, gathered while they are created (under
  // "CHEST_ROOM" only), and the spot that holds this level's key, if any.
  [[nodiscard]] const std::vector<engine::Ref<ChestRoomKey>>& allSpawnKey() const {
    return allSpawnKey_;
  }
  [[nodiscard]] ChestRoomKey* keySpot() const { return keySpot_.Get(); }
  // The parent of everything instantiated for an attempt (set in content).
  [[nodiscard]] engine::Transform* dynamicCont() const { return dynamicCont_.Get(); }
  void SetDynamicCont(engine::Transform* container) { dynamicCont_ = container; }

  void Reflect(engine::Visitor& v) override;

 protected:
  void OnCreated() override;
  void OnUpdate() override;

 private:
  [[nodiscard]] const ProgressionDef& Progression() const;
  void SetState(GameStateType& state);
  void EnterWarmup();
  void EnterGame();
  void EnterWon();
  void EnterGameOver();
  void Win(int multCurrency);
  void GameOver();
  void OnUpdateScore(std::int64_t score);
  void UpdateSectionIndex();
  engine::Routine WarmupRoutine();
  engine::Routine CreateSections();
  // Chest-room keys (core_controller_keys.cpp).
  void GatherKeySpots(engine::SceneObject& section);
  void PlaceKey();
  void DidPickChestRoomKey();
  void GenerateLevel();
  Player* CreatePlayer();
  // Where a character stands: its root on the track and its sideways offset.
  struct PlayerPlacement {
    glm::vec3 position;
    glm::quat rotation;
    glm::vec3 lateral;
  };
  static PlayerPlacement PlacementOf(const Player& player);
  static void Place(Player& player, const PlayerPlacement& placement);
  [[nodiscard]] engine::Transform* MoverTransform() const;

  engine::Ref<engine::Transform> dynamicCont_;
  std::vector<engine::Ref<Section>> currentSections_;
  int currentSectionIndex_ = 0;
  std::int64_t currentLevelIdx_ = 0;
  engine::Ref<Player> currentPlayer_;
  SectionList currentLevelPrefabs_;
  std::optional<SectionList> previousSectionsToRemove_;
  toolkit::SeededRandom random_ = toolkit::SeededRandom::FromClock();
  std::int32_t currentSeed_ = 0;
  std::optional<toolkit::FiniteStateMachine<GameStateType>> gameStateMachine_;
  engine::AssetRef<PlayerSkinDef> playerSkinDef_;
  engine::Ref<Player> playerTemplate_;  // the template the current character was built from
  bool reviveDone_ = false;
  bool isRevive_ = false;
  engine::RoutineHandle warmupRoutine_;
  engine::Connections playerConnections_;
  std::vector<engine::Ref<ChestRoomKey>> allSpawnKey_;
  engine::Ref<ChestRoomKey> keySpot_;
  engine::Connections keyConnections_;
};

}  // namespace game
