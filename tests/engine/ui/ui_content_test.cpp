// UI screens as content: every UI type loads from JSON with its fields by name, and
// wrong values are reported with the place they are at.

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/content/asset_database.h"
#include "engine/engine.h"
#include "engine/register_engine_types.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

namespace fs_test {
namespace {

// Writes JSON screens into a temporary folder, loads them through the asset database, and checks
// either the components that come out or the errors that are reported. The constructor registers
// the engine's types before anything is loaded; a test then calls Write, and after it Load, which
// returns the errors. The last test does without the fixture and loads the source tree's own
// content folder, picking out the errors that concern the engine's UI.
class UiContentTest : public ::testing::Test {
 protected:
  UiContentTest() : assets(engine) {
    engine.log().SetStderrEnabled(false);
    engine::RegisterEngineTypes(engine, assets);
    // The running test's name is part of the path, so tests of this fixture that run at the same
    // time in separate processes do not delete each other's files.
    folder = std::filesystem::path(::testing::TempDir()) /
             ("ui_content_" +
              std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Files left by a run that was cut off before its destructor would otherwise be loaded along
    // with the new ones. Removing a folder that does not exist is no error.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "ui");
  }
  ~UiContentTest() override { std::filesystem::remove_all(folder); }
  void Write(const std::string& name, const std::string& json) {
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before Load reads it.
    std::ofstream(folder / "ui" / (name + ".json")) << json;
  }
  std::vector<engine::ContentError> Load() { return assets.LoadFolder(folder.string()); }

  // Has to stay declared before assets: members are built in declaration order and assets takes
  // the engine in its constructor. They are destroyed in reverse, so assets goes first.
  engine::Engine engine;
  engine::AssetDatabase assets;
  std::filesystem::path folder;
};

TEST_F(UiContentTest, AScreenLoadsWithNamedValuesAndBoundCalls) {
  // References such as "#Label" and "#Grid" name objects in the same template. The button refers
  // to a label that comes after it and the list to a grid that comes before it, so both directions
  // are covered.
  Write("shop", R"({"type": "Template", "root": {"name": "Shop", "components": [
      {"type": "Canvas", "renderMode": "screen", "sortOrder": 30}, {"type": "RectTransform"}],
    "children": [
      {"name": "Grid", "components": [
        {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1]},
        {"type": "GridLayoutGroup", "cellSize": [200, 200], "spacing": [10, 10],
         "childAlignment": "lowerRight", "fitHeight": true}]},
      {"name": "Buy", "components": [{"type": "RectTransform"},
        {"type": "Image", "sprite": "rounded-panel", "imageType": "sliced"},
        {"type": "Button", "onClick": [{"target": "#Label", "component": "Text",
                                        "call": "SetText", "arg": "Sold"}]}]},
      {"name": "Label", "components": [{"type": "RectTransform"},
        {"type": "Text", "text": "Buy", "alignment": "right", "verticalAlignment": "bottom"}]},
      {"name": "Sound", "components": [{"type": "RectTransform"},
        {"type": "Toggle", "isOn": true}]},
      {"name": "List", "components": [{"type": "RectTransform"},
        {"type": "ScrollView", "content": "#Grid", "movement": "clamped"}]}
    ]}})");
  const auto errors = Load();
  // Stops the test on an error, because the template is dereferenced on the next line. The message
  // is evaluated on failure alone, when there is a first error to show.
  ASSERT_TRUE(errors.empty()) << errors.front().ToString();
  engine::SceneObject* shop = engine.Instantiate(*assets.FindTemplate("ui/shop"));
  const auto* grid = shop->FindPath("Grid")->GetComponent<engine::ui::GridLayoutGroup>();
  EXPECT_EQ(grid->childAlignment, engine::ui::ChildAlignment::LowerRight);
  EXPECT_TRUE(grid->fitHeight);
  EXPECT_EQ(shop->FindPath("Buy")->GetComponent<engine::ui::Image>()->imageType,
            engine::ui::ImageType::Sliced);
  auto* label = shop->FindPath("Label")->GetComponent<engine::ui::Text>();
  EXPECT_EQ(label->alignment, engine::render::TextAlignment::Right);
  EXPECT_TRUE(shop->FindPath("Sound")->GetComponent<engine::ui::Toggle>()->isOn());
  const auto* list = shop->FindPath("List")->GetComponent<engine::ui::ScrollView>();
  EXPECT_EQ(list->movement, engine::ui::ScrollMovement::Clamped);
  // The JSON names an object, yet the field holds that object's RectTransform, and it is the one
  // in this instance.
  EXPECT_EQ(list->content.Get(), shop->FindPath("Grid")->GetComponent<engine::ui::RectTransform>());
  // Runs the call bound in the JSON: SetText on the label's Text with "Sold", which replaces
  // "Buy".
  shop->FindPath("Buy")->GetComponent<engine::ui::Button>()->Click();
  EXPECT_EQ(label->text, "Sold");
  engine.Shutdown();
}

TEST_F(UiContentTest, WrongValuesAreNamedWithTheirPlace) {
  // Holds six wrong values: three in the Image, two in the Text and one in the Canvas. The
  // components count from 0, so the Image is components[1] in the messages.
  Write("broken", R"({"type": "Template", "root": {"name": "Broken", "components": [
      {"type": "RectTransform"},
      {"type": "Image", "sprite": "coins", "imageType": "tiled", "fillAmount": 2},
      {"type": "Text", "alignment": "middle", "fontSize": 0},
      {"type": "Canvas", "renderMode": "overlay"}]}})");
  const auto errors = Load();
  // Joined into one string so that the checks do not depend on the order of the errors and a
  // failure prints the full list.
  std::string all;
  for (const auto& e : errors)
    all += e.ToString() + "\n";
  EXPECT_NE(all.find("ui/broken.json: $.root.components[1].sprite: unknown sprite 'coins'"),
            std::string::npos)
      << all;
  EXPECT_NE(all.find("components[1].imageType: imageType must be simple, sliced or filled, "
                     "not 'tiled'"),
            std::string::npos)
      << all;
  EXPECT_NE(all.find("components[1].fillAmount: fillAmount must lie in 0..1"), std::string::npos)
      << all;
  EXPECT_NE(all.find("components[2].alignment: alignment must be left, center or right, "
                     "not 'middle'"),
            std::string::npos)
      << all;
  EXPECT_NE(all.find("fontSize must be positive"), std::string::npos) << all;
  EXPECT_NE(all.find("components[3].renderMode: renderMode must be screen or world"),
            std::string::npos)
      << all;
  // Loading has to carry on after the first wrong value, even within one component, and must not
  // report the same value twice.
  EXPECT_EQ(errors.size(), 6u) << all;
}

TEST(UiShippedContent, TheGalleryLoadsAndNamesOnlyKnownThings) {
  engine::Engine engine;
  engine.log().SetStderrEnabled(false);
  engine::AssetDatabase assets(engine);
  engine::RegisterEngineTypes(engine, assets);
  const auto errors = assets.LoadFolder(FS_SOURCE_DIR "/content");
  for (const auto& e : errors) {
    // The game's screens (ui/screens/, ui/shop/) are made of game components, and the
    // game's icons (coin, key, ...) come with the screens' registration: both are unknown
    // here (the content check, with every layer registered, knows them).
    const bool engineUi = e.file.starts_with("ui/") && !e.file.starts_with("ui/screens/") &&
                          !e.file.starts_with("ui/shop/");
    const bool gameIcon = e.message.starts_with("unknown sprite '");
    // For example, a wrong field in ui/gallery.json fails the test, while one under ui/shop/ is
    // passed over.
    if ((engineUi || e.file.starts_with("scenes/ui-gallery")) && !gameIcon)
      ADD_FAILURE() << e.ToString();
  }
  // The loop has nothing to object to when the gallery is absent, so its presence is checked
  // separately.
  ASSERT_NE(assets.FindScene("scenes/ui-gallery"), nullptr);
  ASSERT_NE(assets.FindTemplate("ui/gallery"), nullptr);
}

}  // namespace
}  // namespace fs_test
