#pragma once
// The UI's event system. Each frame, in BeginFrame (the window has published the input
// by then), it lays the canvases out for the current screen, hands this frame's typed
// text to the focused text field and turns the first touch into pointer events for the
// controls (see pointer_handler.h for who gets what).
//
// The game's own touch handling asks IsPointerOverUI first, so a touch on a button does
// not steer the runner.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/event.h"
#include "engine/engine.h"
#include "engine/render/camera_math.h"
#include "engine/scene/ref.h"
#include "engine/ui/canvas_layout.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/ui_raycast.h"

namespace engine::render {
class FontAtlas;
}

namespace engine::ui {

class TextInput;

class UISystem final : public EngineSystem {
 public:
  explicit UISystem(Engine& engine);
  ~UISystem() override;
  UISystem(const UISystem&) = delete;
  UISystem& operator=(const UISystem&) = delete;

  void BeginFrame(Engine& engine) override;
  // Objects destroyed this frame are gone after it: the layout is taken again before the
  // next ray cast.
  void EndFrame(Engine& engine) override;

  // Every graphic under a screen point (drawable pixels, origin bottom-left), topmost
  // first.
  [[nodiscard]] std::vector<UiHit> RaycastAll(const glm::vec2& screenPoint);
  // Whether the topmost graphic under the point belongs to an interactive element (any
  // control, interactable or not, found from it up to its canvas) or to an InputBlocker.
  [[nodiscard]] bool IsPointerOverUI(const glm::vec2& screenPoint);
  // Lays every canvas out again now, for the current screen and main camera.
  void Refresh();
  [[nodiscard]] const CanvasList& canvases();
  [[nodiscard]] const UiScreen& screen() const { return screen_; }

  // ---- Text fields --------------------------------------------------------------------
  [[nodiscard]] TextInput* focused() const;
  // Gives `input` the typed text from the next frame on (ending the edit of the one that
  // had it); null ends the current edit.
  void Focus(TextInput* input);

  // Text metrics (link hit tests): the renderer's font when there is a RenderSystem,
  // else the one given here, else one loaded on first use.
  void SetFont(const render::FontAtlas* font) { font_ = font; }
  [[nodiscard]] const render::FontAtlas* font();

  // How far (in reference pixels, scaled like the canvas) a touch travels before it is a
  // drag and no longer a click.
  float dragThreshold = 24.0f;
  // Raised after every click an interactable control took, with the clicked object: the
  // place for the click sound every button shares.
  Event<SceneObject*> clicked;

 private:
  struct Press {
    bool active = false;
    Ref<Component> pressHandler;
    Ref<Component> dragHandler;
    glm::vec2 pressPosition{0.0f};
    glm::vec2 lastPosition{0.0f};
    float threshold = 0.0f;  // screen pixels
    bool dragging = false;
    bool pressReleased = false;
  };

  void EnsureLayout();
  void UpdateScreen();
  void HandleTouch(const Touch& touch);
  void BeginPress(const glm::vec2& position);
  void MovePress(const glm::vec2& position, const glm::vec2& delta);
  void EndPress(const glm::vec2& position, bool cancelled);
  [[nodiscard]] PointerEvent MakeEvent(const glm::vec2& position, const glm::vec2& delta) const;

  Engine& engine_;
  UiScreen screen_;
  render::CameraData camera_;
  CanvasList canvases_;
  bool layoutFresh_ = false;
  Press press_;
  Ref<Component> focused_;
  const render::FontAtlas* font_ = nullptr;
  std::unique_ptr<render::FontAtlas> ownFont_;
  bool fontFailed_ = false;
};

// The first PointerHandler component from `object` up to `stop` (included) that takes
// presses (or drags): its own object's components first, in order. Null when none does.
[[nodiscard]] Component* FindPointerHandler(SceneObject* object, const SceneObject* stop,
                                            bool drag);

// engine's UISystem's answer, or false without one (headless tools, tests without UI).
[[nodiscard]] bool IsPointerOverUI(Engine& engine, const glm::vec2& screenPoint);

}  // namespace engine::ui
