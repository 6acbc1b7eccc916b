// The effect player and timed release: pooled copies placed at their spawner, their
// particles, sound and camera trigger, and DelayedDestroy on the game and unscaled clocks.

#include <string>

#include <gtest/gtest.h>

#include "engine/animation/animation_system.h"
#include "engine/render_scene/graphics_components.h"
#include "support/temp_folder.h"
#include "toolkit/toolkit_world.h"

namespace toolkit {
namespace {

using testing::ToolkitWorld;

// Extends the world with a ready effect template and with placed transforms that serve as spawners
// or parents.
struct FxFixture : ToolkitWorld {
  // An effect template: pooled, particles, a sound, released after `delay` seconds.
  FX* Template(float delay = 0.5f, bool unscaled = false) {
    engine::SceneObject* root = engine.CreateTemplateObject("Sparkle");
    root->AddComponent<PooledObject>();
    auto* fx = root->AddComponent<FX>();
    auto* particles = root->AddComponent<engine::ParticleSystem>();
    // The particles must not start by themselves, so that IsPlaying on a copy shows that the
    // effect started them.
    particles->emitter.playOnAwake = false;
    particles->emitter.looping = false;
    fx->particles = particles;
    fx->soundFx.clip = Sound("coin");
    // No test releases a copy by hand: this timer is what sends it back to the pool.
    auto* timer = root->AddComponent<DelayedDestroy>();
    timer->delay = delay;
    timer->unscaledTime = unscaled;
    return fx;
  }
  // Makes a transform at the given place, turned 90 degrees about y. The turn matters when it is
  // used as a parent, because local and world positions below it then differ.
  engine::Transform* Spot(const std::string& name, glm::vec3 at) {
    engine::SceneObject* o = engine.CreateObject(name);
    o->transform().SetPosition(at);
    o->transform().SetEulerAngles({0, 90, 0});
    return &o->transform();
  }
};

TEST(FX, ACopyPlaysBelowItsSpawnerAtItsPlaceWithParticlesAndSound) {
  FxFixture f;
  FX* fx = f.Template();
  engine::Transform* spawner = f.Spot("Runner", {1, 2, 3});
  // With no parent given, the copy is put below the spawner itself.
  FX* copy = fx->PlayInstance(spawner, nullptr);
  ASSERT_NE(copy, nullptr);
  // The template is not played; a separate object is handed out.
  ASSERT_NE(copy, fx);
  EXPECT_EQ(copy->transform().parent(), spawner);
  EXPECT_EQ(copy->transform().position(), glm::vec3(1, 2, 3));
  EXPECT_TRUE(copy->object().activeInHierarchy());
  EXPECT_TRUE(copy->particles->IsPlaying());
  ASSERT_NE(copy->SfxInstance(), nullptr);
  EXPECT_EQ(copy->SfxInstance()->object().name(), "SFX_coin");
  EXPECT_EQ(f.TakePlays(), std::vector<std::string>{"coin@SFX"});
}

TEST(FX, AnotherParentTakesTheCopyWhileTheSpawnerPlacesIt) {
  FxFixture f;
  FX* fx = f.Template();
  engine::Transform* spawner = f.Spot("Gate", {4, 0, 8});
  engine::Transform* parent = f.Spot("Track", {0, 0, 0});
  FX* copy = fx->PlayInstance(spawner, parent);
  EXPECT_EQ(copy->transform().parent(), parent);
  // The copy must keep the spawner's world position under the turned parent. Had (4, 0, 8) been
  // stored as a local position, the 90 degree turn would put it at (8, 0, -4). The tolerance
  // allows for rounding in the conversion through the parent's rotation.
  const glm::vec3 at = copy->transform().position();
  EXPECT_NEAR(at.x, 4, 1e-5);
  EXPECT_NEAR(at.z, 8, 1e-5);
}

TEST(FX, WithNoSpawnerAndNoDefaultContainerTheCopyStaysAtThePoolsDefaultPlace) {
  FxFixture f;
  FX* fx = f.Template();
  // The static form also accepts a null effect, for which it returns null, as the last check of
  // this group shows.
  FX* copy = FX::TryPlayInstance(fx, nullptr, nullptr);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->transform().parent(), nullptr);
  EXPECT_EQ(copy->transform().position(), glm::vec3(0.0f));
  EXPECT_EQ(FX::TryPlayInstance(nullptr, nullptr, nullptr), nullptr);
  // The default container stands in for a missing spawner.
  fx->defaultSpawningCont = f.Spot("Default", {0, 5, 0});
  fx->PlayNow();
  // PlayNow takes no spawner and its result is not used here, so the container's single new child
  // is the evidence of where the copy went.
  EXPECT_EQ(fx->defaultSpawningCont->childCount(), 1u);
}

TEST(FX, CopiesGoBackToThePoolAfterTheirDelayAndAReusedCopyGetsItsFullDelayAgain) {
  FxFixture f;
  FX* fx = f.Template(0.5f);
  engine::Transform* spawner = f.Spot("Runner", {0, 0, 0});
  FX* first = fx->PlayInstance(spawner, nullptr);
  // At 60 frames a second the delay of 0.5 s is 30 frames. After 29 the copy must still be there
  // and after 31 it must be gone; the frame on each side keeps rounding of the summed time from
  // deciding the result.
  f.Frames(29);
  EXPECT_TRUE(first->object().activeSelf());
  f.Frames(2);
  EXPECT_FALSE(first->object().activeSelf());  // released: back in its pool
  EXPECT_FALSE(first->object().destroyed());
  FX* again = fx->PlayInstance(spawner, nullptr);
  EXPECT_EQ(again, first);  // the pool hands the same copy out
  // 25 frames are about 0.42 s, inside a fresh delay. Had the timer kept the time of the first
  // use, the copy would have been released already. Six more frames make 31, just past the delay.
  f.Frames(25);
  EXPECT_TRUE(again->object().activeSelf());
  f.Frames(6);
  EXPECT_FALSE(again->object().activeSelf());
}

TEST(FX, TheCameraTriggerReachesTheMainCamerasAnimator) {
  const fs_test::TempFolder folder;
  folder.WriteFile("cam/still.json", R"({"type": "AnimationClip", "length": 0.5})");
  // Still is the default state, and the Shake trigger is the way out of it. Both states share one
  // clip, since the test looks at the state's name and not at any motion.
  folder.WriteFile("cam/fx.json", R"({"type": "AnimatorController",
    "parameters": [{"name": "Shake", "type": "trigger"}],
    "layers": [{"name": "Base", "defaultState": "Still", "states": [
      {"name": "Still", "clip": "@cam/still", "transitions": [
        {"to": "Shake", "conditions": [{"parameter": "Shake", "mode": "trigger"}]}]},
      {"name": "Shake", "clip": "@cam/still"}]}]})");
  FxFixture f;
  const auto errors = f.assets.LoadFolder(folder.Str());
  // The streamed message is evaluated only on failure, so front() is not called on an empty list.
  ASSERT_TRUE(errors.empty()) << errors.front().ToString();
  engine::AnimationSystem animation(f.engine);
  f.engine.AddSystem(&animation);
  engine::SceneObject* camera = f.engine.CreateObject("Camera");
  // The camera stays inactive while it is put together, so its components become active with the
  // controller already assigned.
  camera->SetActive(false);
  camera->AddComponent<engine::Camera>();
  auto* animator = camera->AddComponent<engine::Animator>();
  ASSERT_TRUE(animator->controller.Assign(f.assets.FindEntry("cam/fx")));
  camera->AddComponent<FXCamAnimator>();
  camera->SetActive(true);
  f.Frames(1);
  FX* fx = f.Template();
  fx->cameraTrigger = "Shake";
  fx->PlayNow();
  f.Frames(2);
  EXPECT_TRUE(animator->IsInState("Shake"));
  // The system is a local declared after the world, so it is destroyed first. It has to be taken
  // out of the engine before that, or the engine would keep a pointer to a dead object.
  f.engine.RemoveSystem(&animation);
}

TEST(DelayedDestroy, CountsOnTheGameClockOrOnTheUnscaledOneWhileTheGameIsPaused) {
  struct Case {
    bool unscaled;
    double timeScale;
    bool goneAfterTwoSeconds;
  };
  // Of the four combinations, the one that survives is the timer on the game clock with a time
  // scale of 0, because that clock stands still.
  for (const Case c :
       {Case{true, 0, true}, Case{false, 0, false}, Case{false, 1, true}, Case{true, 1, true}}) {
    ToolkitWorld f;
    f.engine.time().SetTimeScale(c.timeScale);
    engine::SceneObject* o = f.engine.CreateObject("Popup");
    o->SetActive(false);
    auto* timer = o->AddComponent<DelayedDestroy>();
    timer->delay = 2;
    timer->unscaledTime = c.unscaled;
    o->SetActive(true);
    // The reference turns false once the object is destroyed, which the raw pointer could not
    // tell.
    const engine::Ref<engine::SceneObject> popup(o);
    SCOPED_TRACE(::testing::Message() << c.unscaled << " " << c.timeScale);
    // 118 frames are about 1.97 s, just short of the delay of 2 s; the four further frames bring
    // it to about 2.03 s.
    f.Frames(118);
    EXPECT_TRUE(popup);
    f.Frames(4);
    EXPECT_EQ(!popup, c.goneAfterTwoSeconds);  // not pooled: destroyed
  }
}

}  // namespace
}  // namespace toolkit
