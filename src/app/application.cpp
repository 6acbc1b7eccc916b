#include "app/application.h"

#include <chrono>
#include <cstdio>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/autoplay_report.h"
#include "app/game_window.h"
#include "engine/core/random.h"
#include "engine/engine.h"
#include "engine/platform/temporary_folder.h"
#include "game/shell/app_controller.h"
#include "host/bot/autoplay_session.h"
#include "host/game_host.h"

namespace app {

namespace {

// Options this build cannot honour say so instead of being silently ignored.
int RefuseUnavailable(const Options& options) {
  auto refuse = [](const char* what) {
    std::fprintf(stderr, "fortune-sprint: %s\n", what);
    return 2;
  };
  if (options.headless) {
    if (options.screenshot)
      return refuse("--screenshot needs the game window (drop --headless)");
    if (options.stats)
      return refuse("--stats reports the renderer (drop --headless)");
    if (options.physicsDebug)
      return refuse("--physics-debug draws in the window (drop --headless)");
    if (options.size)
      return refuse("--size sets the window (drop --headless)");
  }
  return 0;
}

// One run of the game, stage by stage. Its members are destroyed from the last up: the bot,
// the window, the host (and its engine), then the bot's data folder.
class ApplicationRun {
 public:
  explicit ApplicationRun(const Options& options) : options_(options) {}

  // Each stage reports its own failure on stderr and returns false.
  bool CreateHost();
  bool OpenWindow();
  bool StartScene();
  void PrepareLevel();
  void StartAutoplay();
  // The frame loop; false when a screenshot could not be saved.
  bool RunFrames();
  // The bot's summary line; false when the bot could not play on.
  bool ReportAutoplay();
  void Shutdown();

 private:
  bool ChooseDataFolder(game::GameHostOptions& hostOptions);

  const Options& options_;
  std::unique_ptr<engine::TemporaryFolder> botFolder_;
  std::unique_ptr<game::GameHost> host_;
  std::unique_ptr<GameWindow> window_;
  std::unique_ptr<game::bot::AutoplaySession> autoplay_;
  bool autoplayDone_ = false;
  std::int64_t framesRun_ = 0;
  double wallSeconds_ = 0;
};

bool ApplicationRun::CreateHost() {
  game::GameHostOptions hostOptions;
  hostOptions.contentDir = options_.contentDir;
  hostOptions.seed = options_.seed;
  hostOptions.cohort = options_.cohort;
  hostOptions.languageCode = options_.languageCode;
  hostOptions.headless = options_.headless;
  if (!ChooseDataFolder(hostOptions))
    return false;
  std::vector<std::string> errors;
  host_ = game::GameHost::Create(hostOptions, errors);
  if (!host_) {
    for (const std::string& e : errors)
      std::fprintf(stderr, "%s\n", e.c_str());
    std::fprintf(stderr, "fortune-sprint: cannot start (content folder %s)\n",
                 options_.contentDir.c_str());
    return false;
  }
  return true;
}

// The bot plays in a throw-away data folder unless one is given.
bool ApplicationRun::ChooseDataFolder(game::GameHostOptions& hostOptions) {
  try {
    if (options_.dataDir) {
      hostOptions.dataDir = *options_.dataDir;
    } else if (options_.autoplayLevels) {
      botFolder_ = std::make_unique<engine::TemporaryFolder>("fortune-sprint-bot-");
      hostOptions.dataDir = botFolder_->path();
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "fortune-sprint: %s\n", e.what());
    return false;
  }
  return true;
}

bool ApplicationRun::OpenWindow() {
  if (options_.headless)
    return true;
  std::string error;
  window_ = GameWindow::Create(options_, host_->engine(), host_->physics(), error);
  if (!window_) {
    std::fprintf(stderr, "fortune-sprint: cannot open the game window: %s (try --headless)\n",
                 error.c_str());
    return false;
  }
  return true;
}

bool ApplicationRun::StartScene() {
  std::string error;
  if (!host_->StartScene(options_.scene, error)) {
    std::fprintf(stderr, "fortune-sprint: %s (see --scene)\n", error.c_str());
    return false;
  }
  return true;
}

void ApplicationRun::PrepareLevel() {
  if (!options_.level)
    return;
  if (auto* app = host_->engine().FindObjectOfType<game::AppController>()) {
    app->PrepareLevelAtNextQuit(*options_.level);
  } else {
    std::fprintf(stderr, "fortune-sprint: --level needs the game scene (scene '%s' has none)\n",
                 options_.scene.c_str());
  }
}

// --autoplay: the steering bot plays the levels, through the screens.
void ApplicationRun::StartAutoplay() {
  if (!options_.autoplayLevels)
    return;
  game::bot::BotOptions bot;
  bot.skill = options_.botSkill;
  bot.seed = static_cast<std::int32_t>(options_.seed.value_or(1) & 0x7fffffff);
  autoplay_ =
      std::make_unique<game::bot::AutoplaySession>(host_->engine(), *options_.autoplayLevels, bot);
  if (window_)
    autoplay_->endPauseSeconds = 3;  // time to see the finish, or the fall
  autoplay_->onLevel = [](const game::bot::LevelResult& r) {
    std::printf("%s\n", LevelLine(r).c_str());
    std::fflush(stdout);
  };
}

bool ApplicationRun::RunFrames() {
  engine::Engine& engine = host_->engine();
  // The bot's touch goes in after the window has published this frame's input.
  if (window_ && autoplay_)
    window_->SetBeforeEngineFrame([this] { autoplayDone_ = !autoplay_->BeforeFrame(); });
  const auto wallStart = std::chrono::steady_clock::now();
  bool saved = true;
  for (std::int64_t frame = 0; !engine.quitRequested(); ++frame) {
    const bool last = options_.frames && frame + 1 >= *options_.frames;
    if (!window_) {
      if (autoplay_ && !autoplay_->BeforeFrame())
        break;
      engine.RunFrame();
    } else {
      if (!window_->RunFrame() || autoplayDone_)
        break;
      if (last && options_.screenshot) {
        std::string error;
        if (!window_->SaveScreenshot(*options_.screenshot, error)) {
          std::fprintf(stderr, "fortune-sprint: %s\n", error.c_str());
          saved = false;
        }
      }
      window_->Present();
    }
    ++framesRun_;
    if (last)
      break;
  }
  wallSeconds_ =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  return saved;
}

bool ApplicationRun::ReportAutoplay() {
  if (!autoplay_)
    return true;
  std::printf(
      "%s\n",
      SummaryLine(autoplay_->results(), autoplay_->coins(), framesRun_, wallSeconds_).c_str());
  std::fflush(stdout);
  if (autoplay_->failed()) {
    std::fprintf(stderr, "fortune-sprint: the bot could not play on (see the log above)\n");
    return false;
  }
  if (const int errors = autoplay_->errors()) {
    std::fprintf(stderr, "fortune-sprint: %d level(s) never ended (see the \"error\" lines)\n",
                 errors);
    return false;
  }
  return true;
}

// The scene goes while the window (and its GL context) still exists.
void ApplicationRun::Shutdown() {
  host_->engine().Shutdown();
  window_.reset();
  host_.reset();
}

}  // namespace

int RunApplication(const Options& options) {
  if (int refused = RefuseUnavailable(options))
    return refused;
  if (options.seed)
    engine::SetClockSeedOverride(*options.seed);
  ApplicationRun run(options);
  if (!run.CreateHost() || !run.OpenWindow() || !run.StartScene())
    return 1;
  run.PrepareLevel();
  run.StartAutoplay();
  const bool saved = run.RunFrames();
  const bool played = run.ReportAutoplay();
  run.Shutdown();
  return saved && played ? 0 : 1;
}

}  // namespace app
