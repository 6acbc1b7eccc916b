#include "app/application.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

#include "app/autoplay_report.h"
#include "app/game_window.h"
#include "engine/core/random.h"
#include "engine/engine.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/file_store.h"
#include "engine/platform/temporary_folder.h"
#include "game/shell/app_controller.h"
#include "host/bot/autoplay_session.h"
#include "host/game_host.h"
#include "toolkit/persistent_data_utils.h"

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
    if (options.captureEvery)
      return refuse("--capture-every saves the window's frames (drop --headless)");
  }
  return 0;
}

// One instance at a time writes a data folder: it holds the folder's lock for as long as it
// runs. With --no-save the run plays on a copy of the player's files in a throw-away folder
// and leaves the folder alone, unlocked. Returns the exit code when the game must not start.
int GuardDataFolder(const Options& options, std::string& dataDir,
                    std::unique_ptr<engine::DataFolderLock>& lock,
                    std::unique_ptr<engine::TemporaryFolder>& copy) {
  if (options.noSave) {
    copy = std::make_unique<engine::TemporaryFolder>("fortune-sprint-no-save-");
    engine::FileStore to(copy->path());
    if (std::filesystem::is_directory(dataDir)) {
      for (const std::string& problem : engine::CopyDataFiles(
               engine::FileStore(dataDir), to, toolkit::PersistentDataUtils::kMaxRecordBytes))
        std::fprintf(stderr, "fortune-sprint: not copied for this run: %s\n", problem.c_str());
    }
    dataDir = copy->path();
    return 0;
  }
  lock = std::make_unique<engine::DataFolderLock>(dataDir);
  switch (lock->status()) {
    case engine::DataFolderLock::Status::Held:
      break;
    case engine::DataFolderLock::Status::InUse:
      std::fprintf(stderr,
                   "fortune-sprint: %s; close it, or pass --no-save to play without saving\n",
                   lock->error().c_str());
      return 1;
    case engine::DataFolderLock::Status::Failed:
      std::fprintf(stderr, "fortune-sprint: %s; playing on without the lock\n",
                   lock->error().c_str());
      break;
  }
  return 0;
}

// One run of the game, stage by stage. Its members are destroyed from the last up: the bot,
// the window, the host (and its engine), then the data folder's lock and the throw-away folders.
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
  // One pass of the frame loop; false once the loop is over (quit, bot done, frame limit).
  bool StepFrame();
  // The bot's summary line; false when the bot could not play on.
  bool ReportAutoplay();
  void Shutdown();

 private:
  bool ChooseDataFolder(game::GameHostOptions& hostOptions);
  // Writes the frame just drawn as <capture dir>/frame-NNNNNN.png; false (said on stderr)
  // when it cannot, which ends the capture.
  bool SaveCapture(std::int64_t frame);

  // A copy: in the browser the run outlives main's arguments.
  const Options options_;
  std::unique_ptr<engine::TemporaryFolder> botFolder_;
  std::unique_ptr<engine::TemporaryFolder> noSaveFolder_;
  std::unique_ptr<engine::DataFolderLock> folderLock_;
  std::unique_ptr<game::GameHost> host_;
  std::unique_ptr<GameWindow> window_;
  std::unique_ptr<game::bot::AutoplaySession> autoplay_;
  bool autoplayDone_ = false;
  bool screenshotSaved_ = true;
  std::int64_t framesRun_ = 0;
  std::chrono::steady_clock::time_point wallStart_;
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
    // The content loads first: when it had no error, the player data folder failed.
    const bool content = std::any_of(errors.begin(), errors.end(), [](const std::string& e) {
      return e.starts_with("content error: ");
    });
    if (content) {
      std::fprintf(stderr, "fortune-sprint: cannot start (content folder %s)\n",
                   options_.contentDir.c_str());
    } else {
      std::fprintf(stderr, "fortune-sprint: cannot start (data folder %s)\n",
                   hostOptions.dataDir.empty() ? "of the system; pass one with --data-dir"
                                               : hostOptions.dataDir.c_str());
    }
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
    } else {
      hostOptions.dataDir = engine::ResolveDataFolder(std::nullopt);
    }
    if (GuardDataFolder(options_, hostOptions.dataDir, folderLock_, noSaveFolder_) != 0)
      return false;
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
  while (StepFrame()) {
  }
  return screenshotSaved_;
}

bool ApplicationRun::StepFrame() {
  engine::Engine& engine = host_->engine();
  if (framesRun_ == 0) {
    // The bot's touch goes in after the window has published this frame's input.
    if (window_ && autoplay_)
      window_->SetBeforeEngineFrame([this] { autoplayDone_ = !autoplay_->BeforeFrame(); });
    wallStart_ = std::chrono::steady_clock::now();
  }
  bool more = !engine.quitRequested() && screenshotSaved_;
  if (more) {
    const bool last = options_.frames && framesRun_ + 1 >= *options_.frames;
    if (!window_) {
      more = !autoplay_ || autoplay_->BeforeFrame();
      if (more)
        engine.RunFrame();
    } else {
      more = window_->RunFrame() && !autoplayDone_;
      if (more && last && options_.screenshot) {
        std::string error;
        if (!window_->SaveScreenshot(*options_.screenshot, error)) {
          std::fprintf(stderr, "fortune-sprint: %s\n", error.c_str());
          screenshotSaved_ = false;
        }
      }
      if (more && screenshotSaved_ && options_.captureEvery &&
          (framesRun_ + 1) % *options_.captureEvery == 0)
        screenshotSaved_ = SaveCapture(framesRun_ + 1);
      if (more)
        window_->Present();
    }
    if (more) {
      ++framesRun_;
      more = !last;
    }
  }
  wallSeconds_ =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart_).count();
  return more;
}

bool ApplicationRun::SaveCapture(std::int64_t frame) {
  char name[32];
  std::snprintf(name, sizeof name, "frame-%06lld.png", static_cast<long long>(frame));
  const std::string path = (std::filesystem::path(*options_.captureDir) / name).string();
  std::string error;
  if (window_->SaveScreenshot(path, error))
    return true;
  std::fprintf(stderr, "fortune-sprint: cannot save the captured frame %s: %s\n", path.c_str(),
               error.c_str());
  return false;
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

#if defined(__EMSCRIPTEN__)
// The browser owns the frame loop: it calls this once per animation frame, and main has
// returned long before, so the run lives on the heap until the loop ends (the bot is done).
void BrowserFrame(void* runPointer) {
  auto* run = static_cast<ApplicationRun*>(runPointer);
  static bool firstFrameDrawn = false;
  if (run->StepFrame()) {
    if (!firstFrameDrawn) {
      firstFrameDrawn = true;
      // The page's clock starts when it began to load: the figure players wait for.
      EM_ASM({
        console.log('fortune-sprint: first frame drawn ' + Math.round(performance.now()) +
                    ' ms after the page began to load');
      });
    }
    return;
  }
  emscripten_cancel_main_loop();
  run->ReportAutoplay();
  run->Shutdown();
  delete run;
}
#endif

}  // namespace

int RunApplication(const Options& options) {
  if (int refused = RefuseUnavailable(options))
    return refused;
  if (options.seed)
    engine::SetClockSeedOverride(*options.seed);
  auto run = std::make_unique<ApplicationRun>(options);
  if (!run->CreateHost() || !run->OpenWindow())
    return 1;
  if (!run->StartScene())
    return 2;  // a wrong --scene value, like every other wrong command-line value
  run->PrepareLevel();
  run->StartAutoplay();
#if defined(__EMSCRIPTEN__)
  emscripten_set_main_loop_arg(BrowserFrame, run.release(), 0, false);
  return 0;
#else
  const bool saved = run->RunFrames();
  const bool played = run->ReportAutoplay();
  run->Shutdown();
  return saved && played ? 0 : 1;
#endif
}

}  // namespace app
