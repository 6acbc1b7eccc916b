// The following camera never looks at the runner through a gate frame or an arch, and never
// comes close enough to one for it to fill the screen: the bot plays levels of the shipped
// game (thresholds, turns, the finish stretch, wins and losses), and at every frame the
// line from the camera to the runner's chest and head must miss every part of every arch,
// threshold frame and finish-gate arch in the scene, and the camera must stay clear of them
// by more than its near distance. Every framing is walked: the start view on the menu, the
// run, the turns, the finish and its win views, the game over.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/engine.h"
#include "engine/render_scene/graphics_components.h"
#include "engine/scene/scene_object.h"
#include "game/runner/move_player.h"
#include "game/runner/player.h"
#include "game/runner/threshold_rich_zone.h"
#include "game/runner/win_handler.h"
#include "game/runner/win_zone.h"
#include "game/shell/app_controller.h"
#include "game/shell/core_controller.h"
#include "host/bot/autoplay_session.h"
#include "host/replayable_game.h"

namespace {

struct Box {
  glm::vec3 min{0.0f};
  glm::vec3 max{0.0f};
};

// Whether the segment from a to b meets the box (slab test).
bool SegmentMeets(const glm::vec3& a, const glm::vec3& b, const Box& box) {
  float t0 = 0.0f;
  float t1 = 1.0f;
  const glm::vec3 d = b - a;
  for (int i = 0; i < 3; ++i) {
    if (glm::abs(d[i]) < 1e-6f) {
      if (a[i] < box.min[i] || a[i] > box.max[i])
        return false;
      continue;
    }
    float near = (box.min[i] - a[i]) / d[i];
    float far = (box.max[i] - a[i]) / d[i];
    if (near > far)
      std::swap(near, far);
    t0 = std::max(t0, near);
    t1 = std::min(t1, far);
    if (t0 > t1)
      return false;
  }
  return true;
}

float Distance(const glm::vec3& p, const Box& box) {
  return glm::length(glm::clamp(p, box.min, box.max) - p);
}

std::string PathOf(const engine::SceneObject& o) {
  return o.parent() == nullptr ? o.name() : PathOf(*o.parent()) + "/" + o.name();
}

bool EndsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// An arch of a section ("StartArch", "FinishArch"...), the arch or crown of a finish gate,
// or a threshold's frame: the object or one of its three nearest parents is so named.
bool IsFrame(const engine::SceneObject& o) {
  const engine::SceneObject* at = &o;
  for (int depth = 0; at != nullptr && depth < 4; ++depth, at = at->parent()) {
    if (EndsWith(at->name(), "Arch") || at->name() == "Crown")
      return true;
  }
  return false;
}

// The boxes of a mesh's parts in its object's space, built once per mesh.
class PartBoxes {
 public:
  const std::vector<Box>& Of(const engine::MeshRenderer& renderer) {
    const std::string key = renderer.mesh.Key();
    auto found = boxes_.find(key);
    if (found != boxes_.end())
      return found->second;
    std::vector<Box> boxes;
    std::vector<engine::MeshDef> parts;
    if (renderer.mesh.parts.empty()) {
      parts.push_back(renderer.mesh);
    } else {
      for (const engine::MeshPart& part : renderer.mesh.parts) {
        engine::MeshDef one;
        one.parts.push_back(part);
        parts.push_back(one);
      }
    }
    for (const engine::MeshDef& part : parts) {
      const engine::render::MeshData data = part.Build();
      if (data.positions.empty())
        continue;
      Box box{data.positions.front(), data.positions.front()};
      for (const glm::vec3& p : data.positions) {
        box.min = glm::min(box.min, p);
        box.max = glm::max(box.max, p);
      }
      boxes.push_back(box);
    }
    return boxes_.emplace(key, std::move(boxes)).first->second;
  }

 private:
  std::map<std::string, std::vector<Box>> boxes_;
};

Box ToWorld(const Box& local, const glm::mat4& world) {
  Box out{glm::vec3(1e9f), glm::vec3(-1e9f)};
  for (int corner = 0; corner < 8; ++corner) {
    const glm::vec3 p{(corner & 1) != 0 ? local.max.x : local.min.x,
                      (corner & 2) != 0 ? local.max.y : local.min.y,
                      (corner & 4) != 0 ? local.max.z : local.min.z};
    const glm::vec3 w = glm::vec3(world * glm::vec4(p, 1.0f));
    out.min = glm::min(out.min, w);
    out.max = glm::max(out.max, w);
  }
  return out;
}

struct Coverage {
  int frames = 0;
  int nearThreshold = 0;  // frames with a threshold within 15 m of the runner
  int turning = 0;
  int finishing = 0;  // frames in the finish stretch or after the win
  int gameOver = 0;
  int menu = 0;  // the start view, before a run starts
};

TEST(CameraClearance, NoFrameOrArchComesBetweenTheCameraAndTheRunnerAtAnyFraming) {
  // Level 12 on, at the clumsiest skill: thresholds and turns are in these levels, and the
  // bot both wins some and falls to the game over (and its revive) in others.
  constexpr int kLevels = 4;
  constexpr std::int64_t kFirstLevel = 11;
  game::ReplayableGame game(std::string(FS_SOURCE_DIR) + "/content", 3);
  ASSERT_NE(game.host(), nullptr) << (game.errors().empty() ? "" : game.errors().front());
  std::string error;
  ASSERT_TRUE(game.host()->StartScene("main", error)) << error;
  engine::Engine& engine = game.host()->engine();
  auto* core = engine.FindObjectOfType<game::CoreController>();
  auto* app = engine.FindObjectOfType<game::AppController>();
  ASSERT_NE(core, nullptr);
  ASSERT_NE(app, nullptr);
  app->PrepareLevelAtNextQuit(kFirstLevel);  // as --level does

  game::bot::AutoplaySession session(engine, kLevels, game::bot::BotOptions{0.0f, 3});
  PartBoxes parts;
  Coverage seen;
  int failures = 0;
  for (std::int64_t frame = 0; session.BeforeFrame() && frame < 60 * 60 * 3 * kLevels; ++frame) {
    engine.RunFrame();
    const game::Player* runner = core->CurrentPlayer();
    const engine::Camera* camera = engine::Camera::Main(engine);
    if (runner == nullptr || camera == nullptr || runner->movePlayer.Get() == nullptr ||
        runner->movePlayer->toMove.Get() == nullptr)
      continue;
    const engine::Transform& moved = runner->movePlayer->toMove->transform();
    const glm::vec3 feet = moved.position();
    const glm::vec3 up = moved.up();
    const std::array<glm::vec3, 2> targets{feet + up * 1.0f, feet + up * 1.6f};
    const glm::vec3 eye = camera->transform().position();
    const float nearDistance = camera->nearClip + 0.2f;

    ++seen.frames;
    const game::GameStateType* state = core->CurrentState();
    if (state == &core->GS_GAME_OVER)
      ++seen.gameOver;
    if (!runner->Started() && state == &core->GS_WARMUP)
      ++seen.menu;
    if (runner->movePlayer->isTurn)
      ++seen.turning;
    if (runner->Win() || (runner->winHandler.Get() != nullptr && runner->winHandler->isWinning()))
      ++seen.finishing;
    for (const game::ThresholdRichZone* zone : engine.ComponentsOfType<game::ThresholdRichZone>()) {
      if (zone->isActiveAndEnabled() && glm::length(zone->transform().position() - feet) < 15.0f) {
        ++seen.nearThreshold;
        break;
      }
    }

    for (const engine::MeshRenderer* renderer : engine.ComponentsOfType<engine::MeshRenderer>()) {
      if (!renderer->isActiveAndEnabled() || !IsFrame(renderer->object()))
        continue;
      const glm::mat4 world = renderer->transform().localToWorldMatrix();
      for (const Box& local : parts.Of(*renderer)) {
        const Box box = ToWorld(local, world);
        std::string what;
        if (Distance(eye, box) < nearDistance) {
          what = "is within the camera's near distance";
        } else {
          for (const glm::vec3& target : targets) {
            if (SegmentMeets(eye, target, box))
              what = "hides the runner";
          }
        }
        if (what.empty())
          continue;
        if (++failures <= 10) {
          ADD_FAILURE() << "frame " << frame << ": " << PathOf(renderer->object()) << " " << what
                        << " (camera " << eye.x << ", " << eye.y << ", " << eye.z << "; runner "
                        << feet.x << ", " << feet.y << ", " << feet.z << "; part from " << box.min.x
                        << ", " << box.min.y << ", " << box.min.z << " to " << box.max.x << ", "
                        << box.max.y << ", " << box.max.z << "; "
                        << (state == &core->GS_GAME_OVER ? "game over"
                            : runner->Win()              ? "won"
                            : runner->movePlayer->isTurn ? "turning"
                            : runner->Started()          ? "running"
                                                         : "before the start")
                        << ")";
        }
      }
    }
  }
  EXPECT_EQ(failures, 0);
  EXPECT_FALSE(session.failed());
  EXPECT_EQ(static_cast<int>(session.results().size()), kLevels);
  // Every framing was walked.
  EXPECT_GT(seen.menu, 0);
  EXPECT_GT(seen.nearThreshold, 0);
  EXPECT_GT(seen.turning, 0);
  EXPECT_GT(seen.finishing, 0);
  EXPECT_GT(seen.gameOver, 0);
  EXPECT_GT(session.won(), 0);
}

}  // namespace
