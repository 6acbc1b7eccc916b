// The house as the player sees it: the shipped main scene in a hidden 540 × 960 window,
// drawn by the real renderer. From the menu the house opens by itself at its onboarding
// level; every room and its offer are framed on the screen, and a room's close-up shows
// the pieces of its level before and after an upgrade.
//
// With FS_HOUSE_SCREENSHOTS=DIR set, it also writes DIR/house-overview.png,
// DIR/house-room.png and DIR/house-room-upgraded.png.

#include <cstdlib>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/animation/animation_system.h"
#include "engine/content/asset_database.h"
#include "engine/engine.h"
#include "engine/physics_scene/physics_system.h"
#include "engine/render/image.h"
#include "engine/render/renderer.h"
#include "engine/render_scene/graphics_components.h"
#include "engine/render_scene/render_system.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "engine/window/window.h"
#include "game/meta/furniture.h"
#include "game/meta/house.h"
#include "game/meta/house_building_controller.h"
#include "game/meta/room.h"
#include "game/shell/app_controller.h"
#include "game/shell/core_controller.h"
#include "host/register_all_types.h"
#include "support/player_data.h"
#include "ui/ui_house.h"

namespace {

class HouseWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    engine::WindowOptions options;
    options.hidden = true;
    options.vsync = false;
    options.targetFrameRate = 0;
    window = engine::Window::Create(options, error);
    if (!window)
      GTEST_SKIP() << "no window here: " << error;
    engine.log().SetStderrEnabled(false);
    renderer = engine::render::Renderer::Create({}, engine.log(), error);
    ASSERT_NE(renderer, nullptr) << error;
    game::RegisterAllTypes(engine, assets);
    const auto errors = assets.LoadFolder(FS_SOURCE_DIR "/content");
    ASSERT_TRUE(errors.empty()) << errors.front().ToString();
    data = std::make_unique<fs_test::PlayerData>(engine);
    // A player at the house's onboarding level, with coins, consent answered.
    data->preferences->SetString("ABCohort", "Control");
    data->preferences->SetInt("publishing_consent", 1);
    renderSystem = std::make_unique<engine::RenderSystem>(engine, *renderer);
    for (engine::EngineSystem* s : Systems())
      engine.AddSystem(s);
    size = window->drawableSize();
    renderSystem->SetDrawableSize(size);
    engine.input().SetScreenSize(size.x, size.y);
    engine.InstantiateRoots(*assets.FindScene("scenes/main"));
    app = engine.FindObjectOfType<game::AppController>();
    ASSERT_NE(app, nullptr);
    house = &app->GetHouseBuildingController();
    auto& saved = app->savedDataController->SavedData();
    saved.inventory.SetCount(game::SavedDataTUType::LEVEL_IDX(), app->metaDef->house.minimumLevel);
    saved.inventory.SetCount(game::SavedDataTUType::CURRENCY(), 9000);
    // Three rooms bought already, two to buy: both kinds of offer on the overview.
    for (const auto& [id, level] : {std::pair{"living_room", 3}, {"kitchen", 2}, {"bedroom", 1}})
      house->GetRoomData(id).currentLevel = level;
    app->onCurrenciesChanged.Raise();
    app->Quit();  // the menu again, for the level just set
  }
  void TearDown() override {
    if (renderSystem) {
      engine.Shutdown();
      for (engine::EngineSystem* s : Systems())
        engine.RemoveSystem(s);
    }
  }
  std::vector<engine::EngineSystem*> Systems() {
    return {&physics, &animation, &ui, renderSystem.get()};
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      window->PollEvents(nullptr);
      engine.RunFrame(1.0 / 60.0);
    }
  }
  [[nodiscard]] game::UIHouse* ShownHouseScreen() {
    auto* screen = engine.FindObjectOfType<game::UIHouse>();
    return screen != nullptr && screen->object().activeInHierarchy() ? screen : nullptr;
  }
  // Whether the point lies inside the screen, in front of the main camera.
  [[nodiscard]] bool OnScreen(const glm::vec3& world) {
    const auto* camera = engine.FindObjectOfType<engine::Camera>();
    const glm::vec3 viewport = camera->WorldToViewportPoint(world);
    return viewport.z > 0 && viewport.x > 0 && viewport.x < 1 && viewport.y > 0 && viewport.y < 1;
  }
  [[nodiscard]] int ShownPieces(game::Room& room) {
    int shown = 0;
    for (game::Furniture* piece : room.AllFurnitures())
      shown += piece->object().activeInHierarchy() ? 1 : 0;
    return shown;
  }
  void Screenshot(const std::string& name) {
    const char* folder = std::getenv("FS_HOUSE_SCREENSHOTS");
    if (folder == nullptr || *folder == '\0')
      return;
    std::string error;
    EXPECT_TRUE(engine::render::WritePng(renderer->ReadFramebuffer(),
                                         std::string(folder) + "/" + name + ".png", error))
        << error;
  }

  std::unique_ptr<engine::Window> window;
  engine::Engine engine{[] {
    engine::EngineConfig config;
    config.headless = false;
    return config;
  }()};
  engine::AssetDatabase assets{engine};
  std::unique_ptr<fs_test::PlayerData> data;
  std::unique_ptr<engine::render::Renderer> renderer;
  engine::PhysicsSystem physics{engine};
  engine::AnimationSystem animation{engine};
  engine::ui::UISystem ui{engine};
  std::unique_ptr<engine::RenderSystem> renderSystem;
  glm::ivec2 size{0};
  game::AppController* app = nullptr;
  game::HouseBuildingController* house = nullptr;
};

TEST_F(HouseWindowTest, OpensByItselfWithEveryRoomAndOfferOnScreenAndARoomCloseUpChanges) {
  Frames(150);  // the menu, its onboarding frame, the camera's flight to the house
  ASSERT_NE(ShownHouseScreen(), nullptr) << "the house should open by itself at its level";
  game::House* built = house->CurrentHouse();
  ASSERT_NE(built, nullptr);
  ASSERT_GE(built->Rooms().size(), 5u);
  for (game::Room* room : built->Rooms()) {
    EXPECT_TRUE(OnScreen(room->transform().position())) << room->id;
    glm::vec3 corners[4];
    room->selectButton->GetComponent<engine::ui::RectTransform>()->GetOutputCorners(corners);
    const glm::vec2 centre = (glm::vec2(corners[0]) + glm::vec2(corners[2])) * 0.5f;
    EXPECT_TRUE(centre.x > 0 && centre.y > 0 && centre.x < static_cast<float>(size.x) &&
                centre.y < static_cast<float>(size.y))
        << room->id << "'s offer is off the screen";
  }
  Screenshot("house-overview");

  // The garden, bought on the overview, then seen close up and upgraded.
  game::Room& room = *built->FindRoom("garden");
  room.Select();
  ASSERT_EQ(house->SavedLevel(room), 1);
  room.Select();
  Frames(90);
  ASSERT_EQ(house->CurrentRoom(), &room);
  EXPECT_TRUE(OnScreen(room.transform().position()));
  const int piecesBefore = ShownPieces(room);
  Screenshot("house-room");
  room.PayUpgrade();
  Frames(30);  // the sparkles of the upgrade in flight
  EXPECT_EQ(house->SavedLevel(room), 2);
  EXPECT_GT(ShownPieces(room), piecesBefore);
  Screenshot("house-room-upgraded");
}

}  // namespace
