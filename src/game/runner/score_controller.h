#pragma once
// ScoreController: the run's score. It follows the wealth values the runner reports, is
// multiplied once at the finish, and is read by the end screens and the best score.

#include <cstdint>

#include "engine/core/event.h"
#include "game/shell/core_behaviour.h"

namespace engine {
class Transform;
}

namespace game {

enum class ScoreType : std::int32_t { DEFAULT_SCORE = 0 };

class ScoreController final : public CoreBehaviour {
 public:
  // The difference, where it came from, and its kind.
  engine::Event<int, engine::Transform*, ScoreType> onScore;

  [[nodiscard]] std::int64_t Score() const { return score_; }
  [[nodiscard]] int multCurrency() const { return multCurrency_; }

  void Setup() { Reset(); }
  void Reset() { score_ = 0; }
  void InitScore(std::int64_t score) { score_ = score; }
  // Sets the score; raises onScore with the difference when it changed.
  void UpdateScore(std::int64_t score, engine::Transform* from, ScoreType type);
  void IncScore(std::int64_t inc, engine::Transform* from, ScoreType type);
  // Multiplies the score (the finish gate's multiplier).
  void SetMultCurrency(int mult);

  void Reflect(engine::Visitor& v) override;

 private:
  std::int64_t score_ = 0;
  int multCurrency_ = 0;
};

}  // namespace game
