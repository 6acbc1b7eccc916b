#include "game/runner/score_controller.h"

namespace game {

void ScoreController::UpdateScore(std::int64_t score, engine::Transform* from, ScoreType type) {
  if (score == score_)
    return;
  const std::int64_t difference = score - score_;
  score_ = score;
  onScore.Raise(static_cast<int>(difference), from, type);
}

void ScoreController::IncScore(std::int64_t inc, engine::Transform* from, ScoreType type) {
  score_ += inc;
  onScore.Raise(static_cast<int>(inc), from, type);
}

void ScoreController::SetMultCurrency(int mult) {
  multCurrency_ = mult;
  score_ *= mult;
}

void ScoreController::Reflect(engine::Visitor& v) {
  v("onScore", onScore);
}

}  // namespace game
