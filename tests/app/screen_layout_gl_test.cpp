// Every core screen laid out on the phone and tablet shapes the game ships for, from a tall
// 9:21 phone to a 3:4 tablet: each shown button and text lies inside the safe area (on the
// screen, above the ad banner's strip) and no two of them overlap.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/main_scene_window.h"
#include "engine/ui/button.h"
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
  }
}

}  // namespace
