// Every core screen laid out on the phone and tablet shapes the game ships for, from a tall
// 9:21 phone to a 3:4 tablet: each shown button and text lies inside the safe area (on the
// screen, above the ad banner's strip) and no two of them overlap. At the victory the runner,
// framed by the win views, stands clear of every panel. The main menu and the in-run screen
// name the level that is played.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/main_scene_window.h"
#include "engine/render_scene/graphics_components.h"
#include "engine/render_scene/mesh_def.h"
#include "engine/ui/button.h"
#include "game/runner/cam_controller.h"
#include "game/runner/player.h"
#include "game/shell/app_controller.h"
#include "game/shell/core_controller.h"
#include "toolkit/menus/ui_menus_controller.h"
#include "ui/ui_core_game.h"
#include "ui/ui_game_over.h"
#include "ui/ui_hud.h"
#include "ui/ui_main_menu.h"
#include "ui/ui_menu.h"
#include "ui/ui_victory.h"

namespace {

// The banner strip's height in design units (the content's reservedBottom).
constexpr float kBanner = 150.0f;

struct Box {
  std::string what;
  glm::vec2 min{0.0f};
  glm::vec2 max{0.0f};
  const engine::SceneObject* object = nullptr;
};

class ScreenLayoutTest : public fs_test::MainSceneWindowTest {
 protected:
  void SetUp() override {
    data.preferences->SetString("ABCohort", "Control");
    data.preferences->SetInt("publishing_consent", 1);
    StartMainScene();
    if (IsSkipped() || HasFatalFailure())
      return;
    auto* menus = engine.FindObjectOfType<toolkit::UIMenusController>();
    ASSERT_NE(menus, nullptr);
    root = &menus->object();
  }

  void Resize(glm::ivec2 pixels) {
    size = pixels;
    renderSystem->SetDrawableSize(pixels);
    engine.input().SetScreenSize(pixels.x, pixels.y);
    Frames(2);
  }

  // The shown buttons and texts of `screen`, each as its screen rectangle.
  std::vector<Box> Parts(const engine::SceneObject& screen) {
    std::vector<Box> out;
    for (auto* rect : screen.GetComponentsInChildren<engine::ui::RectTransform>()) {
      if (!rect->object().activeInHierarchy() || rect->groupAlpha() < 0.05f)
        continue;
      const auto* text = rect->GetComponent<engine::ui::Text>();
      const bool isButton = rect->GetComponent<engine::ui::Button>() != nullptr;
      if (!isButton && (text == nullptr || text->text.empty()))
        continue;
      glm::vec3 corners[4];
      rect->GetOutputCorners(corners);
      const glm::vec2 span = glm::abs(glm::vec2(corners[2]) - glm::vec2(corners[0]));
      if (isButton && text == nullptr && span.x >= 0.9f * static_cast<float>(size.x) &&
          span.y >= 0.6f * static_cast<float>(size.y))
        continue;  // a touch catcher over the whole screen (tap anywhere to play), not a button
      Box box{rect->object().name() + (text != nullptr ? " \"" + text->text + "\"" : ""),
              glm::min(glm::vec2(corners[0]), glm::vec2(corners[2])),
              glm::max(glm::vec2(corners[0]), glm::vec2(corners[2])), &rect->object()};
      out.push_back(box);
    }
    return out;
  }

  static bool Inside(const engine::SceneObject* inner, const engine::SceneObject* outer) {
    for (const engine::SceneObject* o = inner; o != nullptr; o = o->parent()) {
      if (o == outer)
        return true;
    }
    return false;
  }

  // `screen` with the coin and key counters shown over it.
  void ExpectLaidOut(const engine::SceneObject& screen, const std::string& context) {
    auto* canvas = screen.GetComponent<engine::ui::Canvas>();
    ASSERT_NE(canvas, nullptr) << context;
    const float banner = kBanner * canvas->scaleFactor();
    std::vector<Box> parts = Parts(screen);
    auto* hud = engine.FindObjectOfType<game::UIHud>();
    ASSERT_NE(hud, nullptr);
    for (Box& b : Parts(hud->object()))
      parts.push_back(std::move(b));
    EXPECT_FALSE(parts.empty()) << context;
    constexpr float kSlack = 1.0f;  // pixels of rounding
    for (const Box& b : parts) {
      EXPECT_GE(b.min.x, -kSlack) << context << ": " << b.what << " leaves the screen's left";
      EXPECT_LE(b.max.x, static_cast<float>(size.x) + kSlack)
          << context << ": " << b.what << " leaves the screen's right";
      EXPECT_LE(b.max.y, static_cast<float>(size.y) + kSlack)
          << context << ": " << b.what << " leaves the screen's top";
      EXPECT_GE(b.min.y, banner - kSlack) << context << ": " << b.what << " is under the banner";
    }
    for (std::size_t i = 0; i < parts.size(); ++i) {
      for (std::size_t j = i + 1; j < parts.size(); ++j) {
        const Box& a = parts[i];
        const Box& b = parts[j];
        if (Inside(a.object, b.object) || Inside(b.object, a.object))
          continue;  // a button's own label
        const glm::vec2 lo = glm::max(a.min, b.min);
        const glm::vec2 hi = glm::min(a.max, b.max);
        const bool overlap = hi.x - lo.x > 2.0f && hi.y - lo.y > 2.0f;
        EXPECT_FALSE(overlap) << context << ": " << a.what << " overlaps " << b.what;
      }
    }
  }

  // The runner's rectangle on the screen: the corners of its meshes' boxes, projected by
  // the main camera; none while there is no runner or one of its corners lies behind the
  // camera.
  std::optional<Box> RunnerOnScreen() {
    const game::Player* runner = app->coreGame->CurrentPlayer();
    const engine::Camera* camera = engine::Camera::Main(engine);
    if (runner == nullptr || camera == nullptr || runner->visualCont.Get() == nullptr)
      return std::nullopt;
    Box out{"the runner", glm::vec2(1e9f), glm::vec2(-1e9f)};
    bool any = false;
    for (const auto* renderer :
         runner->visualCont->object()->GetComponentsInChildren<engine::MeshRenderer>()) {
      if (!renderer->isActiveAndEnabled())
        continue;
      const glm::mat4 world = renderer->transform().localToWorldMatrix();
      const auto& [low, high] = MeshBounds(renderer->mesh);
      for (int corner = 0; corner < 8; ++corner) {
        const glm::vec3 local{(corner & 1) != 0 ? high.x : low.x,
                              (corner & 2) != 0 ? high.y : low.y,
                              (corner & 4) != 0 ? high.z : low.z};
        const glm::vec3 p = camera->WorldToScreenPoint(glm::vec3(world * glm::vec4(local, 1.0f)));
        if (p.z <= 0.0f)
          return std::nullopt;
        out.min = glm::min(out.min, glm::vec2(p));
        out.max = glm::max(out.max, glm::vec2(p));
        any = true;
      }
    }
    if (!any)
      return std::nullopt;
    return out;
  }

  const std::pair<glm::vec3, glm::vec3>& MeshBounds(const engine::MeshDef& mesh) {
    const std::string key = mesh.Key();
    auto found = meshBounds_.find(key);
    if (found != meshBounds_.end())
      return found->second;
    const engine::render::MeshData data = mesh.Build();
    std::pair<glm::vec3, glm::vec3> bounds{glm::vec3(0.0f), glm::vec3(0.0f)};
    if (!data.positions.empty()) {
      bounds = {data.positions.front(), data.positions.front()};
      for (const glm::vec3& p : data.positions) {
        bounds.first = glm::min(bounds.first, p);
        bounds.second = glm::max(bounds.second, p);
      }
    }
    return meshBounds_.emplace(key, bounds).first->second;
  }

  // The panels of the shown victory: its texts and buttons, the score card and the gauge.
  std::vector<Box> VictoryPanels(game::UIVictory& victory) {
    std::vector<Box> panels = Parts(victory.object());
    for (const char* path : {"Panel", "Multiply/Gauge"}) {
      engine::SceneObject* o = victory.object().FindPath(path);
      if (o == nullptr || !o->activeInHierarchy()) {
        ADD_FAILURE() << "the victory has no shown " << path;
        continue;
      }
      glm::vec3 corners[4];
      o->GetComponent<engine::ui::RectTransform>()->GetOutputCorners(corners);
      panels.push_back({path, glm::min(glm::vec2(corners[0]), glm::vec2(corners[2])),
                        glm::max(glm::vec2(corners[0]), glm::vec2(corners[2])), o});
    }
    return panels;
  }

  // Plays the runner's win and the victory under each win view (the plain one and the
  // orbit of a best score) and checks, across the views' motion, that the whole runner is
  // on the screen and clear of every panel.
  void ExpectRunnerClearAtTheVictory(const std::string& context) {
    auto* victory = root->GetComponentInChildren<game::UIVictory>(true);
    ASSERT_NE(victory, nullptr);
    game::CamController* cam = app->coreGame->cam.Get();
    game::Player* runner = app->coreGame->CurrentPlayer();
    ASSERT_NE(cam, nullptr);
    ASSERT_NE(runner, nullptr);
    runner->SetAnimTrigger("Win");
    for (const bool best : {false, true}) {
      const std::string view = context + (best ? " best-score win view" : " win view");
      cam->Win(best);
      victory->Show();
      Seconds(1.5);  // the move from the run view
      const std::vector<Box> panels = VictoryPanels(*victory);
      // Three seconds: the plain view's push in, and the best view's sweep from one side
      // to the other.
      for (int sample = 0; sample < 4; ++sample) {
        Seconds(0.75);
        const std::optional<Box> seen = RunnerOnScreen();
        ASSERT_TRUE(seen.has_value()) << view << ": the runner is not in front of the camera";
        const Box& r = *seen;
        const float banner = kBanner * victory->GetComponent<engine::ui::Canvas>()->scaleFactor();
        EXPECT_TRUE(r.min.x >= 0.0f && r.max.x <= static_cast<float>(size.x) && r.min.y >= banner &&
                    r.max.y <= static_cast<float>(size.y))
            << view << ": the runner leaves the screen (" << r.min.x << "," << r.min.y << ")-("
            << r.max.x << "," << r.max.y << ")";
        for (const Box& p : panels) {
          const glm::vec2 lo = glm::max(r.min, p.min);
          const glm::vec2 hi = glm::min(r.max, p.max);
          EXPECT_FALSE(hi.x - lo.x > 0.0f && hi.y - lo.y > 0.0f)
              << view << " at " << 1.5 + 0.75 * (sample + 1) << " s: " << p.what
              << " covers the runner (runner y " << r.min.y << "-" << r.max.y << ", panel y "
              << p.min.y << "-" << p.max.y << ")";
        }
      }
      victory->Hide();
      cam->Warmup();
      Seconds(0.5);
    }
  }

  std::map<std::string, std::pair<glm::vec3, glm::vec3>> meshBounds_;

  template <class Screen>
  void ShowAndCheck(const std::string& name, const std::string& context) {
    auto* screen = root->GetComponentInChildren<Screen>(true);
    ASSERT_NE(screen, nullptr) << name;
    screen->Show();
    Seconds(1.5);
    ExpectLaidOut(screen->object(), context + " " + name);
    screen->Hide();
    Seconds(0.4);
  }
};

TEST_F(ScreenLayoutTest, EveryCoreScreenFitsEveryShapeAboveTheBanner) {
  const struct {
    const char* shape;
    glm::ivec2 pixels;
  } shapes[] = {
      {"9:16 540x960", {540, 960}},     {"3:4 1536x2048", {1536, 2048}},
      {"9:19.5 720x1560", {720, 1560}}, {"9:19.5 1080x2340", {1080, 2340}},
      {"9:21 1440x3360", {1440, 3360}}, {"3:4 768x1024", {768, 1024}},
  };
  for (const auto& s : shapes) {
    Resize(s.pixels);
    ShowAndCheck<game::UIMainMenu>("main menu", s.shape);
    ShowAndCheck<game::UICoreGame>("in-run", s.shape);
    ShowAndCheck<game::UIVictory>("victory", s.shape);
    ShowAndCheck<game::UIGameOver>("game over", s.shape);
    ExpectRunnerClearAtTheVictory(s.shape);
  }
}

TEST_F(ScreenLayoutTest, TheMenuAndTheRunNameTheLevelPlayedFromADevelopmentStart) {
  constexpr std::int64_t kLevel = 7;  // index: "Level 8"
  app->PrepareLevelAtNextQuit(kLevel);
  app->Quit();  // as the first frame does under --level
  Seconds(1.0);
  auto* menu = root->GetComponentInChildren<game::UIMainMenu>(true);
  ASSERT_NE(menu, nullptr);
  ASSERT_TRUE(menu->object().activeInHierarchy());
  ASSERT_NE(menu->level.Get(), nullptr);
  EXPECT_EQ(menu->level->currentValue(), kLevel + 1);
  ASSERT_NE(menu->level->text.Get(), nullptr);
  EXPECT_EQ(menu->level->text->text(), "Level 8");
  menu->Show();  // shown again once the level is warmed up: still the level to play
  EXPECT_EQ(menu->level->text->text(), "Level 8");

  for (int i = 0; i < 400 && !app->coreGame->IsReadyToPlay(); ++i)
    Frames(1);
  app->Go();
  auto* run = root->GetComponentInChildren<game::UICoreGame>(true);
  ASSERT_NE(run, nullptr);
  for (int i = 0; i < 60 && !run->object().activeInHierarchy(); ++i)
    Frames(1);
  ASSERT_TRUE(run->object().activeInHierarchy());
  // The run's counter counts up to the level played, then names it.
  ASSERT_NE(run->level.Get(), nullptr);
  EXPECT_EQ(run->level->targetValue, kLevel + 1);
  Seconds(2.0);
  EXPECT_EQ(run->level->currentValue(), kLevel + 1);
  ASSERT_NE(run->level->text.Get(), nullptr);
  EXPECT_EQ(run->level->text->text(), "Level 8");
}

}  // namespace
