#pragma once
// What the content programs share: a scratch content folder that outlives every input, and
// one load of it into a fresh database with every type the game's content may name.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/asset_database.h"
#include "engine/engine.h"
#include "engine/platform/temporary_folder.h"
#include "host/register_all_types.h"

namespace fuzz {

inline const std::string& ScratchFolder() {
  static const engine::TemporaryFolder folder("fs-fuzz-content-");
  return folder.path();
}

inline void WriteFile(const std::string& relative, std::string_view text) {
  const std::filesystem::path path = std::filesystem::path(ScratchFolder()) / relative;
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  if (!out) {
    std::fprintf(stderr, "cannot write %s\n", path.c_str());
    std::abort();
  }
}

// Loads the scratch folder. Bad content must come back as errors that say something, never
// as a crash, a hang or an escaping exception.
inline void LoadScratchFolder() {
  engine::Engine engine;
  engine.log().SetStderrEnabled(false);
  engine::AssetDatabase assets(engine);
  game::RegisterAllTypes(engine, assets);
  const std::vector<engine::ContentError> errors = assets.LoadFolder(ScratchFolder());
  for (const engine::ContentError& error : errors) {
    if (error.message.empty()) {
      std::fprintf(stderr, "a content error without a message: %s\n", error.ToString().c_str());
      std::abort();
    }
  }
  engine.Shutdown();
}

}  // namespace fuzz
