/*
 * Tests the description of the mixer's group tree: its default, its validation and its reading
 * from JSON. Groups form a flat list in which the first is the root and each later one names a
 * parent listed before it. Validate returns an empty string for a good tree and otherwise a
 * message naming the problem, and reading JSON reports that same kind of message.
 */
#include "engine/audio/mixer_def.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/content/json_reader.h"

namespace engine::audio {
namespace {

// Lets a case state its tree inline as a braced list of name, parent, parameter and default level.
MixerDef TreeOf(std::vector<MixerGroupDef> groups) {
  MixerDef def;
  def.groups = std::move(groups);
  return def;
}

TEST(MixerDef, DefaultTreeIsValid) {
  const MixerDef def = MixerDef::Default();
  EXPECT_EQ(def.Validate(), "");
  ASSERT_EQ(def.groups.size(), 3u);
  EXPECT_EQ(def.groups[1].parent, "Master");
  EXPECT_EQ(def.groups[2].parameter, "MusicVolume");
}

TEST(MixerDef, NamesTheProblemOfABrokenTree) {
  struct Case {
    const char* what;
    MixerDef def;
    std::string message;
  };
  // One group over the limit, 17 for a limit of 16. Names are distinct and every group but the
  // root has a valid parent, so the count is the only fault.
  std::vector<MixerGroupDef> tooMany(MixerDef::kMaxGroups + 1);
  for (std::size_t i = 0; i < tooMany.size(); ++i) {
    tooMany[i].name = "G" + std::to_string(i);
    if (i > 0)
      tooMany[i].parent = "G0";
  }
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const Case cases[] = {
      {"no groups", TreeOf({}), "the mixer has no groups; list at least the root group"},
      {"too many", TreeOf(tooMany), "the mixer has 17 groups; at most 16 are allowed"},
      {"empty name", TreeOf({{"Master", "", "", 0}, {"", "Master", "", 0}}),
       "groups[1] has an empty name"},
      {"repeated name", TreeOf({{"Master", "", "", 0}, {"Master", "Master", "", 0}}),
       "group name 'Master' is used twice"},
      {"root with parent", TreeOf({{"Master", "Bus", "", 0}}),
       "the root group 'Master' must have no parent, got 'Bus'"},
      {"second root", TreeOf({{"Master", "", "", 0}, {"SFX", "", "", 0}}),
       "group 'SFX' needs a parent (only the first group is the root)"},
      {"parent listed later",
       TreeOf({{"Master", "", "", 0}, {"Hits", "SFX", "", 0}, {"SFX", "Master", "", 0}}),
       "group 'Hits' has parent 'SFX', which is not listed before it"},
      {"repeated parameter", TreeOf({{"Master", "", "Volume", 0}, {"SFX", "Master", "Volume", 0}}),
       "parameter 'Volume' is used by both 'Master' and 'SFX'"},
      {"level not a number", TreeOf({{"Master", "", "", nan}}),
       "group 'Master' has a defaultDb that is not a number"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.def.Validate(), c.message) << c.what;
  }
}

TEST(MixerDef, ReadsTheShippedMixerAndRejectsABrokenOne) {
  std::ifstream in(std::string(FS_SOURCE_DIR) + "/content/audio/mixer.json");
  // Stops here if the file cannot be opened, rather than failing later with a confusing parse
  // error.
  ASSERT_TRUE(in) << "content/audio/mixer.json is missing";
  std::stringstream text;
  text << in.rdbuf();
  MixerDef shipped;
  const ReadResult read = FromJson(text.str(), shipped);
  ASSERT_TRUE(read.ok()) << read.Message();
  ASSERT_EQ(shipped.groups.size(), 3u);
  const char* names[] = {"Master", "SFX", "Music"};
  const char* parameters[] = {"MasterVolume", "SFXVolume", "MusicVolume"};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(shipped.groups[i].name, names[i]);
    EXPECT_EQ(shipped.groups[i].parameter, parameters[i]);
    // The tree is flat: both other groups hang directly under the root, whose parent is empty.
    EXPECT_EQ(shipped.groups[i].parent, i == 0 ? "" : "Master");
  }

  MixerDef broken;
  const ReadResult bad =
      FromJson(R"({"groups": [{"name": "Master"}, {"name": "SFX", "parent": "Bus"}]})", broken);
  // The JSON itself is well formed, so the single error comes from checking the tree: Bus is named
  // as a parent but listed nowhere.
  ASSERT_EQ(bad.errors.size(), 1u);
  EXPECT_EQ(bad.errors[0].message, "group 'SFX' has parent 'Bus', which is not listed before it");
}

}  // namespace
}  // namespace engine::audio
