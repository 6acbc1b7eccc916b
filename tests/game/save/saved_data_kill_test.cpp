// The game can be killed at any moment, in the middle of a save too: what is left on disk is
// always a whole record, and the progress it holds never goes back.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <thread>

#include "engine/content/json_reader.h"
#include "engine/engine.h"
#include "engine/platform/file_store.h"
#include "game/save/saved_data_controller.h"

namespace {

namespace fs = std::filesystem;

constexpr int kKills = 200;
constexpr std::uint32_t kSeed = 20261225;
// The longest a life lasts once saving, long enough for many saves.
constexpr int kMaxLifeMicroseconds = 3000;

// The child: loads the record as the game does, tells the parent where it starts, then saves
// forever with one more key each time, telling the parent of every save that returned.
[[noreturn]] void SaveForever(const std::string& folder, int report) {
  try {
    engine::Engine engine;
    engine.log().SetStderrEnabled(false);
    engine::FileStore files(folder);
    engine.platform().files = &files;
    engine.registry().Register<game::SavedDataController>("SavedDataController");
    auto* controller = engine.CreateObject("save")->AddComponent<game::SavedDataController>();
    std::int32_t progress = controller->SavedData().chestRoomKeyCount;
    if (::write(report, &progress, sizeof progress) != sizeof progress)
      ::_exit(2);
    for (;;) {
      controller->SavedData().chestRoomKeyCount = ++progress;
      controller->SavedData().inventory.AddReward(game::SavedDataTUType::CURRENCY(), 10);
      if (controller->SaveData() && ::write(report, &progress, sizeof progress) != sizeof progress)
        ::_exit(2);
    }
  } catch (...) {
    ::_exit(3);
  }
}

TEST(SavedDataKill, AKilledSaveNeverLeavesABrokenRecordNorLosesProgress) {
  const fs::path folder =
      fs::temp_directory_path() / ("fortune-sprint-kill-" + std::to_string(::getpid()));
  fs::remove_all(folder);
  struct RemovedAtEnd {
    ~RemovedAtEnd() { fs::remove_all(path); }
    fs::path path;
  } removed{folder};
  std::mt19937 random(kSeed);
  std::int32_t onDisk = 0;
  int saves = 0;
  int cutMidSave = 0;  // kills that left the temporary file of a save behind
  for (int kill = 0; kill < kKills; ++kill) {
    SCOPED_TRACE("kill " + std::to_string(kill));
    int pipe[2];
    ASSERT_EQ(::pipe(pipe), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(pipe[0]);
      SaveForever(folder.string(), pipe[1]);
    }
    ::close(pipe[1]);
    std::int32_t started = -1;
    ASSERT_EQ(::read(pipe[0], &started, sizeof started), static_cast<ssize_t>(sizeof started))
        << "the child died before loading the record";
    EXPECT_EQ(started, onDisk) << "the record read back is not the one on disk";

    std::this_thread::sleep_for(std::chrono::microseconds(
        std::uniform_int_distribution<int>(0, kMaxLifeMicroseconds)(random)));
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself with " << status;

    // The last save the child saw return must be on disk.
    std::int32_t acknowledged = started;
    for (std::int32_t value = 0; ::read(pipe[0], &value, sizeof value) == sizeof value;) {
      acknowledged = value;
      ++saves;
    }
    ::close(pipe[0]);

    cutMidSave += fs::exists(folder / "player.json.tmp") ? 1 : 0;
    std::ifstream in(folder / "player.json", std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    game::SavedData record;
    const engine::ReadResult read = engine::FromJson(text, record);
    ASSERT_TRUE(read.ok()) << read.Message() << "\n" << text;
    EXPECT_GE(record.chestRoomKeyCount, acknowledged);
    EXPECT_GE(record.chestRoomKeyCount, onDisk);
    EXPECT_EQ(record.inventory.GetCount(game::SavedDataTUType::CURRENCY()),
              10 * static_cast<std::int64_t>(record.chestRoomKeyCount));
    onDisk = record.chestRoomKeyCount;
    EXPECT_FALSE(fs::exists(folder / "player.json.corrupt"));
  }
  RecordProperty("saves", saves);
  RecordProperty("kills_mid_save", cutMidSave);
  // Both must have happened for the kills to have tested anything: saves that went through,
  // and kills that landed between a save's first write and its rename.
  EXPECT_GT(saves, 0);
  EXPECT_GT(cutMidSave, 0);
}

}  // namespace
