// Checkpoints: the marker under "Checkpoints", passing a spot once, the last spot as the
// place a revive resumes from, and the games-played report.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/math.h"
#include "game/runner/checkpoints.h"
#include "game/runner/checkpoints_handler.h"
#include "services/local_publishing_service.h"
#include "support/track_scene.h"

namespace game {
namespace {

using testing::TrackScene;

// A run scene with a listening checkpoint handler on its runner. The feature is switched before
// the handler or any spot exists, so a test picks its case through the constructor alone.
struct CheckpointFixture : TrackScene {
  explicit CheckpointFixture(bool feature) {
    SetFeature("Checkpoints", feature);
    marker = engine.CreateTemplateObject("Marker");
    progression.value->Checkpoints = marker;
    engine.CreateObject("Publishing")->AddComponent<LocalPublishingService>();
    MakeRunner();
    handler = runner->AddComponent<CheckpointsHandler>();
    handler->passCheckpoint.clip = Sound("checkpoint");
    // Keeps the names in the order they were raised, so a repeated pass would show up as an extra
    // entry.
    handler->onCheckpoints.Add([this](Checkpoints* s) { passed.push_back(s->object().name()); });
    // Activated last, when the handler already has its clip and its listener.
    runner->SetActive(true);
  }
  // Places a spot at `z` along the track, turned by `yaw` degrees. The trigger and the component
  // are both in place before the object becomes active.
  Checkpoints* Spot(const std::string& name, float z, float yaw = 0) {
    engine::SceneObject* o = Make(name, nullptr, {0, 0, z});
    o->transform().SetLocalEulerAngles({0, yaw, 0});
    Trigger(o, {6, 3, 0.8f});
    auto* spot = o->AddComponent<Checkpoints>();
    o->SetActive(true);
    return spot;
  }
  engine::SceneObject* marker = nullptr;
  CheckpointsHandler* handler = nullptr;
  std::vector<std::string> passed;
};

TEST(Checkpoints, UnderTheFeatureASpotShowsTheMarkerAndPassingItSetsItsPassBool) {
  CheckpointFixture f(true);
  // Put on the template before any spot is made, so the marker under the spot carries an animator
  // for anim() to find.
  f.marker->AddComponent<engine::Animator>();
  Checkpoints* spot = f.Spot("Spot", 4);
  f.Frames(1);
  ASSERT_NE(spot->marker(), nullptr);
  EXPECT_EQ(spot->marker()->transform().parent(), &spot->transform());
  EXPECT_NE(spot->anim(), nullptr);
  f.RunAlong(0, 6);
  EXPECT_TRUE(spot->isPass());
  EXPECT_EQ(f.handler->lastCheckpoint(), spot);
}

// The feature gates the marker only: the spot gets no child object, yet crossing it still sets
// lastCheckpoint().
TEST(Checkpoints, WithoutTheFeatureNoMarkerYetTheSpotIsStillRecorded) {
  CheckpointFixture f(false);
  Checkpoints* spot = f.Spot("Spot", 4);
  f.Frames(1);
  EXPECT_EQ(spot->marker(), nullptr);
  EXPECT_EQ(spot->transform().childCount(), 0u);
  f.RunAlong(0, 6);
  EXPECT_EQ(f.handler->lastCheckpoint(), spot);
}

TEST(Checkpoints, ASpotIsPassedOnceAndTheLastOnePassedIsWhereARunResumes) {
  CheckpointFixture f(true);
  Checkpoints* first = f.Spot("First", 4);
  // The quarter turn gives the resume rotation a value that differs from the default of 0.
  Checkpoints* second = f.Spot("Second", 10, 90);
  f.RunAlong(0, 12);
  EXPECT_EQ(f.passed, (std::vector<std::string>{"First", "Second"}));
  EXPECT_EQ(f.TakePlays(), (std::vector<std::string>{"checkpoint", "checkpoint"}));
  auto* publisher = IPublishingService::Find(f.engine);
  ASSERT_NE(publisher, nullptr);
  // Each first pass adds one to the games played, so two spots give 2.
  EXPECT_EQ(publisher->gamesPlayed(), 2);
  EXPECT_EQ(f.capture.CountContaining(engine::LogLevel::Info, "Publishing: games played 2"), 1);
  // Back over the first spot after a revive: nothing new.
  f.RunAlong(0, 6);
  EXPECT_EQ(f.passed.size(), 2u);
  // The runner has just crossed the first spot again, but a spot already passed does not take the
  // place back from the second.
  EXPECT_EQ(f.handler->lastCheckpoint(), second);
  EXPECT_TRUE(first->isPass());
  // The revive resumes at the last spot's world position and rotation.
  const engine::Transform& resume = f.handler->lastCheckpoint()->transform();
  EXPECT_EQ(resume.position(), glm::vec3(0, 0, 10));
  EXPECT_NEAR(resume.eulerAngles().y, 90, 1e-3);
}

// Uses the plain scene because CheckpointFixture creates a publishing service. The pass must be
// recorded all the same, with a single warning in the log.
TEST(Checkpoints, WithoutAPublishingServiceThePassIsStillCountedByTheRun) {
  TrackScene f;
  f.MakeRunner();
  auto* handler = f.runner->AddComponent<CheckpointsHandler>();
  f.runner->SetActive(true);
  engine::SceneObject* o = f.Make("Spot", nullptr, {0, 0, 3});
  TrackScene::Trigger(o, {6, 3, 0.8f});
  o->AddComponent<Checkpoints>();
  o->SetActive(true);
  f.RunAlong(0, 5);
  EXPECT_NE(handler->lastCheckpoint(), nullptr);
  EXPECT_EQ(f.capture.CountContaining(engine::LogLevel::Warning, "No publishing service"), 1);
}

}  // namespace
}  // namespace game
