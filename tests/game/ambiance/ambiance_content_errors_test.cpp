// Theme content that would break the theme choice is refused when the content loads, with
// the file and what to do instead: an empty cycle, a block of zero levels, a fog that ends
// before it starts, an unknown sky texture, decoration without a template.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/content/asset_database.h"
#include "engine/engine.h"
#include "support/layer_types.h"
#include "support/temp_folder.h"

namespace {

// The errors of loading `files` (path, text), one line each.
std::vector<std::string> LoadErrors(const std::vector<std::pair<std::string, std::string>>& files) {
  const fs_test::TempFolder folder;
  for (const auto& [path, text] : files)
    folder.WriteFile(path, text);
  engine::Engine engine;
  engine.log().SetStderrEnabled(false);
  engine::AssetDatabase assets(engine);
  fs_test::RegisterTypesUpToGame(engine, assets);
  std::vector<std::string> out;
  for (const engine::ContentError& e : assets.LoadFolder(folder.Str()))
    out.push_back(e.ToString());
  return out;
}

bool Mentions(const std::vector<std::string>& errors, const std::string& file,
              const std::string& fragment) {
  for (const std::string& e : errors) {
    if (e.find(file) != std::string::npos && e.find(fragment) != std::string::npos)
      return true;
  }
  return false;
}

TEST(AmbianceContent, BrokenThemesAreRefusedAtLoadWithTheirFileAndReason) {
  const std::string theme = R"({"type": "AmbianceDef", "fogColor": [1, 1, 1, 1]})";
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> files;
    const char* file;
    const char* fragment;
  };
  const std::vector<Case> cases = {
      {"an empty cycle",
       {{"ambiance/ambiances.json", R"({"type": "AmbiancesDef", "ambiances": []})"}},
       "ambiance/ambiances.json",
       "ambiances needs at least one AmbianceDef"},
      {"a block of no level",
       {{"ambiance/a.json", theme},
        {"ambiance/ambiances.json", R"({"type": "AmbiancesDef", "ambiances": ["@ambiance/a"]})"},
        {"scenes/s.json", R"({"type": "Scene", "objects": [{"name": "Ambiance", "components": [
           {"type": "AmbianceController", "ambiancesDef": "@ambiance/ambiances",
            "changeAmbianceSectionCount": 0}]}]})"}},
       "scenes/s.json",
       "changeAmbianceSectionCount"},
      {"a fog that ends before it starts",
       {{"ambiance/fog.json", R"({"type": "FogDistance", "start": 80, "end": 20})"}},
       "ambiance/fog.json",
       "end must lie beyond its start"},
      {"an unknown sky texture",
       {{"ambiance/a.json", R"({"type": "AmbianceDef", "skyPano": {"kind": "stars"}})"}},
       "ambiance/a.json",
       "stars"},
      {"decoration without a template",
       {{"ambiance/a.json", R"({"type": "AmbianceDef", "specialPrefabs": [{"id": "side_prop"}]})"}},
       "ambiance/a.json",
       "('side_prop') needs a prefab template"},
  };
  for (const Case& c : cases) {
    const auto errors = LoadErrors(c.files);
    EXPECT_TRUE(Mentions(errors, c.file, c.fragment))
        << c.what << ": " << (errors.empty() ? std::string("no error") : errors.front());
  }
}

}  // namespace
