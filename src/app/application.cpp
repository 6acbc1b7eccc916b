#include "app/application.h"

#include <chrono>
#include <cstdio>
#include <exception>
#include <memory>
#include <optional>
#include <string>

#include "app/autoplay_report.h"
#include "app/game_window.h"
#include "app/tap_to_play.h"
#include "app/temporary_folder.h"
#include "engine/animation/animation_system.h"
#include "engine/asset_database.h"
#include "engine/audio/mixer_def.h"
#include "engine/audio/sound_recipe.h"
#include "engine/audio_scene/audio_system.h"
#include "engine/engine.h"
#include "engine/physics/physics_system.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/device_language.h"
#include "engine/platform/file_store.h"
#include "engine/platform/preferences.h"
#include "engine/random.h"
#include "engine/ui/ui_system.h"
#include "game/register_types.h"
#include "game/runner/bot/autoplay_session.h"
#include "game/shell/app_controller.h"
#include "ui/widgets/ui_input_block_query.h"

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
  engine::EngineConfig config;
  config.headless = options.headless;
  config.seed = options.seed;
  engine::Engine engine(config);
  engine::AssetDatabase assets(engine);
  game::RegisterAllTypes(engine, assets);

  const std::vector<engine::ContentError> errors = assets.LoadFolder(options.contentDir);
  if (!errors.empty()) {
    for (const engine::ContentError& e : errors) {
      std::fprintf(stderr, "content error: %s\n", e.ToString().c_str());
    }
    std::fprintf(stderr, "fortune-sprint: %zu content error(s) in %s; not starting\n",
                 errors.size(), options.contentDir.c_str());
    return 1;
  }
  const std::string scenePath = "scenes/" + options.scene;
  const std::vector<engine::SceneObject*>* scene = assets.FindScene(scenePath);
  if (scene == nullptr) {
    std::fprintf(stderr, "fortune-sprint: no scene '%s' in %s (see --scene)\n", scenePath.c_str(),
                 options.contentDir.c_str());
    return 1;
  }

  // The bot plays in a throw-away data folder unless one is given.
  std::unique_ptr<TemporaryFolder> botFolder;
  std::unique_ptr<engine::FileStore> files;
  try {
    std::optional<std::string> dataDir = options.dataDir;
    if (options.autoplayLevels && !dataDir) {
      botFolder = std::make_unique<TemporaryFolder>("fortune-sprint-bot-");
      dataDir = botFolder->path();
    }
    files = std::make_unique<engine::FileStore>(engine::ResolveDataFolder(dataDir));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "fortune-sprint: %s\n", e.what());
    return 1;
  }
  engine::Preferences preferences(*files, engine.log());
  engine.platform().files = files.get();
  engine.platform().preferences = &preferences;
  if (options.cohort)
    engine.platform().launchOverrides["cohort"] = *options.cohort;
  engine.platform().deviceLanguage =
      static_cast<int>(engine::DetectDeviceLanguage(options.languageCode));

  // Headless runs see a phone-sized screen: steering scales drags by its height.
  engine.input().SetScreenSize(540, 960);
  engine::PhysicsSystem physics(engine);
  engine.AddSystem(&physics);
  engine::AnimationSystem animation(engine);
  engine.AddSystem(&animation);
  // The UI reads the touch first each frame: clicks and drags, and what the runner's
  // steering must leave alone.
  engine::ui::UISystem ui(engine);
  engine.AddSystem(&ui);
  game::UIInputBlockQuery inputBlock(engine);
  engine.AddSystem(&inputBlock);
  // Sound from the window build only: headless runs keep a null device, which records
  // what the game plays without touching the machine's audio.
  engine::audio::AudioDeviceOptions audioOptions;
  audioOptions.headless = options.headless;
  const auto* mixer = assets.Find<engine::audio::MixerDef>("audio/mixer");
  auto audio = std::make_unique<engine::AudioSystem>(
      engine, audioOptions, mixer != nullptr ? *mixer : engine::audio::MixerDef::Default());
  // Every click a control takes sounds the same short tick.
  engine::AssetRef<engine::audio::SoundRecipe> clickSound;
  clickSound.Assign(assets.FindEntry("audio/sounds/button_click"));
  engine::ScopedConnection clickSounds = ui.clicked.Add([&](engine::SceneObject*) {
    if (clickSound)
      audio->PlayOneShot(clickSound);
  });
  std::unique_ptr<GameWindow> window;
  if (!options.headless) {
    std::string error;
    window = GameWindow::Create(options, engine, physics, error);
    if (!window) {
      std::fprintf(stderr, "fortune-sprint: cannot open the game window: %s (try --headless)\n",
                   error.c_str());
      return 1;
    }
  }

  engine.InstantiateRoots(*scene);
  if (options.level) {
    if (auto* app = engine.FindObjectOfType<game::AppController>()) {
      app->PrepareLevelAtNextQuit(*options.level);
    } else {
      std::fprintf(stderr, "fortune-sprint: --level needs the game scene (scene '%s' has none)\n",
                   options.scene.c_str());
    }
  }
  // --autoplay: the steering bot plays the levels; otherwise, while the scene has no
  // screens, taps start and leave the runs.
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
  std::unique_ptr<TapToPlay> taps = autoplay ? nullptr : TapToPlay::ForScene(engine);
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
    if (taps)
      taps->AfterFrame(engine);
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
  }
  engine.Shutdown();
  audio.reset();
  engine.RemoveSystem(&inputBlock);
  engine.RemoveSystem(&ui);
  engine.RemoveSystem(&animation);
  engine.RemoveSystem(&physics);
  engine.platform() = {};
  return exitCode;
}

}  // namespace app
