#include "host/game_host.h"

#include <exception>

#include "engine/animation/animation_system.h"
#include "engine/audio/mixer_def.h"
#include "engine/audio_scene/audio_system.h"
#include "engine/content/asset_database.h"
#include "engine/engine.h"
#include "engine/physics_scene/physics_system.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/device_language.h"
#include "engine/platform/file_store.h"
#include "engine/platform/haptic_device.h"
#include "engine/platform/preferences.h"
#include "engine/ui/sprite_atlas.h"
#include "engine/ui/ui_system.h"
#include "host/haptic_vibration_output.h"
#include "host/register_all_types.h"
#include "toolkit/vibration_manager.h"
#include "ui/widgets/ui_input_block_query.h"

namespace game {

namespace {
// 2027-01-01 00:00 UTC, in 100-ns ticks since 0001-01-01.
constexpr std::int64_t kSeededUtcStart = 639'343'584'000'000'000LL;

engine::EngineConfig Config(const GameHostOptions& options) {
  engine::EngineConfig config;
  config.headless = options.headless;
  config.seed = options.seed;
  return config;
}
}  // namespace

// Declared in the order they are built; torn down in reverse by Parts' destructor, after
// the engine has shut the scene down.
struct GameHost::Parts {
  explicit Parts(const GameHostOptions& options)
      : engine(Config(options)),
        assets(engine),
        physics(engine),
        animation(engine),
        ui(engine),
        inputBlock(engine) {}
  ~Parts() {
    engine.Shutdown();
    vibrations.reset();
    haptics.reset();
    audio.reset();
    engine.RemoveSystem(&inputBlock);
    engine.RemoveSystem(&ui);
    engine.RemoveSystem(&animation);
    engine.RemoveSystem(&physics);
    engine.platform() = {};
    engine.spriteAtlas().UseCache(nullptr);
  }
  engine::Engine engine;
  engine::AssetDatabase assets;
  std::unique_ptr<engine::FileStore> files;
  std::unique_ptr<engine::Preferences> preferences;
  engine::PhysicsSystem physics;
  engine::AnimationSystem animation;
  engine::ui::UISystem ui;
  UIInputBlockQuery inputBlock;
  std::unique_ptr<engine::AudioSystem> audio;
  // The vibrations' device, when this run has one (never headless).
  std::unique_ptr<engine::HapticDevice> haptics;
  std::unique_ptr<HapticVibrationOutput> vibrations;
};

GameHost::GameHost(std::unique_ptr<Parts> parts) : parts_(std::move(parts)) {}
GameHost::~GameHost() = default;

std::unique_ptr<GameHost> GameHost::Create(const GameHostOptions& options,
                                           std::vector<std::string>& errors) {
  auto parts = std::make_unique<Parts>(options);
  engine::Engine& engine = parts->engine;
  engine.log().SetStderrEnabled(options.logToStderr);
  RegisterAllTypes(engine, parts->assets);
  for (const engine::ContentError& e : parts->assets.LoadFolder(options.contentDir))
    errors.push_back("content error: " + e.ToString());
  if (!errors.empty())
    return nullptr;
  try {
    parts->files = std::make_unique<engine::FileStore>(engine::ResolveDataFolder(
        options.dataDir.empty() ? std::nullopt : std::optional<std::string>(options.dataDir)));
  } catch (const std::exception& e) {
    errors.emplace_back(e.what());
    return nullptr;
  }
  parts->preferences = std::make_unique<engine::Preferences>(*parts->files, engine.log());
  engine.platform().files = parts->files.get();
  // The window paints the UI's icons once; later starts read them from the data folder.
  engine.spriteAtlas().UseCache(parts->files.get());
  engine.platform().preferences = parts->preferences.get();
  if (options.cohort)
    engine.platform().launchOverrides["cohort"] = *options.cohort;
  engine.platform().deviceLanguage =
      static_cast<int>(engine::DetectDeviceLanguage(options.languageCode));
  // A seeded game replays exactly, saved times included (the house's last visit): its
  // wall clock starts at a fixed time and runs with the unscaled clock.
  if (options.seed) {
    engine.time().SetUtcClock([&engine] {
      return kSeededUtcStart +
             static_cast<std::int64_t>(engine.time().unscaledTimeAsDouble() * 10'000'000.0);
    });
  }

  // Headless runs see a phone-sized screen: steering scales drags by its height. The
  // window sets its own size.
  engine.input().SetScreenSize(540, 960);
  engine.AddSystem(&parts->physics);
  engine.AddSystem(&parts->animation);
  // The UI reads the touch first each frame: clicks and drags, and what the runner's
  // steering must leave alone.
  engine.AddSystem(&parts->ui);
  engine.AddSystem(&parts->inputBlock);
  engine::audio::AudioDeviceOptions audioOptions;
  audioOptions.headless = options.headless;
  const auto* mixer = parts->assets.Find<engine::audio::MixerDef>("audio/mixer");
  parts->audio = std::make_unique<engine::AudioSystem>(
      engine, audioOptions, mixer != nullptr ? *mixer : engine::audio::MixerDef::Default());
  if (!options.headless) {
    parts->haptics = engine::HapticDevice::OpenFirst(engine.log());
    if (engine::HapticDevice* device = parts->haptics.get()) {
      parts->vibrations = std::make_unique<HapticVibrationOutput>(
          [device](float strength, std::uint32_t ms) { device->Rumble(strength, ms); });
    }
  }
  return std::unique_ptr<GameHost>(new GameHost(std::move(parts)));
}

bool GameHost::StartScene(const std::string& name, std::string& error) {
  const std::string path = "scenes/" + name;
  const std::vector<engine::SceneObject*>* scene = parts_->assets.FindScene(path);
  if (scene == nullptr) {
    error = "no scene '" + path + "' in the content";
    return false;
  }
  parts_->engine.InstantiateRoots(*scene);
  if (parts_->vibrations) {
    if (auto* manager = toolkit::VibrationManager::Instance(parts_->engine))
      manager->SetOutput(parts_->vibrations.get());
  }
  return true;
}

engine::Engine& GameHost::engine() {
  return parts_->engine;
}
engine::AssetDatabase& GameHost::assets() {
  return parts_->assets;
}
engine::PhysicsSystem& GameHost::physics() {
  return parts_->physics;
}
engine::AudioSystem& GameHost::audio() {
  return *parts_->audio;
}

}  // namespace game
