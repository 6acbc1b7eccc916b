// Carpets: the runner's current zone is the last one entered; leaving it reports the
// previous one again, leaving the last one ends the drift; the current one looks active.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/material.h"
#include "engine/render_scene/graphics_components.h"
#include "game/runner/continue_pick_up_handler.h"
#include "game/runner/continue_pick_up_zone.h"
#include "support/track_scene.h"

namespace game {
namespace {

using testing::RecordEntry;
using testing::TrackScene;

// The journal keeps enter and exit events in one list, so the tests can check their order as well
// as their number. The callbacks hold this fixture's address, so it must stay where it was built.
struct ZoneFixture : TrackScene {
  ZoneFixture() {
    MakeRunner();
    handler = runner->AddComponent<ContinuePickUpHandler>();
    handler->Setup();
    handler->onEnterContinueItem.Add(
        [this](ContinuePickUpZone* zone) { journal.push_back("enter " + zone->object().name()); });
    handler->onExitContinueItem.Add([this] { journal.push_back("exit"); });
    runner->SetActive(true);
  }
  // A carpet from z0 to z1 with its renderer.
  ContinuePickUpZone* Carpet(const std::string& name, TypeItem type, float z0, float z1) {
    // The box is centred between the two ends and is as long as the distance between them: a
    // carpet from 2 to 10 stands at z 6 with a depth of 8.
    engine::SceneObject* o = Make(name, nullptr, {0, 0, (z0 + z1) / 2});
    Trigger(o, {3, 1, z1 - z0});
    auto* zone = o->AddComponent<ContinuePickUpZone>();
    zone->typeItem = type;
    zone->mesh = o->AddComponent<engine::MeshRenderer>();
    zone->normMat = idle.Ref();
    zone->activeMat = lit.Ref();
    // Each carpet starts with its idle look, so a lit material seen later must come from the
    // runner entering it.
    zone->ActiveZone(false);
    o->SetActive(true);
    return zone;
  }
  [[nodiscard]] const engine::render::Material* Shown(ContinuePickUpZone* zone) const {
    return zone->mesh->sharedMaterial(0);
  }

  ContinuePickUpHandler* handler = nullptr;
  std::vector<std::string> journal;
  RecordEntry<engine::render::Material> idle{"items/materials/idle"};
  RecordEntry<engine::render::Material> lit{"items/materials/lit"};
};

// Loss (4 to 6) lies wholly inside Gain (2 to 10), so the runner enters Gain, then Loss, leaves
// Loss while still on Gain, and leaves Gain last.
TEST(ContinuousZones, TheLastEnteredZoneWinsAndLeavingItFallsBackToThePreviousOne) {
  ZoneFixture f;
  ContinuePickUpZone* gain = f.Carpet("Gain", TypeItem::Rich, 2, 10);
  ContinuePickUpZone* loss = f.Carpet("Loss", TypeItem::Poor, 4, 6);
  f.RunAlong(0, 3);
  EXPECT_EQ(f.journal, std::vector<std::string>{"enter Gain"});
  EXPECT_EQ(f.Shown(gain), f.lit.value);
  // Each run resumes 0.15 past the last stop, so the runner moves on without repeating a position
  // or jumping over a carpet's edge.
  f.RunAlong(3.15f, 5);
  EXPECT_EQ(f.handler->curZone(), loss);
  EXPECT_EQ(f.Shown(gain), f.idle.value);
  EXPECT_EQ(f.Shown(loss), f.lit.value);
  f.RunAlong(5.15f, 8);
  // Falling back to Gain raises an enter event again, which is why the journal names Gain twice
  // and holds a single exit.
  EXPECT_EQ(f.handler->curZone(), gain);
  EXPECT_EQ(f.Shown(loss), f.idle.value);
  EXPECT_EQ(f.Shown(gain), f.lit.value);
  f.RunAlong(8.15f, 12);
  EXPECT_EQ(f.journal,
            (std::vector<std::string>{"enter Gain", "enter Loss", "enter Gain", "exit"}));
  EXPECT_EQ(f.Shown(gain), f.idle.value);
  EXPECT_TRUE(f.handler->curZoneList().empty());
}

TEST(ContinuousZones, AZoneHiddenUnderTheRunnerEndsItsDrift) {
  ZoneFixture f;
  ContinuePickUpZone* gain = f.Carpet("Gain", TypeItem::Rich, 2, 10);
  f.RunAlong(0, 4);
  gain->object().SetActive(false);
  // The carpet vanishes at z 4, far from its own end at 10. One more small step gives the handler
  // the chance to notice, so the exit can only come from the hiding.
  f.RunTo(4.15f);
  EXPECT_EQ(f.journal, (std::vector<std::string>{"enter Gain", "exit"}));
}

}  // namespace
}  // namespace game
