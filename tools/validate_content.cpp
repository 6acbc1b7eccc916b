// fs-validate-content DIR: loads every asset of a content folder the way the game does
// and reports every error at once (file, JSON path, what was expected), including a
// missing start scene. Exits 1 when there is any error, 2 on a wrong command line. The
// section templates are checked for fairness too (see game/level/section_checks.h).
// Warnings (lines beginning "warning: ") point at content that loads but may not be what
// its author meant; they do not fail the check.

#include <algorithm>
#include <cstdio>
#include <vector>

#include "engine/content/asset_database.h"
#include "engine/engine.h"
#include "game/level/section_checks.h"
#include "host/register_all_types.h"
#include "toolkit/ab_features_def.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: fs-validate-content CONTENT_DIR\n");
    return 2;
  }
  engine::Engine engine;
  engine.log().SetStderrEnabled(false);
  engine::AssetDatabase assets(engine);
  game::RegisterAllTypes(engine, assets);
  std::vector<engine::ContentError> errors = assets.LoadFolder(argv[1]);
  // The game starts with this scene unless told otherwise (--scene).
  const char* const kStartScene = "scenes/main";
  const std::string startFile = std::string(kStartScene) + ".json";
  const engine::AssetEntry* start = assets.FindEntry(kStartScene);
  const bool startReported =
      std::any_of(errors.begin(), errors.end(), [&](const auto& e) { return e.file == startFile; });
  if (start == nullptr && !startReported) {
    errors.push_back({startFile, "", "missing: the game starts with this scene"});
  } else if (start != nullptr && start->typeName != "Scene") {
    errors.push_back({startFile, "$.type",
                      "expected \"Scene\" (the game starts with this scene), found \"" +
                          start->typeName + "\""});
  }
  for (const auto& e : errors)
    std::printf("%s\n", e.ToString().c_str());
  const auto unfair = game::CheckSections(argv[1]);
  for (const auto& e : unfair)
    std::printf("%s\n", e.c_str());
  if (!errors.empty() || !unfair.empty()) {
    std::printf("%zu error(s) in %s\n", errors.size() + unfair.size(), argv[1]);
    return 1;
  }
  if (const auto* cohorts = assets.FindFirst<toolkit::ABCohortsDef>()) {
    if (const std::string warning = cohorts->Warning(); !warning.empty())
      std::printf("warning: ABCohortsDef: %s\n", warning.c_str());
  }
  std::printf("%s: %zu assets, no errors\n", argv[1], assets.size());
  return 0;
}
