// The whole game, played by the steering bot through the real screens, headless, is a
// function of its seed: two plays with one seed in fresh engines leave the same trace of
// the runner's positions, wealth and score, the same coins and the same saved record, and
// that trace is pinned so that a change which alters play cannot pass unnoticed.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include <glm/vec3.hpp>

#include "engine/engine.h"
#include "engine/platform/file_store.h"
#include "engine/scene/scene_object.h"
#include "game/runner/move_player.h"
#include "game/runner/player.h"
#include "game/runner/rich_manage_player.h"
#include "game/runner/score_controller.h"
#include "game/save/saved_data_controller.h"
#include "game/shell/app_controller.h"
#include "game/shell/core_controller.h"
#include "host/bot/autoplay_session.h"
#include "host/replayable_game.h"
#include "toolkit/persistent_data_utils.h"

namespace {

constexpr std::uint32_t kSeed = 1;
constexpr int kLevels = 2;
constexpr int kSampleEvery = 15;  // frames between two samples of the running runner

// The trace of one play. When a change is meant to alter play (tuning, content, the bot,
// the physics), run this test, check that the new play is the one intended, and replace
// the value by the one the failure message prints.
constexpr std::uint64_t kPinnedHash = 0x7a1614abf2aed0daULL;

// FNV-1a over a fixed byte order, so the value is the same on every build and run.
class StateHash {
 public:
  void Add(std::int64_t v) {
    auto bits = static_cast<std::uint64_t>(v);
    for (int i = 0; i < 8; ++i) {
      AddByte(static_cast<unsigned char>(bits & 0xffu));
      bits >>= 8;
    }
  }
  // Quantised to 1e-4, so that a last-bit difference in an otherwise equal computation
  // does not count as another play.
  void Add(float v) {
    Add(std::isfinite(v) ? static_cast<std::int64_t>(std::llround(static_cast<double>(v) * 1e4))
                         : INT64_MIN);
  }
  void Add(std::string_view text) {
    Add(static_cast<std::int64_t>(text.size()));
    for (char c : text)
      AddByte(static_cast<unsigned char>(c));
  }
  [[nodiscard]] std::uint64_t value() const { return value_; }

 private:
  void AddByte(unsigned char byte) {
    value_ ^= byte;
    value_ *= 0x100000001b3ULL;
  }
  std::uint64_t value_ = 0xcbf29ce484222325ULL;
};

std::string Hex(std::uint64_t v) {
  char text[19];
  std::snprintf(text, sizeof text, "0x%016llx", static_cast<unsigned long long>(v));
  return text;
}

struct Play {
  std::uint64_t hash = 0;
  int levels = 0;
  int samples = 0;
  std::string summary;  // the level results, to tell two plays apart by eye
};

void Sample(StateHash& hash, const game::CoreController& core, std::int64_t frame) {
  const game::Player* runner = core.CurrentPlayer();
  if (runner == nullptr)
    return;
  const game::MovePlayer* mover = runner->movePlayer.Get();
  const engine::SceneObject* moved = mover != nullptr ? mover->toMove.Get() : nullptr;
  const glm::vec3 at =
      moved != nullptr ? moved->transform().position() : runner->transform().position();
  hash.Add(frame);
  hash.Add(at.x);
  hash.Add(at.y);
  hash.Add(at.z);
  if (const game::RichManagePlayer* wealth = runner->richManagePlayer.Get())
    hash.Add(static_cast<std::int64_t>(wealth->richPoor()));
  if (const game::ScoreController* score = core.scoreController.Get())
    hash.Add(score->Score());
}

Play PlayOnce(std::uint32_t seed) {
  Play play;
  game::ReplayableGame game(std::string(FS_SOURCE_DIR) + "/content", seed);
  if (game.host() == nullptr) {
    ADD_FAILURE() << "the game did not start: "
                  << (game.errors().empty() ? "" : game.errors().front());
    return play;
  }
  std::string error;
  if (!game.host()->StartScene("main", error)) {
    ADD_FAILURE() << error;
    return play;
  }
  engine::Engine& engine = game.host()->engine();
  auto* core = engine.FindObjectOfType<game::CoreController>();
  auto* app = engine.FindObjectOfType<game::AppController>();
  auto* saved = engine.FindObjectOfType<game::SavedDataController>();
  if (core == nullptr || app == nullptr || saved == nullptr) {
    ADD_FAILURE() << "the main scene lacks its run, application or saved-data controller";
    return play;
  }

  StateHash hash;
  game::bot::AutoplaySession session(engine, kLevels, game::bot::BotOptions{1.0f, 1});
  session.onLevel = [&](const game::bot::LevelResult& r) {
    hash.Add(r.level);
    hash.Add(std::string_view(r.result));
    hash.Add(r.score);
    hash.Add(static_cast<std::int64_t>(r.multiplier));
    hash.Add(r.coins);
    hash.Add(r.banked);
    hash.Add(r.frames);
    play.summary += "level " + std::to_string(r.level) + ": " + r.result + " in " +
                    std::to_string(r.frames) + " frames, score " + std::to_string(r.score) +
                    ", banked " + std::to_string(r.banked) + "\n";
  };
  const game::GameStateType* before = core->CurrentState();
  for (std::int64_t frame = 0; session.BeforeFrame() && frame < 60 * 60 * 5 * kLevels; ++frame) {
    engine.RunFrame();
    const game::GameStateType* now = core->CurrentState();
    const bool running = now == &core->GS_STARTED;
    // Every few frames of a run, and the frame each run ends on.
    if ((running && frame % kSampleEvery == 0) || (before == &core->GS_STARTED && !running)) {
      Sample(hash, *core, frame);
      ++play.samples;
    }
    before = now;
  }
  EXPECT_TRUE(session.throughScreens());
  EXPECT_FALSE(session.failed());
  play.levels = static_cast<int>(session.results().size());

  hash.Add(app->GetCurrencies());
  const engine::FileStore* files = engine.platform().files;
  const engine::FileRead record =
      files != nullptr
          ? files->ReadText(saved->dataPath(), toolkit::PersistentDataUtils::kMaxRecordBytes)
          : engine::FileRead{};
  EXPECT_TRUE(record) << "no saved record after " << play.levels << " levels";
  hash.Add(std::string_view(record.text));
  play.hash = hash.value();
  return play;
}

TEST(WholeGameDeterminism, OneSeedPlaysTheSameGameEveryTime) {
  const Play first = PlayOnce(kSeed);
  ASSERT_EQ(first.levels, kLevels) << first.summary;
  ASSERT_GT(first.samples, kLevels * 10);
  const Play second = PlayOnce(kSeed);
  EXPECT_EQ(Hex(second.hash), Hex(first.hash))
      << "the same seed played differently in the same process\nfirst play:\n"
      << first.summary << "second play:\n"
      << second.summary;
  EXPECT_EQ(Hex(first.hash), Hex(kPinnedHash))
      << "the play of seed " << kSeed << " changed:\n"
      << first.summary << "If the change is meant to alter play, set kPinnedHash to "
      << Hex(first.hash) << " in " << __FILE__;
}

}  // namespace
