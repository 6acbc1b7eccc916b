/*
 * Gives the runner its yaw through a turn section, and lets a single section be tried out by
 * forcing it as the level and requesting a restart. The yaw is computed afresh from the position
 * on each call; the only state changed is the mover's, through EndTurn.
 */
#include "game/level/section.h"

#include "engine/content/operations.h"
#include "engine/core/math.h"
#include "engine/engine.h"
#include "engine/scene/scene_object.h"
#include "game/runner/move_player.h"
#include "game/shell/app_controller.h"
#include "game/shell/core_controller.h"

namespace game {

void Section::Setup(const game::CoreDef& /*def*/) {}

float Section::GetYRotationTurnSection(const glm::vec3& pos, float curYRot, MovePlayer& moveP) {
  engine::Transform* end = endLevel.Get();
  if (end == nullptr)
    return curYRot;  // a section without an exit has nothing to turn toward
  const glm::vec3 start = transform().position();
  const glm::vec3 exit = end->position();
  const float endYaw = engine::math::WrapAngle180(end->eulerAngles().y);
  const float from = moveP.verti ? start.z : start.x;
  const float to = moveP.verti ? exit.z : exit.x;
  const float at = moveP.verti ? pos.z : pos.x;
  float progress = 0;
  // Equal start and exit coordinates would divide by zero; progress then stays 0 and the starting
  // yaw is returned.
  if (from != to) {
    const float t = (at - from) / (to - from);
    if (!moveP.verti && t > 1) {
      moveP.EndTurn();
      return endYaw;
    }
    progress = t < 0 ? 0 : (t > 1 ? 1 : t);
  }
  if (progress >= 0.99f) {
    moveP.EndTurn();
    return endYaw;
  }
  // Plain interpolation: from x 10 to 30, a runner at x 15 has progress 0.25, so a turn from 0 to
  // 90 degrees gives 22.5.
  return curYRot + progress * (endYaw - curYRot);
}

void Section::Test() {
  TestSection(this);
}

void Section::TestSection(Section* b) {
  if (b == nullptr)
    return;
  AppController* app = b->engine().FindObjectOfType<AppController>();
  if (app == nullptr || !app->coreGame)
    return;
  // The forced list must be set before the restart is requested, and it replaces any earlier one.
  app->coreGame->debugForcedLevel = {engine::Ref<Section>(b)};
  app->needRestart = true;
}

void Section::DescribeOperations(engine::OperationsBuilder<Section>& ops) {
  ops.Add("Test", &Section::Test);
}

void Section::Reflect(engine::Visitor& v) {
  v("difficulty", difficulty);
  v("endLevel", endLevel);
  v("differentPath", differentPath);
  v("V_1_1", V_1_1);
  v("V_1_6", V_1_6);
  v("sectionCountNormalSection", sectionCountNormalSection, engine::Range{1, 500});
  v("containIngameAds", containIngameAds);
}

}  // namespace game
