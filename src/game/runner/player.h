#pragma once
// Player: the hub on the runner's root object. At creation it sets up the mover and the
// wealth manager and reports ready; it holds the run flags (started, dead, won) and
// raises onWin (with the currency multiplier of the last win zone) and onLose, which the
// run controller listens to. The finish, rivals, slot machines and checkpoints plug in
// through their handlers.

#include "engine/event.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "game/shell/core_behaviour.h"

namespace engine {
class Transform;
}

namespace game {

class MovePlayer;
class RichManagePlayer;

class Player final : public CoreBehaviour {
 public:
  engine::Ref<engine::Transform> visualCont;
  engine::Ref<MovePlayer> movePlayer;
  engine::Ref<RichManagePlayer> richManagePlayer;
  float shopModeChangeRichDelay = 1;  // seconds between two looks in the shop preview

  engine::Event<int> onWin;
  engine::Event<> onLose;

  [[nodiscard]] bool Started() const { return started_; }
  [[nodiscard]] bool isDie() const { return isDie_; }
  [[nodiscard]] bool Win() const { return win_; }
  [[nodiscard]] bool BestWin() const { return bestWin_; }
  [[nodiscard]] bool IsReady() const { return isReady_; }
  [[nodiscard]] bool ShopMode() const { return shopMode_; }

  // Starts the run: the mover runs, the wealth shows.
  void Go();
  // Back from a loss, where the runner lost (checkpoints plug in here).
  void Revive();
  // The runner lost: flags it dead, raises onLose and vibrates (BIG).
  void OnLose();
  // The shop preview: cycles the wealth tiers, showing each for shopModeChangeRichDelay.
  void ShopSkinMode();
  void ExitShopSkinMode();
  // The finish reached its last zone: flags the win (and the best finish) and raises
  // onWin with the zone's multiplier.
  void WinAt(int multCurrency, bool best);

  void Reflect(engine::Visitor& v) override;

 protected:
  void OnCreated() override;

 private:
  engine::Routine CycleLooks();

  engine::Connections connections_;
  bool started_ = false;
  bool isDie_ = false;
  bool win_ = false;
  bool bestWin_ = false;
  bool isReady_ = false;
  bool shopMode_ = false;
};

}  // namespace game
