// Content the game's own records must refuse: values that load and type-check but that
// stopped every level from starting, stalled a frame or exhausted memory, and misspelt
// names that were silently ignored. Each case is one file in a folder of its own, read
// with every type of the game registered, as fs-validate-content reads it.

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/content/asset_database.h"
#include "engine/engine.h"
#include "host/register_all_types.h"

namespace {

namespace fs = std::filesystem;

// Makes name, a path such as "tuning/progression.json", the only file of an empty temporary
// folder, loads that folder with a new engine and returns each content error as one line of text.
// The folder is removed again at the end, so cases share nothing.
std::vector<std::string> LoadOneFile(const std::string& name, const std::string& text) {
  const fs::path folder = fs::temp_directory_path() / "fs-hostile-content";
  // The folder name is fixed, so files left by a run that stopped half-way would otherwise be
  // loaded too and add their own errors.
  fs::remove_all(folder);
  // An ofstream creates no directories, so "tuning", "fx" or "props" must exist before the file is
  // opened.
  fs::create_directories((folder / name).parent_path());
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before LoadFolder reads it.
  std::ofstream(folder / name) << text;
  engine::Engine engine;
  engine.log().SetStderrEnabled(false);
  // Declared after the engine, so it is destroyed first, while the engine it was built on still
  // exists.
  engine::AssetDatabase assets(engine);
  game::RegisterAllTypes(engine, assets);
  std::vector<std::string> lines;
  for (const engine::ContentError& e : assets.LoadFolder(folder.string()))
    lines.push_back(e.ToString());
  engine.Shutdown();
  fs::remove_all(folder);
  return lines;
}

TEST(HostileContent, EveryCaseIsAPreciseError) {
  struct Case {
    const char* file;
    const char* text;
    const char* error;
  };
  // In the expected errors $ is the root and indices count from 0, so the weight of -20 in the
  // second pool entry is randomDiffPool[1]. Numbers are not always shown as typed: 2e9 comes back
  // as 2000000000.0 and 1e39 as 1e+39, while 1e400, too large even for a double, keeps its
  // spelling.
  const Case cases[] = {
      {"tuning/progression.json",
       R"({"type": "ProgressionDef", "levels": [{"levelCount": 1, "sectionCount": 5,
           "randomDiffPool": [{"element": 1, "weight": 3}, {"element": 2, "weight": -20}]}]})",
       "tuning/progression.json: $.levels[0].randomDiffPool[1].weight: expected an integer "
       "from 0 to 1000000, found -20"},
      {"tuning/progression.json",
       R"({"type": "ProgressionDef", "levels": [{"levelCount": 1, "sectionCount": 2147483647}]})",
       "tuning/progression.json: $.levels[0].sectionCount: expected an integer from 0 to 500, "
       "found 2147483647"},
      {"tuning/progression.json", R"({"type": "ProgressionDef", "bonusEveryXLevels": -4})",
       "tuning/progression.json: $.bonusEveryXLevels: expected an integer from 0 to 1000000, "
       "found -4"},
      {"tuning/progression.json", R"({"type": "ProgressionDef", "turnEachSecton": 3})",
       "tuning/progression.json: $.turnEachSecton: unknown field 'turnEachSecton'"},
      {"tuning/ab_cohorts.json",
       R"({"type": "ABCohortsDef", "cohortPercentageChance": 1e400, "cohorts": []})",
       "tuning/ab_cohorts.json: $.cohortPercentageChance: expected a number in the float range, "
       "found 1e400"},
      {"fx/sparks.json",
       R"({"type": "Template", "root": {"components": [{"type": "ParticleSystem",
           "emitter": {"maxParticles": 2000000000}}]}})",
       "fx/sparks.json: $.root.components[0].emitter.maxParticles: expected an integer from 0 "
       "to 10000, found 2000000000"},
      {"fx/sparks.json",
       R"({"type": "Template", "root": {"components": [{"type": "ParticleSystem",
           "emitter": {"bursts": [{"time": 0, "count": 2000000000}]}}]}})",
       "fx/sparks.json: $.root.components[0].emitter.bursts[0].count: expected an integer from "
       "0 to 10000, found 2000000000"},
      {"fx/sparks.json",
       R"({"type": "Template", "root": {"components": [{"type": "ParticleSystem",
           "emitter": {"emissionRate": 2e9}}]}})",
       "fx/sparks.json: $.root.components[0].emitter.emissionRate: expected a number from 0 to "
       "10000, found 2000000000.0"},
      {"props/ball.json",
       R"({"type": "Template", "root": {"components": [{"type": "MeshRenderer",
           "mesh": {"shape": "sphere", "segments": 100000}}]}})",
       "props/ball.json: $.root.components[0].mesh.segments: expected an integer from 0 to "
       "256, found 100000"},
      {"props/ball.json",
       R"({"type": "Template", "root": {"components": [{"type": "MeshRenderer",
           "mesh": {"shape": "torus", "color": [1, 0, 0, 1]}}]}})",
       "props/ball.json: $.root.components[0].mesh.color: unknown field 'color'"},
      {"props/ball.json", R"({"type": "Template", "root": {"position": [0, 0, 1e39]}})",
       "props/ball.json: $.root.position[2]: expected a number from -100000 to 100000, found "
       "1e+39"},
  };
  for (const Case& c : cases) {
    // Several cases use the same file name, so the JSON text is what tells which one failed.
    SCOPED_TRACE(c.text);
    // The whole line must match, bounds and found value included, but further errors from the same
    // file do not fail the case.
    EXPECT_THAT(LoadOneFile(c.file, c.text), ::testing::Contains(c.error));
  }
}

}  // namespace
