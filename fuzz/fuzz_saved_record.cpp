// The player's record as the game loads it: whatever the file holds, reading it either
// fails with errors or gives a record that writes out and reads back to the same record.
// A value the reader clamps or a field the writer drops would break that round trip.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/content/json_reader.h"
#include "engine/content/json_writer.h"
#include "game/save/saved_data.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  game::SavedData first;
  if (!engine::FromJson(text, first).ok())
    return 0;
  const std::string written = engine::ToJson(first);
  game::SavedData second;
  const engine::ReadResult reread = engine::FromJson(written, second);
  if (!reread.ok()) {
    std::fprintf(stderr, "the written record does not read back: %s\n%s\n",
                 reread.Message().c_str(), written.c_str());
    std::abort();
  }
  const std::string rewritten = engine::ToJson(second);
  if (nlohmann::json::parse(written) != nlohmann::json::parse(rewritten)) {
    std::fprintf(stderr, "the record changed on a round trip:\n%s\n%s\n", written.c_str(),
                 rewritten.c_str());
    std::abort();
  }
  return 0;
}
