/*
 * These tests cover LayerTable, which maps layer names to numbers by their place in a list, builds
 * bit masks from names and works out which layers meet. Validate is checked separately from the
 * lookups, because a table can be built from bad lists and asked for its problem afterwards. The
 * content tests go through FromJson, where an invalid table turns into a read error, and end with
 * the shipped file. Layer numbers are written out as plain bits in the expectations, so the order
 * of names matters throughout.
 */
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/content/json_reader.h"
#include "engine/physics/layers.h"

namespace engine::physics {
namespace {

// The position is the layer number: Ground is 1, Player 5, Item 6 and Trigger 7. Reordering the
// list breaks the numbers used below.
const std::vector<std::string> kGameLayers = {"Default", "Ground", "Wall", "Ignore",
                                              "UI",      "Player", "Item", "Trigger"};

TEST(LayerTableTest, NamesAndIndicesMatchTheListOrder) {
  const LayerTable table(kGameLayers);
  for (std::size_t i = 0; i < kGameLayers.size(); ++i) {
    EXPECT_EQ(table.IndexOf(kGameLayers[i]), static_cast<int>(i));
    EXPECT_EQ(table.NameOf(static_cast<int>(i)), kGameLayers[i]);
  }
  EXPECT_FALSE(table.IndexOf("wall"));  // names are case-sensitive
  EXPECT_FALSE(table.IndexOf(""));
  // Eight names fill layers 0 to 7, so 8 is in range but unnamed, while -1 and 32 are outside the
  // range. All three give an empty name.
  EXPECT_EQ(table.NameOf(8), "");
  EXPECT_EQ(table.NameOf(-1), "");
  EXPECT_EQ(table.NameOf(32), "");
}

TEST(LayerTableTest, MaskSetsTheBitOfEveryNamedLayer) {
  const LayerTable table(kGameLayers);
  const LayerMaskResult mask = table.Mask({"Ground", "Wall", "Trigger"});
  ASSERT_TRUE(mask.ok()) << mask.error;
  // Bits 1, 2 and 7 make 2 + 4 + 128 = 134.
  EXPECT_EQ(mask.mask, (1u << 1) | (1u << 2) | (1u << 7));
  EXPECT_EQ(table.Mask({"Default"}).mask, 1u);
  // Naming a layer twice leaves the mask at 4. Adding the bits instead of combining them would
  // give 8, which is another layer.
  EXPECT_EQ(table.Mask({"Wall", "Wall"}).mask, 1u << 2);
  const LayerMaskResult none = table.Mask({});
  // An empty list is valid and yields mask 0, so callers must look at ok() to tell it from an
  // error.
  EXPECT_TRUE(none.ok());
  EXPECT_EQ(none.mask, 0u);
}

TEST(LayerTableTest, MaskWithAnUnknownNameIsAnErrorNamingIt) {
  const LayerTable table(kGameLayers);
  const LayerMaskResult mask = table.Mask({"Ground", "Lava", "Wall"});
  EXPECT_FALSE(mask);
  // The known names beside the bad one are dropped too, so no partial mask gets out.
  EXPECT_EQ(mask.mask, 0u);
  EXPECT_EQ(mask.error, "unknown layer \"Lava\" in a layer mask");
}

TEST(LayerTableTest, The33rdNameHasNoLayer) {
  std::vector<std::string> names = kGameLayers;
  // Each added name carries its own index, from Extra8 up to Extra32, which is the 33rd. The table
  // is still built, but that last name can be neither looked up nor used in a mask.
  while (names.size() < 33)
    names.push_back("Extra" + std::to_string(names.size()));
  const LayerTable table(names);
  EXPECT_EQ(table.IndexOf("Extra31"), 31);
  EXPECT_FALSE(table.IndexOf("Extra32"));
  EXPECT_FALSE(table.Mask({"Extra32"}));
}

struct InvalidTable {
  std::string name;
  std::vector<std::string> layers;
  std::string problem;
  // Comes last and has a default, so cases about names alone can leave it out.
  std::vector<LayerCollisions> collisions = {};
};

class LayerTableValidationTest : public ::testing::TestWithParam<InvalidTable> {};

TEST_P(LayerTableValidationTest, NamesTheProblem) {
  // The whole message is compared, so a change of wording in Validate has to be made here too.
  EXPECT_EQ(LayerTable(GetParam().layers, GetParam().collisions).Validate(), GetParam().problem);
}

std::vector<std::string> TooMany() {
  std::vector<std::string> names = kGameLayers;
  while (names.size() < 33)
    names.push_back("Extra" + std::to_string(names.size()));
  return names;
}

// Each list has a single kind of problem, so the result does not depend on the order of the
// checks. The lists about names keep the required layers, except where a missing one is the point.
// The repeated name reports both places, counted from 0: Ground at 1 and 5.
INSTANTIATE_TEST_SUITE_P(
    Tables, LayerTableValidationTest,
    ::testing::Values(
        InvalidTable{"Empty", {}, "layer table is missing the required layer \"Default\""},
        InvalidTable{"MissingUI",
                     {"Default", "Ground", "Wall", "Ignore", "Player"},
                     "layer table is missing the required layer \"UI\""},
        InvalidTable{"TooMany", TooMany(), "layer table has 33 names; there are only 32 layers"},
        InvalidTable{"EmptyName",
                     {"Default", "Ground", "", "Wall", "Ignore", "UI"},
                     "layer 2 has an empty name"},
        InvalidTable{"Repeated",
                     {"Default", "Ground", "Wall", "Ignore", "UI", "Ground"},
                     "layer name \"Ground\" is used twice (layers 1 and 5)"},
        InvalidTable{"IgnoredCollisionsOfAnUnknownLayer",
                     kGameLayers,
                     "ignoredCollisions: unknown layer \"Lava\"",
                     {{"Lava", {"Player"}}}},
        InvalidTable{"IgnoredCollisionsWithAnUnknownLayer",
                     kGameLayers,
                     "ignoredCollisions of \"Player\": unknown layer \"Lava\"",
                     {{"Player", {"Ground", "Lava"}}}},
        InvalidTable{"ALayerListedTwice",
                     kGameLayers,
                     "ignoredCollisions: layer \"Player\" is listed twice",
                     {{"Player", {"Ground"}}, {"Player", {"Wall"}}}},
        InvalidTable{"ALayerNamedTwice",
                     kGameLayers,
                     "ignoredCollisions of \"Player\": \"Wall\" is named twice",
                     {{"Player", {"Wall", "Wall"}}}}),
    [](const auto& tested) { return tested.param.name; });

TEST(LayerTableTest, TheGameTableIsValid) {
  EXPECT_EQ(LayerTable(kGameLayers).Validate(), std::nullopt);
}

// A pair named from either side never meets; every other pair does, new layers included.
TEST(LayerTableTest, IgnoredCollisionsLeaveOutTheirPairsFromBothSides) {
  std::vector<std::string> layers = kGameLayers;
  layers.push_back("Chest");  // added later by someone who never heard of the matrix
  const LayerTable table(layers, {{"Player", {"Ground", "Wall"}}, {"Item", {"Trigger"}}});
  ASSERT_EQ(table.Validate(), std::nullopt);
  const LayerTable::CollisionMasks& meets = table.Collisions();
  // Row a holds one bit for each layer that a meets. Ignoring Player with Wall clears bit 2 in row
  // 5 and bit 5 in row 2.
  auto meet = [&](int a, int b) { return ((meets[a] >> b) & 1u) != 0; };
  const int ground = 1;
  const int wall = 2;
  const int player = 5;
  const int item = 6;
  const int trigger = 7;
  const int chest = 8;
  EXPECT_FALSE(meet(player, ground));
  // The table names this pair from the Player's side, and here it is asked from the Wall's.
  EXPECT_FALSE(meet(wall, player));
  EXPECT_FALSE(meet(trigger, item));
  EXPECT_TRUE(meet(player, item));
  EXPECT_TRUE(meet(player, trigger));
  EXPECT_TRUE(meet(player, chest));
  EXPECT_TRUE(meet(ground, wall));
  // Runs over all 32 layers, so the rows of unnamed layers must be symmetric as well.
  for (int a = 0; a < 32; ++a) {
    for (int b = 0; b < 32; ++b)
      EXPECT_EQ(meet(a, b), meet(b, a)) << a << " " << b;
  }
  // With no ignored pairs given, every layer meets every other.
  EXPECT_EQ(LayerTable(kGameLayers).Collisions(), LayerTable::AllMeet());
}

// ---- Reading content ----------------------------------------------------------------

TEST(LayerTableContentTest, ReadsTheLayersMemberOfAContentRecord) {
  LayerTable table;
  const ReadResult result =
      FromJson(R"({"type": "LayerTable", "layers": ["Default", "Ground", "Wall", "Ignore",
                  "UI", "Lava"]})",
               table);
  ASSERT_TRUE(result.ok()) << result.Message();
  // This list has Lava sixth, where the game's list has Player, so the index must come from the
  // content just read.
  EXPECT_EQ(table.IndexOf("Lava"), 5);
}

TEST(LayerTableContentTest, AnInvalidTableIsAReadErrorNamingTheProblem) {
  LayerTable table;
  const ReadResult result = FromJson(R"({"layers": ["Default", "Ground", "Wall"]})", table);
  ASSERT_FALSE(result.ok());
  EXPECT_NE(result.Message().find("missing the required layer \"Ignore\""), std::string::npos)
      << result.Message();
}

TEST(LayerTableContentTest, TheShippedTableLoadsAndHasTheGameLayers) {
  std::ifstream file(std::string(FS_SOURCE_DIR) + "/content/physics/layers.json");
  ASSERT_TRUE(file) << "content/physics/layers.json is missing";
  std::stringstream text;
  text << file.rdbuf();
  LayerTable table;
  const ReadResult result = FromJson(text.str(), table);
  ASSERT_TRUE(result.ok()) << result.Message();
  // Compares order as well as names, since code that uses fixed layer numbers depends on the
  // positions in the shipped file.
  EXPECT_EQ(table.names(), kGameLayers);
  // The runner meets the items and triggers, never the ground and walls it runs along.
  const std::uint32_t player = table.Collisions()[5];
  // Row 5 belongs to Player. Bits 6 and 7 are Item and Trigger, and bits 1 and 2 are Ground and
  // Wall.
  EXPECT_NE(player & (1u << 6), 0u);
  EXPECT_NE(player & (1u << 7), 0u);
  EXPECT_EQ(player & ((1u << 1) | (1u << 2)), 0u);
}

}  // namespace
}  // namespace engine::physics
