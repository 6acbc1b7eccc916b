#include "app/game_window.h"

#include <chrono>
#include <cstdio>
#include <optional>

#include "engine/physics_scene/physics_system.h"
#include "engine/render/image.h"

namespace app {

namespace {

double NowSeconds() {
  using Clock = std::chrono::steady_clock;
  return std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
}

}  // namespace

std::unique_ptr<GameWindow> GameWindow::Create(const Options& options, engine::Engine& engine,
                                               engine::PhysicsSystem& physics, std::string& error) {
  std::unique_ptr<GameWindow> game(new GameWindow(options, engine, physics));
  engine::WindowOptions windowOptions;
  if (options.size) {
    windowOptions.width = options.size->width;
    windowOptions.height = options.size->height;
  }
  windowOptions.targetFrameRate = engine.time().targetFrameRate();
#if !defined(__EMSCRIPTEN__)
  // The game is portrait: a desktop window wider than a 3:4 tablet would stretch the 3D view
  // (the screens fit any shape). In the browser the page sizes the canvas; it is left alone.
  windowOptions.maxAspect = kWidestAspect;
#endif
  if (options.captureEvery) {
    // Capture frames come as fast as they can be drawn; the game's clock is the fixed step.
    windowOptions.vsync = false;
    windowOptions.targetFrameRate = 0;
  }
  if (const glm::ivec2 wanted(windowOptions.width, windowOptions.height),
      kept = engine::KeepWithinAspect(wanted, windowOptions.maxAspect);
      kept != wanted) {
    std::fprintf(stderr, "fortune-sprint: the game is portrait: the %dx%d window opens as %dx%d\n",
                 wanted.x, wanted.y, kept.x, kept.y);
  }
  game->window_ = engine::Window::Create(windowOptions, error);
  if (!game->window_)
    return nullptr;
  engine::render::RendererOptions rendererOptions;
  // The font's atlas is baked once and kept in the data folder.
  rendererOptions.font.cache = engine.platform().files;
  game->renderer_ = engine::render::Renderer::Create(rendererOptions, engine.log(), error);
  if (!game->renderer_)
    return nullptr;
  game->renderSystem_ = std::make_unique<engine::RenderSystem>(engine, *game->renderer_);
  engine.AddSystem(game->renderSystem_.get());
  // The desktop has no rotation setting: the game takes the window's shape as it comes.
  engine.platform().readAutoRotation = [resizable = windowOptions.resizable] {
    return std::optional<bool>(resizable);
  };
  game->window_->onFocusChanged = [e = &engine, g = game.get()](bool focused) {
    e->BroadcastApplicationFocus(focused);
    if (g->paused_ == focused) {  // pause when focus goes, resume when it comes back
      g->paused_ = !focused;
      e->BroadcastApplicationPause(g->paused_);
    }
  };
  game->lastTime_ = NowSeconds();
  game->statsTime_ = game->lastTime_;
  return game;
}

GameWindow::~GameWindow() {
  if (renderSystem_)
    engine_.RemoveSystem(renderSystem_.get());
}

bool GameWindow::RunFrame() {
  window_->PollEvents(&input_);
  if (window_->quitRequested())
    return false;
  const double now = NowSeconds();
  // Real time by default; a capture steps the game by exactly one 60th of a second per frame
  // so that the frames it saves are the same on every machine and every run.
  const double delta = options_.captureEvery ? kCaptureStep : now - lastTime_;
  lastTime_ = now;

  engine::InputState& input = engine_.input();
  input_.PublishFrame(input);
  const glm::ivec2 drawable = window_->drawableSize();
  input.SetScreenSize(drawable.x, drawable.y);
  renderSystem_->SetDrawableSize(drawable);
  if (options_.physicsDebug) {
    std::vector<engine::physics::DebugLine> lines;
    physics_.world().CollectDebugLines(lines);
    for (const auto& l : lines)
      renderSystem_->debugLines().push_back({l.from, l.to, l.color});
  }
  if (!options_.captureEvery && window_->targetFrameRate() != engine_.time().targetFrameRate()) {
    window_->SetTargetFrameRate(engine_.time().targetFrameRate());
  }
  if (beforeEngineFrame_)
    beforeEngineFrame_();
  const double cpuStart = NowSeconds();
  engine_.RunFrame(delta);
  const double cpu = (NowSeconds() - cpuStart) * 1000.0;
  if (options_.stats)
    PrintStats(cpu);
  return !engine_.quitRequested();
}

void GameWindow::PrintStats(double frameMilliseconds) {
  ++statsFrames_;
  statsCpu_ += frameMilliseconds;
  const double now = NowSeconds();
  if (now - statsTime_ < 1.0)
    return;
  const engine::render::RenderStats& s = renderer_->stats();
  std::printf("fps %.1f  frame cpu %.2f ms  render cpu %.2f ms  draw calls %d  triangles %lld\n",
              statsFrames_ / (now - statsTime_), statsCpu_ / statsFrames_, s.cpuMilliseconds,
              s.drawCalls, s.triangles);
  std::fflush(stdout);
  statsTime_ = now;
  statsFrames_ = 0;
  statsCpu_ = 0;
}

bool GameWindow::SaveScreenshot(const std::string& path, std::string& error) {
  return engine::render::WritePng(renderer_->ReadFramebuffer(), path, error);
}

}  // namespace app
