// Writing the saved record happens on the main thread after every run and purchase; it
// must stay far below a frame (target: 30 us for a record with 50 inventory entries).

#include <string>

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include "engine/content/json_reader.h"
#include "engine/content/json_writer.h"
#include "game/save/saved_data.h"

namespace {

game::SavedData RecordWithInventory(int entries) {
  game::SavedData data;
  data.inventory.AddReward(game::SavedDataTUType::CURRENCY(), 123456);
  data.inventory.SetCount(game::SavedDataTUType::BEST_SCORE_DEFAULT(), 98765);
  data.inventory.SetCount(game::SavedDataTUType::LEVEL_IDX(), 42);
  for (int i = 3; i < entries; ++i) {
    data.inventory.AddReward(
        game::SavedDataTUType(game::SavedDataTUCategory::SKIN, fmt::format("skin_{:02}", i)), 1);
  }
  for (int i = 0; i < 6; ++i) {
    data.houseData.rooms.push_back(game::HouseRoomData{fmt::format("room_{}", i), i});
  }
  data.houseData.lastOpenTime = 637000000000000000;
  for (int i = 0; i < 10; ++i) {
    game::PlayerSkinData skin;
    skin.id = fmt::format("skin_{:02}", i);
    skin.unlocked = i % 2 == 0;
    data.playerSkins.customizablesList.push_back(skin);
  }
  return data;
}

void BM_SavedRecordToJson(benchmark::State& state) {
  game::SavedData data = RecordWithInventory(50);
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::string text = engine::ToJson(data);
    bytes = text.size();
    benchmark::DoNotOptimize(text);
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SavedRecordToJson)->Unit(benchmark::kMicrosecond);

// Loading happens once per launch; measured for reference.
void BM_SavedRecordFromJson(benchmark::State& state) {
  game::SavedData written = RecordWithInventory(50);
  const std::string text = engine::ToJson(written);
  for (auto _ : state) {
    game::SavedData data;
    const engine::ReadResult result = engine::FromJson(text, data);
    benchmark::DoNotOptimize(result);
    if (!result.ok())
      state.SkipWithError(result.Message().c_str());
  }
}
BENCHMARK(BM_SavedRecordFromJson)->Unit(benchmark::kMicrosecond);

}  // namespace
