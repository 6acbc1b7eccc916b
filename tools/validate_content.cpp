// fs-validate-content DIR: loads every asset of a content folder the way the game does
// and reports every error at once (file, JSON path, what was expected). Exits 1 when
// there is any error, 2 on a wrong command line. The section templates are checked for
// fairness too (see game/level/section_checks.h).

#include <cstdio>

#include "engine/content/asset_database.h"
#include "engine/engine.h"
#include "game/level/section_checks.h"
#include "host/register_all_types.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: fs-validate-content CONTENT_DIR\n");
    return 2;
  }
  engine::Engine engine;
  engine.log().SetStderrEnabled(false);
  engine::AssetDatabase assets(engine);
  game::RegisterAllTypes(engine, assets);
  const auto errors = assets.LoadFolder(argv[1]);
  for (const auto& e : errors)
    std::printf("%s\n", e.ToString().c_str());
  const auto unfair = game::CheckSections(argv[1]);
  for (const auto& e : unfair)
    std::printf("%s\n", e.c_str());
  if (!errors.empty() || !unfair.empty()) {
    std::printf("%zu error(s) in %s\n", errors.size() + unfair.size(), argv[1]);
    return 1;
  }
  std::printf("%s: %zu assets, no errors\n", argv[1], assets.size());
  return 0;
}
