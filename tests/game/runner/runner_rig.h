#pragma once
// A small runner world for the runner tests: the run tuning of RunWorld with the shipped
// tiers and speeds, the physics and animation systems, a switchable A/B feature list, a
// runner built in code with every component of its template (an animator declaring every
// parameter the runner drives; the carpet, turn and checkpoint handlers too), and helpers
// that lay out walls, ground and zones.

#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "engine/animation/animation_system.h"
#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/physics_scene/collider.h"
#include "engine/physics_scene/physics_system.h"
#include "engine/physics_scene/rigidbody.h"
#include "engine/render_scene/graphics_components.h"
#include "game/level/rich_level_object.h"
#include "game/runner/ai_handler.h"
#include "game/runner/checkpoints_handler.h"
#include "game/runner/continue_pick_up_handler.h"
#include "game/runner/move_player.h"
#include "game/runner/player.h"
#include "game/runner/player_gauge.h"
#include "game/runner/rich_manage_player.h"
#include "game/runner/swerve_x_input_handler.h"
#include "game/runner/swerve_x_smooth_mover.h"
#include "game/runner/threshold_rich_handler.h"
#include "game/runner/turn_zone.h"
#include "game/runner/visual_player_rich_poor.h"
#include "game/runner/win_handler.h"
#include "services/ab_features_controller.h"
#include "support/run_world.h"
#include "toolkit/ab_features_def.h"

namespace game::testing {

// The parts of a runner built by RunnerRig::BuildRunner.
struct Runner {
  engine::SceneObject* root = nullptr;
  Player* player = nullptr;
  MovePlayer* mover = nullptr;
  RichManagePlayer* rich = nullptr;
  WinHandler* win = nullptr;
  ContinuePickUpHandler* carpets = nullptr;
  TurnZoneHandler* turns = nullptr;
  CheckpointsHandler* checkpoints = nullptr;
  AIHandler* rivals = nullptr;
  engine::SceneObject* toMove = nullptr;
  SwerveXInputHandler* swerve = nullptr;
  SwerveXSmoothMover* smooth = nullptr;
  engine::SceneObject* visualRotation = nullptr;
  engine::SceneObject* hand = nullptr;
  engine::SceneObject* umbrella = nullptr;
  engine::Animator* anim = nullptr;
  VisualPlayerRichPoor* looks = nullptr;
  PlayerGauge* gauge = nullptr;

  [[nodiscard]] float x() const { return toMove->transform().localPosition().x; }
  [[nodiscard]] float y() const { return toMove->transform().localPosition().y; }
  [[nodiscard]] glm::vec3 position() const { return root->transform().position(); }
  // The lean of the model, in degrees in (-180, 180].
  [[nodiscard]] float lean() const;
};

struct RunnerRig {
  static constexpr std::string_view kTiers[] = {"BROKE", "POOR", "MIDDLE CLASS", "RICH",
                                                "MILLIONAIRE"};

  RunnerRig();
  ~RunnerRig();

  // Switches an A/B feature (the answer cache is cleared).
  void SetFeature(const std::string& key, bool on);
  // A solid box on `layer` ("Wall", "Ground", ...), or a trigger.
  engine::SceneObject* Box(const std::string& name, const std::string& layer,
                           const glm::vec3& center, const glm::vec3& size, bool trigger = false);
  // A straight track along +z from z0 to z1: ground at height `y`, and side walls whose
  // inner faces are at ±halfWidth.
  void Track(float z0, float z1, float halfWidth = 3.5f, float y = 0);
  // A runner at the origin below the tuning provider, created (and set up) at once.
  Runner BuildRunner();
  void Frames(int n);
  // Frames until `done` holds (at most `limit`); returns whether it did.
  template <class F>
  bool FramesUntil(F done, int limit) {
    for (int i = 0; i < limit; ++i) {
      if (done())
        return true;
      Frames(1);
    }
    return done();
  }

  RunWorld w;
  engine::PhysicsSystem physics{w.engine};
  engine::AnimationSystem animation{w.engine};
  RecordEntry<engine::AnimatorController> controller{"runner/animator"};
  RecordEntry<toolkit::ABFeaturesDef> featureList{"tuning/features"};
  ABFeaturesController* ab = nullptr;
  engine::SceneObject* run = nullptr;
};

}  // namespace game::testing
