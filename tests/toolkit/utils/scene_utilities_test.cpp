// The small scene utilities: billboards face the camera, a sorting layer reaches the
// renderer, start-hidden objects hide, the frame-rate counter measures real time, the
// rating page opens only where one is authored, auto-rotation follows the device, and the
// required-component look-ups fill only what is empty.

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include "engine/engine.h"
#include "engine/platform/system_actions.h"
#include "engine/render_scene/graphics_components.h"
#include "engine/ui/text.h"
#include "toolkit/utils/components_utils.h"
#include "toolkit/utils/disable_on_start.h"
#include "toolkit/utils/facing_camera.h"
#include "toolkit/utils/fps_counter.h"
#include "toolkit/utils/rating_manager.h"
#include "toolkit/utils/screen_autorotation.h"
#include "toolkit/utils/sorting_layer.h"

namespace toolkit {
namespace {

// An engine whose log goes into `capture` instead of to stderr. `capture` is declared before
// `engine`, so it is destroyed after it and outlives anything the engine still logs.
struct World {
  World() {
    engine.log().SetStderrEnabled(false);
    engine.log().AddSink(&capture);
  }
  ~World() {
    // Shutting down before the sink is removed keeps messages from the shutdown itself in the
    // capture.
    engine.Shutdown();
    engine.log().RemoveSink(&capture);
  }
  engine::CaptureSink capture;
  engine::Engine engine;
};

TEST(FacingCamera, TakesTheMainCamerasRotationEachFrame) {
  World w;
  auto* camera = w.engine.CreateObject("Camera")->AddComponent<engine::Camera>();
  engine::SceneObject* sign = w.engine.CreateObject("Sign");
  sign->AddComponent<FacingCamera>();
  const glm::quat turned = glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 1, 0));
  camera->transform().SetRotation(turned);
  w.engine.RunFrame();
  const glm::quat got = sign->transform().rotation();
  // The dot product of two unit quaternions is 1 only when they are equal, so one number checks
  // all four components. The negated quaternion, though the same rotation, would give -1 and fail.
  EXPECT_NEAR(glm::dot(got, turned), 1.0f, 1e-5f);
}

TEST(SortingLayer, GivesTheRendererItsLayerAndOrder) {
  World w;
  engine::SceneObject* glow = w.engine.CreateObject("Glow");
  // The object is inactive while it is put together, so the layer name and order are already set
  // when activation applies them to the renderer.
  glow->SetActive(false);
  auto* renderer = glow->AddComponent<engine::MeshRenderer>();
  auto* sorting = glow->AddComponent<SortingLayer>();
  sorting->SortingLayerName = "Foreground";
  sorting->SortingOrder = 3;
  glow->SetActive(true);
  EXPECT_EQ(renderer->sortingLayer, 1);
  EXPECT_EQ(renderer->sortingOrder, 3);
  // Changing the field afterwards needs an explicit Apply. An unknown name falls back to layer 0,
  // replacing the earlier 1, and logs one warning that names it.
  sorting->SortingLayerName = "Nowhere";
  sorting->Apply();
  EXPECT_EQ(renderer->sortingLayer, 0);
  EXPECT_EQ(w.capture.CountContaining(engine::LogLevel::Warning, "no sorting layer 'Nowhere'"), 1);
}

TEST(DisableOnStart, HidesItsObjectBeforeTheFirstFrame) {
  World w;
  engine::SceneObject* hint = w.engine.CreateObject("Hint");
  hint->AddComponent<DisableOnStart>();
  w.engine.RunFrame();
  EXPECT_FALSE(hint->activeSelf());
  hint->SetActive(true);  // shown again later, it stays shown
  w.engine.RunFrame();
  EXPECT_TRUE(hint->activeSelf());
}

TEST(FpsCounter, WritesFramesPerRealSecondAfterEachWindow) {
  World w;
  engine::SceneObject* counter = w.engine.CreateObject("Fps");
  // Kept inactive until the fields are set, because startVisible decides at start whether the
  // object stays shown.
  counter->SetActive(false);
  counter->AddComponent<engine::ui::Text>();
  auto* wrapper = counter->AddComponent<TextWrapper>();
  auto* fps = counter->AddComponent<FpsCounter>();
  fps->refreshRate = 0.25f;
  fps->targetText = wrapper;
  fps->startVisible = true;
  counter->SetActive(true);
  // Fourteen frames of 1/60 s are about 0.233 s, short of the 0.25 s window. Three more make about
  // 0.283 s, so the first value has been written by then.
  for (int i = 0; i < 14; ++i)
    w.engine.RunFrame();
  EXPECT_EQ(fps->lastFpsValueStr(), "") << "the first window is not over";
  for (int i = 0; i < 3; ++i)
    w.engine.RunFrame();
  ASSERT_FALSE(fps->lastFpsValueStr().empty());
  EXPECT_NEAR(std::stod(fps->lastFpsValueStr()), 60.0, 0.01);
  EXPECT_EQ(wrapper->text(), fps->lastFpsValueStr());
  // Toggling switches the counter's whole object off and on, not just its text.
  fps->ToggleVisibility();
  EXPECT_FALSE(counter->activeSelf());
  fps->ToggleVisibility();
  EXPECT_TRUE(counter->activeSelf());

  engine::SceneObject* hidden = w.engine.CreateObject("Hidden");
  hidden->AddComponent<FpsCounter>();
  w.engine.RunFrame();
  EXPECT_FALSE(hidden->activeSelf()) << "hidden at start unless startVisible";
}

// Adds a rating manager with an editable record, and swaps the engine's URL opener for one that
// notes the address and reports success, so no browser is started. The opener captures `this`,
// which is why the destructor puts the previous one back before the members go.
struct RatingWorld : World {
  RatingWorld() {
    previous = engine::SetUrlOpener([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
    conf.path = conf.name = "rating";
    auto asset = std::make_unique<engine::RecordAsset<RatingConf>>();
    // Taken before the asset is moved into the entry. Moving the unique_ptr leaves the record at
    // the same address, so tests can go on editing it through this pointer.
    record = &asset->value;
    conf.asset = std::move(asset);
    manager = engine.CreateObject("Rating")->AddComponent<RatingManager>();
    manager->conf.Assign(&conf);
  }
  ~RatingWorld() { engine::SetUrlOpener(previous); }
  engine::UrlOpener previous;
  engine::AssetEntry conf;
  RatingConf* record = nullptr;
  RatingManager* manager = nullptr;
  std::vector<std::string> opened;
};

TEST(RatingManager, OpensThePageOfTheRunningPlatformOnly) {
  RatingWorld w;
  w.record->platformsConf = {{"iOS", "https://apps.example/ios"},
                             {"Android", "https://store.example/android"}};
  // The platform is set by hand so that the result does not depend on the machine running the
  // test.
  w.manager->SetPlatform(engine::PlatformId::Android);
  EXPECT_TRUE(w.manager->OpenRating());
  EXPECT_EQ(w.opened, std::vector<std::string>{"https://store.example/android"});

  // Neither row names this platform, so OpenRating returns false and logs one error instead of
  // falling back to another platform's page.
  w.manager->SetPlatform(engine::PlatformId::LinuxDesktop);
  EXPECT_FALSE(w.manager->OpenRating());
  EXPECT_EQ(w.capture.Count(engine::LogLevel::Error,
                            "OpenRating called but no conf defined for current platform."),
            1);
  // Here the platform does match, so the refusal can come only from the address. The count below
  // stays at 1, from the Android page opened earlier.
  w.record->platformsConf = {{"LinuxDesktop", "http://plain.example/"}};
  EXPECT_FALSE(w.manager->OpenRating()) << "only https pages";
  EXPECT_EQ(w.opened.size(), 1u);
}

TEST(RatingManager, TryOpenRatingWithoutAManagerSaysSo) {
  World w;
  // The static call gets the engine because there is no manager to call it on, and finding none it
  // logs a single error.
  RatingManager::TryOpenRating(w.engine);
  EXPECT_EQ(w.capture.Count(engine::LogLevel::Error,
                            "TryOpenRating but there is not RatingManager instance in the scene."),
            1);
}

TEST(RatingConf, RefusesUnknownPlatformsAndPagesThatAreNotHttps) {
  // Validates a record holding a single row. Validate returns an empty string when the row is
  // accepted and otherwise a message, which the checks below search for the part at fault.
  auto problem = [](const char* platform, const char* url) {
    RatingConf conf;
    conf.platformsConf = {{platform, url}};
    return conf.Validate();
  };
  EXPECT_EQ(problem("Android", "https://store.example/a"), "");
  EXPECT_NE(problem("Windows", "https://store.example/a").find("Windows"), std::string::npos);
  EXPECT_NE(problem("iOS", "http://store.example/a").find("https"), std::string::npos);
  EXPECT_NE(problem("iOS", "javascript:alert(1)"), "");
}

TEST(ScreenAutorotation, FollowsTheDeviceSettingWhenTheGameGetsTheFocus) {
  World w;
  w.engine.CreateObject("Rotation")->AddComponent<ScreenAutorotation>();
  w.engine.RunFrame();
  struct Case {
    std::optional<bool> answer;  // nullopt: the platform cannot tell
    bool allowed;
  };
  // The three answers are yes, no and unknown. Unknown counts as no, so a platform that cannot
  // tell leaves all four directions off.
  for (const Case& c : {Case{true, true}, Case{false, false}, Case{std::nullopt, false}}) {
    // The reader holds `c` by reference, so it is valid only within this pass of the loop. It is
    // replaced after the loop before the focus is broadcast again.
    w.engine.platform().readAutoRotation = [&c] { return c.answer; };
    w.engine.BroadcastApplicationFocus(true);
    const engine::ScreenOrientations& screen = w.engine.platform().screenOrientations;
    EXPECT_EQ(screen.autorotateToPortrait, c.allowed);
    EXPECT_EQ(screen.autorotateToPortraitUpsideDown, c.allowed);
    EXPECT_EQ(screen.autorotateToLandscapeLeft, c.allowed);
    EXPECT_EQ(screen.autorotateToLandscapeRight, c.allowed);
    // The general switch stays on for every answer, and only the four directions follow the device
    // setting.
    EXPECT_TRUE(screen.autoRotation);
  }
  // Having no reader at all gives the same result as a reader that cannot tell.
  w.engine.platform().readAutoRotation = nullptr;
  w.engine.BroadcastApplicationFocus(true);
  EXPECT_FALSE(w.engine.platform().screenOrientations.autorotateToPortrait);
  // This reader would allow rotation, so portrait would turn true if losing the focus asked it.
  // That it stays false shows the question is tied to gaining the focus.
  w.engine.platform().readAutoRotation = [] { return std::optional<bool>(true); };
  w.engine.BroadcastApplicationFocus(false);  // losing the focus asks nothing
  EXPECT_FALSE(w.engine.platform().screenOrientations.autorotateToPortrait);
}

TEST(ComponentsUtils, FillsOnlyAnEmptyReferenceFromItsObjectItsChildrenOrItsParents) {
  World w;
  engine::SceneObject* parent = w.engine.CreateObject("Parent");
  auto* parentText = parent->AddComponent<engine::ui::Text>();
  engine::SceneObject* owner = w.engine.CreateObject("Owner", parent);
  // Serves only as the component from whose object the searches start.
  auto* self = owner->AddComponent<DisableOnStart>();
  engine::SceneObject* child = w.engine.CreateObject("Child", owner);
  child->SetActive(false);
  auto* childText = child->AddComponent<engine::ui::Text>();

  engine::Ref<engine::ui::Text> ref;
  // The owner has no text of its own, so the look-up returns false and leaves the reference empty
  // for the next one to fill.
  EXPECT_FALSE(ComponentsUtils::GetRequiredComponent(*self, ref));
  EXPECT_TRUE(ComponentsUtils::GetRequiredComponentInChildren(*self, ref));
  EXPECT_EQ(ref.Get(), childText) << "inactive children count";
  // Returns true because the reference is already set. The parent has a text too, so a search that
  // ran anyway would replace childText with parentText.
  EXPECT_TRUE(ComponentsUtils::GetRequiredComponentInParent(*self, ref));
  EXPECT_EQ(ref.Get(), childText) << "a set reference is kept";
  // Emptied again so that the search through the parents really takes place.
  ref = engine::Ref<engine::ui::Text>();
  EXPECT_TRUE(ComponentsUtils::GetRequiredComponentInParent(*self, ref));
  EXPECT_EQ(ref.Get(), parentText);
}

}  // namespace
}  // namespace toolkit
