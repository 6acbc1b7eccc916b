#pragma once
// An engine with the UI system on a 540 × 960 screen (scale factor 0.5 from the
// 1080 × 1920 design), and helpers that build canvases in code and touch them.

#include <string>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace fs_test {

class UiTest : public ::testing::Test {
 protected:
  UiTest() {
    engine.log().SetStderrEnabled(false);
    engine.log().AddSink(&capture);
    engine.input().SetScreenSize(540, 960);
    engine.AddSystem(&ui);
  }
  // Before the test's own members go: shutting down still calls their listeners.
  void TearDown() override { engine.Shutdown(); }
  ~UiTest() override { engine.RemoveSystem(&ui); }

  // A root canvas object.
  engine::SceneObject* MakeCanvas(int sortOrder = 0,
                                  engine::ui::RenderMode mode = engine::ui::RenderMode::Screen) {
    engine::SceneObject* o = engine.CreateObject("Canvas" + std::to_string(sortOrder));
    auto* canvas = o->AddComponent<engine::ui::Canvas>();
    canvas->sortOrder = sortOrder;
    canvas->renderMode = mode;
    o->AddComponent<engine::ui::RectTransform>();
    return o;
  }
  // An element of `size` centred at `position` (canvas units from the parent's centre).
  engine::SceneObject* MakeElement(engine::SceneObject* parent, const std::string& name,
                                   glm::vec2 position, glm::vec2 size) {
    engine::SceneObject* o = engine.CreateObject(name, parent);
    auto* rect = o->AddComponent<engine::ui::RectTransform>();
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
    return o;
  }
  // The screen pixel of a canvas point (screen canvases on this screen).
  static glm::vec2 Screen(glm::vec2 canvasPoint) {
    return {270.0f + canvasPoint.x * 0.5f, 480.0f + canvasPoint.y * 0.5f};
  }

  void Touch(engine::TouchPhase phase, glm::vec2 canvasPoint) {
    engine.input().InjectTouch(phase, Screen(canvasPoint));
    engine.RunFrame();
  }
  void Idle() {
    engine.input().InjectTouch(engine::TouchPhase::None, engine.input().touch().position);
    engine.RunFrame();
  }
  void Tap(glm::vec2 canvasPoint) {
    Touch(engine::TouchPhase::Began, canvasPoint);
    Touch(engine::TouchPhase::Ended, canvasPoint);
    Idle();
  }
  // Press at `from`, move to `to` in `steps` frames, release there.
  void Drag(glm::vec2 from, glm::vec2 to, int steps = 6) {
    Touch(engine::TouchPhase::Began, from);
    for (int i = 1; i <= steps; ++i)
      Touch(engine::TouchPhase::Moved, from + (to - from) * (static_cast<float>(i) / steps));
    Touch(engine::TouchPhase::Ended, to);
    Idle();
  }

  engine::CaptureSink capture;
  engine::Engine engine;
  engine::ui::UISystem ui{engine};
};

}  // namespace fs_test
