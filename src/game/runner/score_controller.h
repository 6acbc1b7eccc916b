#pragma once
// ScoreController: the run's score. It follows the wealth values the runner reports, is
// multiplied once at the finish, and is read by the end screens and the best score. Each
// change is announced with the new total, so listeners never read the score back.

#include <cstdint>

#include "engine/core/event.h"
#include "game/shell/core_behaviour.h"

namespace game {

class ScoreController final : public CoreBehaviour {
 public:
  // The new total, then the change that led to it.
  engine::Event<std::int64_t, std::int64_t> onScore;

  [[nodiscard]] std::int64_t Score() const { return score_; }
  [[nodiscard]] int multCurrency() const { return multCurrency_; }

  void Setup() { Reset(); }
  // A new attempt: no score and no finish multiplier yet (what a lost run reports).
  void Reset() {
    score_ = 0;
    multCurrency_ = 0;
  }
  void InitScore(std::int64_t score) { score_ = score; }
  // Sets the score; raises onScore when it changed.
  void UpdateScore(std::int64_t score);
  // Adds to the score; raises onScore even for 0.
  void IncScore(std::int64_t inc);
  // Multiplies the score (the finish gate's multiplier) without raising onScore: the end
  // screens read the multiplied total when they show.
  void SetMultCurrency(int mult);

  void Reflect(engine::Visitor& v) override;

 private:
  std::int64_t score_ = 0;
  int multCurrency_ = 0;
};

}  // namespace game
