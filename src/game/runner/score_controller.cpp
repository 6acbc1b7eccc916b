/*
 * Keeps the run's total; replacing it or adding to it raises onScore, multiplying it does not.
 */
#include "game/runner/score_controller.h"

namespace game {

void ScoreController::UpdateScore(std::int64_t score) {
  if (score == score_)
    return;
  // Taken before score_ is overwritten: going from 50 to 30 raises (30, -20).
  const std::int64_t change = score - score_;
  score_ = score;
  onScore.Raise(score_, change);
}

void ScoreController::IncScore(std::int64_t inc) {
  score_ += inc;
  onScore.Raise(score_, inc);
}

void ScoreController::SetMultCurrency(int mult) {
  multCurrency_ = mult;
  score_ *= mult;
}

void ScoreController::Reflect(engine::Visitor& v) {
  v("onScore", onScore);
}

}  // namespace game
