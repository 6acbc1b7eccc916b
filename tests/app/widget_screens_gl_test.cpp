// The widget screens of tests/fixtures/screens in a real window: a home menu with a coin
// counter, a level gauge, flying coins and a hold button that opens a settings popup,
// all under one UIMenusController, in English and in Russian. Touches on the named
// buttons drive them; the test checks the values reached, the coins back in their pool,
// that every text fits its box and that no glyph is missing.
//
// With FS_WIDGET_SCREENSHOTS=DIR set, the test also writes DIR/widgets-<lang>.png (coins
// in flight) and DIR/widgets-<lang>-settings.png (the popup open).

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "engine/asset_database.h"
#include "engine/engine.h"
#include "engine/graphics/render_system.h"
#include "engine/input/input_translator.h"
#include "engine/operations.h"
#include "engine/platform/device_language.h"
#include "engine/render/image.h"
#include "engine/render/renderer.h"
#include "engine/render/text_layout.h"
#include "engine/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "engine/window/window.h"
#include "game/register_types.h"
#include "toolkit/localization/localization_manager.h"
#include "toolkit/menus/ui_menus_controller.h"
#include "toolkit/pooled_object.h"
#include "toolkit/pools_manager.h"
#include "toolkit/widgets/ui_incrementable_counter.h"
#include "toolkit/widgets/ui_incrementable_gauge.h"
#include "toolkit/widgets/ui_move_to_target.h"

namespace {

using engine::SceneObject;

// What a screen of the game does with the widgets, cut down to two buttons: "Collect"
// sends coins from the button to the coin counter (each arrival counts), "Upgrade" moves
// the level gauge on by a fixed share, wrapping into the next level.
class WidgetScreensDemo final : public engine::Component {
 public:
  engine::Ref<toolkit::UIIncrementableCounter> coinCounter;
  engine::Ref<toolkit::UIIncrementableGauge> gauge;
  engine::Ref<toolkit::UIIncrementableCounter> levelCounter;    // shows level + 1
  engine::Ref<toolkit::UIIncrementableCounter> percentCounter;  // share of the level
  engine::Ref<toolkit::PooledObject> coinPrefab;
  engine::Ref<engine::ui::RectTransform> flights;  // parent of the flying coins
  engine::Ref<engine::ui::RectTransform> source;   // where the coins leave from
  engine::Ref<engine::ui::RectTransform> target;   // where they land
  int coinsPerCollect = 8;
  int coinValue = 25;
  int startCoins = 1000;
  int percentPerUpgrade = 40;

  int upgrades = 0;
  int arrivals = 0;

  void Collect() {
    const engine::ui::RectTransform* from = source.Get();
    if (coinPrefab.empty() || flights.empty() || from == nullptr)
      return;
    const glm::vec3 start = from->transform().localPosition();
    for (int i = 0; i < coinsPerCollect; ++i) {
      SceneObject* coin = toolkit::PoolsManager::InstantiateObject(
          coinPrefab->object(), &flights->transform(), {}, glm::quat(1, 0, 0, 0), true);
      auto* flight = coin->GetComponent<toolkit::UIMoveToTarget>();
      // A pooled coin keeps its listener: wire each copy once.
      if (flight->target.empty())
        flight->onMoveDone.Add(this, [this] { Arrive(); });
      flight->target = target;
      flight->initialDelay = 0.06f * static_cast<float>(i);
      // A small fan around the button's centre.
      const float spread = static_cast<float>(i - coinsPerCollect / 2);
      coin->GetComponent<engine::ui::RectTransform>()->anchoredPosition = {
          start.x + 40.0f * spread, start.y + 20.0f * static_cast<float>(i % 3)};
    }
  }

  void Upgrade() {
    ++upgrades;
    const int percent = upgrades * percentPerUpgrade;
    if (auto* g = gauge.Get())
      g->SetTargetValue(static_cast<float>(percent % 100) / 100.0f, percent / 100);
    if (auto* c = levelCounter.Get())
      c->SetTargetValue(percent / 100 + 1);
    if (auto* c = percentCounter.Get())
      c->SetTargetValue(percent % 100);
  }

  template <class T>
  static void DescribeOperations(engine::OperationsBuilder<T>& b) {
    b.Add("Collect", &WidgetScreensDemo::Collect);
    b.Add("Upgrade", &WidgetScreensDemo::Upgrade);
  }
  void Reflect(engine::Visitor& v) override {
    v("coinCounter", coinCounter);
    v("gauge", gauge);
    v("levelCounter", levelCounter);
    v("percentCounter", percentCounter);
    v("coinPrefab", coinPrefab);
    v("flights", flights);
    v("source", source);
    v("target", target);
    v("coinsPerCollect", coinsPerCollect);
    v("coinValue", coinValue);
    v("startCoins", startCoins);
    v("percentPerUpgrade", percentPerUpgrade);
  }

 protected:
  void OnFirstActive() override {
    if (auto* c = coinCounter.Get())
      c->Init(startCoins);
    if (auto* c = levelCounter.Get())
      c->Init(1);
    if (auto* c = percentCounter.Get())
      c->Init(0);
    if (auto* g = gauge.Get())
      g->QuickResetToLevel(0, 0, true);
  }

 private:
  void Arrive() {
    ++arrivals;
    if (auto* c = coinCounter.Get())
      c->SetTargetValue(c->targetValue + coinValue);
  }
};

struct Language {
  const char* code;
  engine::SystemLanguage language;
};

class WidgetScreensTest : public ::testing::TestWithParam<Language> {
 protected:
  void SetUp() override {
    std::string error;
    engine::WindowOptions options;
    options.hidden = true;
    options.vsync = false;
    options.targetFrameRate = 0;
    options.width = 540;
    options.height = 960;
    window = engine::Window::Create(options, error);
    if (!window)
      GTEST_SKIP() << "no window here: " << error;
    engine.log().SetStderrEnabled(false);
    engine.log().AddSink(&capture);
    renderer = engine::render::Renderer::Create({}, engine.log(), error);
    ASSERT_NE(renderer, nullptr) << error;
    game::RegisterAllTypes(engine, assets);
    engine.registry().Register<WidgetScreensDemo>("WidgetScreensDemo");
    for (const char* folder : {FS_SOURCE_DIR "/content", FS_SOURCE_DIR "/tests/fixtures/screens"}) {
      const auto errors = assets.LoadFolder(folder);
      ASSERT_TRUE(errors.empty()) << errors.front().ToString();
    }
    renderSystem = std::make_unique<engine::RenderSystem>(engine, *renderer);
    engine.AddSystem(&ui);
    engine.AddSystem(renderSystem.get());
    size = window->drawableSize();
    renderSystem->SetDrawableSize(size);
    engine.input().SetScreenSize(size.x, size.y);
    engine.platform().deviceLanguage = static_cast<int>(GetParam().language);
    engine.InstantiateRoots(*assets.FindScene("scenes/widget-screens"));
    root = engine.FindObjectOfType<toolkit::UIMenusController>() != nullptr
               ? &engine.FindObjectOfType<toolkit::UIMenusController>()->object()
               : nullptr;
    ASSERT_NE(root, nullptr);
    menus = root->GetComponent<toolkit::UIMenusController>();
    demo = root->GetComponent<WidgetScreensDemo>();
    Frames(3);
  }
  void TearDown() override {
    if (renderSystem) {
      engine.Shutdown();
      engine.RemoveSystem(renderSystem.get());
      engine.RemoveSystem(&ui);
    }
    engine.log().RemoveSink(&capture);
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      window->PollEvents(nullptr);
      engine.RunFrame(1.0 / 60.0);
    }
  }
  void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60.0 + 0.5)); }

  SceneObject& Find(const std::string& path) {
    SceneObject* o = root->FindPath(path);
    EXPECT_NE(o, nullptr) << path;
    return o != nullptr ? *o : *root;
  }
  template <class T>
  T& Get(const std::string& path) {
    T* c = Find(path).GetComponent<T>();
    EXPECT_NE(c, nullptr) << path;
    return *c;
  }
  std::string TextOf(const std::string& path) { return Get<engine::ui::Text>(path).text; }
  std::string Localized(const std::string& key) {
    return toolkit::LocalizationManager::Instance(engine)->Localize(key);
  }
  // The screen pixel at the centre of an element.
  glm::vec2 CentreOf(const std::string& path) {
    glm::vec3 corners[4];
    Get<engine::ui::RectTransform>(path).GetOutputCorners(corners);
    return (glm::vec2(corners[0]) + glm::vec2(corners[2])) * 0.5f;
  }
  void Press(const std::string& path, double holdSeconds) {
    const glm::vec2 at = CentreOf(path);
    engine.input().InjectTouch(engine::TouchPhase::Began, at);
    Frames(1);
    for (int i = 1; i < static_cast<int>(holdSeconds * 60.0); ++i) {
      engine.input().InjectTouch(engine::TouchPhase::Stationary, at);
      Frames(1);
    }
    engine.input().InjectTouch(engine::TouchPhase::Ended, at);
    Frames(1);
    engine.input().InjectTouch(engine::TouchPhase::None, at);
    Frames(1);
  }
  void Tap(const std::string& path) { Press(path, 0.05); }
  // A release of the escape key in the next frame. The key translator knows no window:
  // the screen size it publishes is put back.
  void PressBack() {
    SDL_Event up{};
    up.type = SDL_KEYUP;
    up.key.keysym.sym = SDLK_ESCAPE;
    keys.Feed(up);
    keys.PublishFrame(engine.input());
    engine.input().SetScreenSize(size.x, size.y);
    Frames(1);
    keys.PublishFrame(engine.input());
    engine.input().SetScreenSize(size.x, size.y);
  }
  [[nodiscard]] std::vector<std::string> Stack() const {
    std::vector<std::string> names;
    for (const auto& m : menus->popupStack)
      names.push_back(m->object().name());
    return names;
  }
  const toolkit::PoolsManager::Pool& CoinPool() {
    const auto* pools = toolkit::PoolsManager::Instance(engine);
    EXPECT_NE(pools, nullptr);
    EXPECT_EQ(pools->pools().size(), 1u);
    return pools->pools().begin()->second;
  }

  // Every shown text of the screens, laid out as drawn, inside its element's rectangle.
  void ExpectEveryShownTextFits() {
    for (engine::ui::Text* text : root->GetComponentsInChildren<engine::ui::Text>()) {
      if (text->text.empty())
        continue;
      const auto* rect = text->GetComponent<engine::ui::RectTransform>();
      const engine::render::TextLayout& layout = text->Layout(renderer->font(), rect->rect());
      const engine::ui::UiRect& box = rect->rect();
      const std::string what = text->object().name() + " \"" + text->text + "\"";
      EXPECT_LE(layout.width(), box.size.x + 0.5f) << what << " is too wide";
      EXPECT_LE(layout.height(), box.size.y + 0.5f) << what << " is too tall";
    }
  }
  void Screenshot(const std::string& suffix) {
    const char* folder = std::getenv("FS_WIDGET_SCREENSHOTS");
    if (folder == nullptr || *folder == '\0')
      return;
    const std::string path = std::string(folder) + "/widgets-" + GetParam().code + suffix + ".png";
    std::string error;
    EXPECT_TRUE(engine::render::WritePng(renderer->ReadFramebuffer(), path, error)) << error;
  }

  std::unique_ptr<engine::Window> window;
  engine::CaptureSink capture;
  engine::Engine engine{[] {
    engine::EngineConfig config;
    config.headless = false;
    return config;
  }()};
  engine::AssetDatabase assets{engine};
  std::unique_ptr<engine::render::Renderer> renderer;
  engine::ui::UISystem ui{engine};
  std::unique_ptr<engine::RenderSystem> renderSystem;
  engine::InputTranslator keys;
  SceneObject* root = nullptr;
  toolkit::UIMenusController* menus = nullptr;
  WidgetScreensDemo* demo = nullptr;
  glm::ivec2 size{0};
};

TEST_P(WidgetScreensTest, ButtonsDriveCounterGaugeFlyingCoinsAndThePopup) {
  // Localized at start: the title, the counter formats, the button labels.
  EXPECT_EQ(Stack(), std::vector<std::string>{"Home"});
  EXPECT_FALSE(Find("Settings").activeSelf());
  EXPECT_EQ(TextOf("Home/Title"), Localized("victory_title"));
  EXPECT_EQ(TextOf("Home/Collect/Label"), Localized("victory_claim"));
  const std::string coinFormat = Localized("victory_score");
  ASSERT_NE(coinFormat.find("{0}"), std::string::npos);
  auto formatted = [](std::string format, const std::string& value) {
    return format.replace(format.find("{0}"), 3, value);
  };
  EXPECT_EQ(TextOf("Home/CoinBar/Value"), formatted(coinFormat, "1000"));
  EXPECT_EQ(TextOf("Home/Progress/Level"), formatted(Localized("level_label"), "1"));

  // One upgrade fills 40 % of the first level.
  Tap("Home/Upgrade");
  Seconds(1.0);
  auto& gauge = Get<toolkit::UIIncrementableGauge>("Home/Progress/Gauge");
  EXPECT_EQ(gauge.currentLevel, 0);
  EXPECT_FLOAT_EQ(gauge.CurrentValue(), 0.4f);
  EXPECT_FLOAT_EQ(Get<engine::ui::RectTransform>("Home/Progress/Track/Fill").anchorMax.x, 0.4f);
  EXPECT_EQ(TextOf("Home/Progress/Percent"), formatted(Localized("popup_rewards_progress"), "40"));

  // Collect: eight coins leave the button, from the pool, and land on the counter.
  const toolkit::PoolsManager::Pool& pool = CoinPool();
  EXPECT_EQ(pool.freeObjects.size(), 4u);  // preloaded
  Tap("Home/Collect");
  Seconds(0.35);
  EXPECT_EQ(pool.usedObjets.size(), 8u);
  EXPECT_EQ(pool.totalObjectsCount, 8);  // four preloaded, four more made
  ExpectEveryShownTextFits();
  Screenshot("");
  Seconds(2.0);
  EXPECT_EQ(demo->arrivals, 8);
  auto& coins = Get<toolkit::UIIncrementableCounter>("Home/CoinBar/Value");
  EXPECT_EQ(coins.currentValue(), 1000 + 8 * 25);
  EXPECT_EQ(TextOf("Home/CoinBar/Value"), formatted(coinFormat, "1200"));
  EXPECT_TRUE(pool.usedObjets.empty());
  EXPECT_EQ(pool.freeObjects.size(), 8u);
  for (const engine::Transform* child : Find("Home/Flights").transform().children())
    EXPECT_FALSE(child->object()->activeSelf()) << child->object()->name() << " left out";

  // A second collect reuses the pooled coins: none is made.
  Tap("Home/Collect");
  Seconds(2.5);
  EXPECT_EQ(demo->arrivals, 16);
  EXPECT_EQ(pool.totalObjectsCount, 8);
  EXPECT_EQ(coins.currentValue(), 1400);

  // Two more upgrades cross into the second level: 120 % is level 1 at 0.2.
  Tap("Home/Upgrade");
  Tap("Home/Upgrade");
  Seconds(2.0);
  EXPECT_EQ(gauge.currentLevel, 1);
  EXPECT_FLOAT_EQ(gauge.CurrentValue(), 0.2f);
  EXPECT_EQ(TextOf("Home/Progress/Level"), formatted(Localized("level_label"), "2"));
  EXPECT_EQ(TextOf("Home/Progress/Percent"), formatted(Localized("popup_rewards_progress"), "20"));

  // A short press on the hold button does nothing; a long one opens the settings popup.
  Press("Home/Hold", 0.3);
  EXPECT_FALSE(Find("Settings").activeSelf());
  Press("Home/Hold", 1.0);
  EXPECT_TRUE(Find("Settings").activeSelf());
  EXPECT_EQ(Stack(), (std::vector<std::string>{"Home", "Settings"}));
  EXPECT_EQ(TextOf("Settings/Panel/Title"), Localized("settings_title"));
  Frames(2);
  ExpectEveryShownTextFits();
  Screenshot("-settings");
  // The music toggle starts off: its off picture shows until it is switched on.
  EXPECT_TRUE(Find("Settings/Panel/Music/Switch/Off").activeSelf());
  Tap("Settings/Panel/Music");
  EXPECT_FALSE(Find("Settings/Panel/Music/Switch/Off").activeSelf());
  // The popup's dim layer keeps touches from the home buttons below it.
  Tap("Home/Collect");
  Seconds(1.5);
  EXPECT_EQ(demo->arrivals, 16);

  // Back hides the popup (the home menu does not hide on back); so does its close button.
  PressBack();
  EXPECT_FALSE(Find("Settings").activeSelf());
  EXPECT_EQ(Stack(), std::vector<std::string>{"Home"});
  PressBack();
  EXPECT_EQ(Stack(), std::vector<std::string>{"Home"});
  Press("Home/Hold", 1.0);
  ASSERT_TRUE(Find("Settings").activeSelf());
  Tap("Settings/Panel/Close");
  EXPECT_FALSE(Find("Settings").activeSelf());
  EXPECT_EQ(Stack(), std::vector<std::string>{"Home"});

  EXPECT_EQ(capture.CountContaining(engine::LogLevel::Warning, "the font has no glyph"), 0);
  EXPECT_EQ(capture.CountLevel(engine::LogLevel::Error), 0);
}

INSTANTIATE_TEST_SUITE_P(Languages, WidgetScreensTest,
                         ::testing::Values(Language{"en", engine::SystemLanguage::English},
                                           Language{"ru", engine::SystemLanguage::Russian}),
                         [](const ::testing::TestParamInfo<Language>& param) {
                           return std::string(param.param.code);
                         });

}  // namespace
