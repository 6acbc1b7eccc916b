#pragma once
// A level for the steering bot's tests, built in code over a RunWorld: a full runner
// template (every handler of the shipped character), plain sections whose rows put a bad
// item on the centre line and good items on either side, and a finish stretch of gates
// (POOR x2, MIDDLE CLASS x3, RICH x5, then the millionaire zone x10), optionally behind a
// threshold zone. A runner that never steers takes every bad item; one that steers well
// takes every good one. Optionally each drawn section ends with a rival runner: a
// pickpocket over a good item on the way to the next row, or a photographer off that way,
// which only a bot that weighs rivals steers away from or into.

#include <string>

#include "engine/animation/animation_system.h"
#include "engine/physics_scene/physics_system.h"
#include "support/run_scene.h"

namespace game::testing {

struct BotLevel {
  static constexpr int kSections = 3;
  static constexpr int kRowsPerSection = 4;
  static constexpr int kGood = 4;
  static constexpr int kBad = -6;
  enum class Rival { None, Pickpocket, Photographer };
  // Both kinds act from this wealth on: the first section's good items reach it.
  static constexpr int kRivalFrom = 30;
  static constexpr int kSteal = -15;
  static constexpr int kPay = 10;

  // `threshold` > 0 puts a threshold zone asking that much at the entry of the finish.
  explicit BotLevel(int threshold = 0, Rival rival = Rival::None);
  // The rivals of the current level that have been touched.
  [[nodiscard]] int RivalsTouched() const;
  ~BotLevel();
  // Frames until `done` holds, at most `limit`; whether it did.
  template <class F>
  bool RunUntil(F done, int limit) {
    for (int i = 0; i < limit; ++i) {
      if (done())
        return true;
      w.engine.RunFrame();
    }
    return done();
  }

  RunWorld w;
  engine::PhysicsSystem physics{w.engine};
  engine::AnimationSystem animation{w.engine};
  std::unique_ptr<RunScene> scene;

 private:
  engine::SceneObject* Box(engine::SceneObject* parent, const std::string& name,
                           const std::string& layer, glm::vec3 center, glm::vec3 size,
                           bool trigger);
  Section* PlainSection(const std::string& name, Rival rival);
  Section* FinalSection(int threshold);
  engine::SceneObject* Item(engine::SceneObject* parent, const std::string& name, glm::vec3 at,
                            int value, bool finish);
  engine::SceneObject* RunnerTemplate();
};

}  // namespace game::testing
