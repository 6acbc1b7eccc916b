#pragma once
// Everything the windowed game adds to the headless one: the SDL window with its GL
// context, the renderer and its render system, and mouse/touch input. Pause on focus loss
// goes to the engine's application pause callbacks.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/options.h"
#include "engine/engine.h"
#include "engine/input/input_translator.h"
#include "engine/render/renderer.h"
#include "engine/render_scene/render_system.h"
#include "engine/window/window.h"

namespace engine {
class PhysicsSystem;
}

namespace app {

class GameWindow {
 public:
  // The game time each frame advances by under --capture-every.
  static constexpr double kCaptureStep = 1.0 / 60.0;
  // The widest window the game opens or keeps (a 3:4 tablet); a landscape --size is
  // narrowed to it at the same height.
  static constexpr float kWidestAspect = 3.0f / 4.0f;

  // Null with `error` saying why (no display, no GL 3.3, no font).
  static std::unique_ptr<GameWindow> Create(const Options& options, engine::Engine& engine,
                                            engine::PhysicsSystem& physics, std::string& error);
  ~GameWindow();

  // Events → input, then one engine frame drawn into the back buffer. False once the
  // window was asked to close.
  bool RunFrame();
  // Writes the frame just drawn as a PNG (call before Present); false with the reason.
  bool SaveScreenshot(const std::string& path, std::string& error);
  // Shows the frame, paced to the target frame rate.
  void Present() { window_->SwapBuffers(); }
  // Called in each RunFrame once this frame's input is published, before the engine frame
  // (the steering bot's touch replaces the mouse's there).
  void SetBeforeEngineFrame(std::function<void()> hook) { beforeEngineFrame_ = std::move(hook); }

 private:
  GameWindow(const Options& options, engine::Engine& engine, engine::PhysicsSystem& physics)
      : options_(options), engine_(engine), physics_(physics) {}
  void PrintStats(double frameMilliseconds);

  const Options& options_;
  engine::Engine& engine_;
  engine::PhysicsSystem& physics_;
  std::unique_ptr<engine::Window> window_;
  std::unique_ptr<engine::render::Renderer> renderer_;
  std::unique_ptr<engine::RenderSystem> renderSystem_;
  engine::InputTranslator input_;
  double lastTime_ = 0;
  double statsTime_ = 0;
  int statsFrames_ = 0;
  double statsCpu_ = 0;
  bool paused_ = false;
  std::function<void()> beforeEngineFrame_;
};

}  // namespace app
