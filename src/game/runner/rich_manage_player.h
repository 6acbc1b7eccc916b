#pragma once
// RichManagePlayer: the runner's wealth, an integer from 0 to PlayerDef.maxValueRich. It
// reports score values, applies the game-over-at-zero rule and the protection after a
// revive. The looks, the gauge, pickups and continuous zones plug into it.

#include <cstdint>

#include "engine/event.h"
#include "engine/ref.h"
#include "game/shell/core_behaviour.h"

namespace game {

class Player;

class RichManagePlayer final : public CoreBehaviour {
 public:
  engine::Event<> onLose;
  engine::Event<float> onChangeMoney;
  engine::Event<std::int64_t> onUpdateScore;

  // The displayed wealth.
  [[nodiscard]] int richPoor() const { return richPoor_; }
  [[nodiscard]] int curScore() const { return richPoor_; }
  [[nodiscard]] int targetRichPoor() const { return targetRichPoor_; }
  [[nodiscard]] bool nextGameOver() const { return nextGameOver_; }

  // Called by the Player at creation: the wealth starts at richValueStart.
  void Setup(Player* p);
  void Go() {}
  // Losses are ignored for reviveProtectionDuration; the wealth restarts at richValueStart.
  void Revive();
  // Sets the wealth and its target (at once when `force`).
  void SetRichPoorValue(int value, bool force);
  // Sets the shown wealth and applies the game-over rule: at 0 or less with gameOverAt0 the
  // run is lost, or with ifGameoverWaitOneMoreErrorAt0 the danger is armed first (unless
  // "Die_At_0" is active) and the next update that still finds 0 loses.
  void ForceRichPoorValue(int value, bool init);
  // True while the game clock is before the end of the revive protection.
  [[nodiscard]] bool Protected() const;

  void Reflect(engine::Visitor& v) override;

 private:
  engine::Ref<Player> player_;
  float protectedUntil_ = -1;
  int richPoor_ = 0;
  int targetRichPoor_ = 0;
  int tmpTargetRichPoor_ = 0;
  bool nextGameOver_ = false;
};

}  // namespace game
