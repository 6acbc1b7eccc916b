#include "app/application.h"

#include <algorithm>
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

}  // namespace

int RunApplication(const Options& options) {
  if (int refused = RefuseUnavailable(options))
    return refused;

  if (options.seed)
    engine::SetClockSeedOverride(*options.seed);
  // The bot plays in a throw-away data folder unless one is given.
  std::unique_ptr<engine::TemporaryFolder> botFolder;
  game::GameHostOptions hostOptions;
  hostOptions.contentDir = options.contentDir;
  hostOptions.seed = options.seed;
  hostOptions.cohort = options.cohort;
  hostOptions.languageCode = options.languageCode;
  hostOptions.headless = options.headless;
  try {
    if (options.dataDir) {
      hostOptions.dataDir = *options.dataDir;
    } else if (options.autoplayLevels) {
      botFolder = std::make_unique<engine::TemporaryFolder>("fortune-sprint-bot-");
      hostOptions.dataDir = botFolder->path();
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "fortune-sprint: %s\n", e.what());
    return 1;
  }
  std::vector<std::string> errors;
  std::unique_ptr<game::GameHost> host = game::GameHost::Create(hostOptions, errors);
  if (!host) {
    for (const std::string& e : errors)
      std::fprintf(stderr, "%s\n", e.c_str());
    // The content loads first: when it had no error, the player data folder failed.
    const bool content = std::any_of(errors.begin(), errors.end(), [](const std::string& e) {
      return e.starts_with("content error: ");
    });
    if (content) {
      std::fprintf(stderr, "fortune-sprint: cannot start (content folder %s)\n",
                   options.contentDir.c_str());
    } else {
      std::fprintf(stderr, "fortune-sprint: cannot start (data folder %s)\n",
                   hostOptions.dataDir.empty() ? "of the system; pass one with --data-dir"
                                               : hostOptions.dataDir.c_str());
    }
    return 1;
  }
  engine::Engine& engine = host->engine();
  std::unique_ptr<GameWindow> window;
  if (!options.headless) {
    std::string error;
    window = GameWindow::Create(options, engine, host->physics(), error);
    if (!window) {
      std::fprintf(stderr, "fortune-sprint: cannot open the game window: %s (try --headless)\n",
                   error.c_str());
      return 1;
    }
  }
  {
    std::string error;
    if (!host->StartScene(options.scene, error)) {
      std::fprintf(stderr, "fortune-sprint: %s (see --scene)\n", error.c_str());
      return 2;  // a wrong --scene value, like every other wrong command-line value
    }
  }
  if (options.level) {
    if (auto* app = engine.FindObjectOfType<game::AppController>()) {
      app->PrepareLevelAtNextQuit(*options.level);
    } else {
      std::fprintf(stderr, "fortune-sprint: --level needs the game scene (scene '%s' has none)\n",
                   options.scene.c_str());
    }
  }
  // --autoplay: the steering bot plays the levels, through the screens.
  std::unique_ptr<game::bot::AutoplaySession> autoplay;
  if (options.autoplayLevels) {
    game::bot::BotOptions bot;
    bot.skill = options.botSkill;
    bot.seed = static_cast<std::int32_t>(options.seed.value_or(1) & 0x7fffffff);
    autoplay = std::make_unique<game::bot::AutoplaySession>(engine, *options.autoplayLevels, bot);
    if (window)
      autoplay->endPauseSeconds = 3;  // time to see the finish, or the fall
    autoplay->onLevel = [](const game::bot::LevelResult& r) {
      std::printf("%s\n", LevelLine(r).c_str());
      std::fflush(stdout);
    };
  }
  // The bot's touch goes in after the window has published this frame's input.
  bool autoplayDone = false;
  if (window && autoplay)
    window->SetBeforeEngineFrame([&] { autoplayDone = !autoplay->BeforeFrame(); });
  const auto wallStart = std::chrono::steady_clock::now();
  std::int64_t framesRun = 0;
  int exitCode = 0;
  for (std::int64_t frame = 0; !engine.quitRequested(); ++frame) {
    const bool last = options.frames && frame + 1 >= *options.frames;
    if (!window) {
      if (autoplay && !autoplay->BeforeFrame())
        break;
      engine.RunFrame();
    } else {
      if (!window->RunFrame() || autoplayDone)
        break;
      if (last && options.screenshot) {
        std::string error;
        if (!window->SaveScreenshot(*options.screenshot, error)) {
          std::fprintf(stderr, "fortune-sprint: %s\n", error.c_str());
          exitCode = 1;
        }
      }
      window->Present();
    }
    ++framesRun;
    if (last)
      break;
  }
  if (autoplay) {
    const double wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    std::printf(
        "%s\n",
        SummaryLine(autoplay->results(), autoplay->coins(), framesRun, wallSeconds).c_str());
    std::fflush(stdout);
    if (autoplay->failed()) {
      std::fprintf(stderr, "fortune-sprint: the bot could not play on (see the log above)\n");
      exitCode = 1;
    }
  }
  // The scene goes while the window (and its GL context) still exists.
  engine.Shutdown();
  window.reset();
  host.reset();
  return exitCode;
}

}  // namespace app
