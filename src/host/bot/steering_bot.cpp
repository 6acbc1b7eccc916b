/*
 * Turns the runner's place on the track map into a planned lateral target, holds it back in a
 * queue, adds aim noise and hands the result to the finger as a drag. Steer is meant to run once
 * per frame: the reaction delay and the planning and noise intervals are counted in calls, at 60
 * to the second. EndRun lifts the finger and drops the queued targets.
 */
#include "host/bot/steering_bot.h"

#include <algorithm>
#include <cmath>

#include "engine/core/math.h"
#include "engine/engine.h"
#include "engine/scene/scene_object.h"
#include "game/runner/move_player.h"
#include "game/runner/player.h"
#include "game/runner/rich_manage_player.h"
#include "game/runner/swerve_x_input_handler.h"
#include "game/shell/core_controller.h"

namespace game::bot {

namespace {
constexpr float kMaxDelay = 0.4f;  // seconds of reaction delay at skill 0
constexpr float kMaxNoise = 0.9f;  // units of aim noise at skill 0
constexpr int kNoiseFrames = 15;   // a new aim error four times a second
constexpr int kPlanFrames = 3;     // planning 20 times a second
}  // namespace

SteeringBot::SteeringBot(BotOptions options) : options_(options), random_(options.seed) {
  options_.skill = std::clamp(options_.skill, 0.0f, 1.0f);
}

// Skill 0 gives 0.4 * 60 = 24 frames, skill 0.5 gives 12 and skill 1 none.
int SteeringBot::DelayFrames() const {
  return static_cast<int>(std::lround((1 - options_.skill) * kMaxDelay * 60));
}

float SteeringBot::NoiseSigma() const {
  // A retry aims a little differently each time, as a person would.
  const float retry = retries_ > 0 ? std::min(0.1f * static_cast<float>(retries_), 0.4f) : 0.0f;
  // The larger one counts, not the sum: at skill 1 a third retry aims with 0.3, while at skill 0.5
  // the 0.45 from skill outweighs even the capped 0.4.
  return std::max((1 - options_.skill) * kMaxNoise, retry);
}

float SteeringBot::Gaussian() {
  // Box-Muller on two uniform draws in (0, 1].
  const double u1 = 1.0 - random_.NextDouble();
  const double u2 = random_.NextDouble();
  return static_cast<float>(std::sqrt(-2.0 * std::log(u1)) *
                            std::cos(2.0 * engine::math::kPi * u2));
}

void SteeringBot::Steer(engine::Engine& engine, CoreController& core) {
  Player* player = core.CurrentPlayer();
  MovePlayer* mover = player != nullptr ? player->movePlayer.Get() : nullptr;
  SwerveXInputHandler* swerve = mover != nullptr ? mover->swerveInput.Get() : nullptr;
  RichManagePlayer* rich = player != nullptr ? player->richManagePlayer.Get() : nullptr;
  if (swerve == nullptr || rich == nullptr || !mover->toMove)
    return;
  // Targets queued for the old track mean nothing on the new one; the zeroed counter forces a
  // fresh plan before planned_ is queued below.
  if (map_.Stale(core)) {
    map_.Build(core);
    wishes_.clear();
    planFrames_ = 0;
  }
  const TrackMap::Place place = map_.Locate(player->transform());
  if (map_.length() > 0)
    progress_ = std::clamp(place.distance / map_.length(), 0.0f, 1.0f);
  section_ = place.section;
  if (planFrames_-- <= 0) {
    planFrames_ = kPlanFrames - 1;
    const CoreDef* def = core.def.Get();
    PlanInput in;
    in.distance = place.distance;
    in.x = mover->toMove->transform().localPosition().x;
    in.speed = std::max(mover->curSpeed * mover->speedRatio, 1.0f);
    in.horizon = 1.2f + 1.8f * options_.skill;
    in.wealth = rich->targetRichPoor();
    in.dangerArmed = rich->nextGameOver();
    in.left = swerve->l();
    in.right = swerve->r();
    in.now = engine.time().timeAsDouble();
    in.bold = retries_ > 0;
    if (def != nullptr) {
      in.maxWealth = def->player.maxValueRich;
      in.zoneRate = def->player.speedIncValueOnZone * static_cast<float>(def->player.maxValueRich);
    }
    planned_ = planner_.Plan(map_, place.section, in);
  }
  wishes_.push_back(planned_);
  // The front is the target queued DelayFrames() calls ago; at skill 1 only the one just pushed
  // stays. While the queue fills after a clear, the first target is used without waiting.
  while (static_cast<int>(wishes_.size()) > DelayFrames() + 1)
    wishes_.pop_front();
  if (noiseFrames_-- <= 0) {
    noiseFrames_ = kNoiseFrames - 1;
    noise_ = NoiseSigma() > 0 ? Gaussian() * NoiseSigma() : 0.0f;
  }
  // Clamped last, since the noise can carry a planned target out of the range.
  const float wanted = std::clamp(wishes_.front() + noise_, swerve->l(), swerve->r());
  finger_.Drive(engine.input(), *swerve, wanted);
}

void SteeringBot::EndRun(engine::Engine& engine) {
  finger_.Lift(engine.input());
  wishes_.clear();
  planFrames_ = 0;
}

}  // namespace game::bot
