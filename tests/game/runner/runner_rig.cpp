/*
 * Builds a small world in which tests drive a complete runner frame by frame. The constructor
 * registers physics and animation, tunes the core definition, prepares the runner's animator and
 * creates the "Run" object, below which boxes, tracks and the runner are placed. Objects are
 * assembled while inactive and switched on last, so their components start with every field set.
 * Tests then change features and advance time through the same engine, which the destructor shuts
 * down before the rig's own systems go away.
 */
#include "game/runner/runner_rig.h"

#include "engine/core/math.h"
#include "engine/scene/scene_object.h"
#include "game/shell/core_def_provider.h"
#include "support/runner_tuning.h"

namespace game::testing {

// The signed turn of the model away from straight ahead: a yaw of 350 degrees reads as -10. A full
// turn-around may come out as 180 or -180, so compare its absolute value.
float Runner::lean() const {
  return engine::math::DeltaAngle(0, visualRotation->transform().localEulerAngles().y);
}

RunnerRig::RunnerRig() {
  w.engine.SetLayers(TrackLayers());
  w.engine.AddSystem(&physics);
  w.engine.AddSystem(&animation);

  CoreDef& core = w.Core();
  core.levelWidth = 6;
  core.reviveProtectionDuration = 2;
  const glm::vec4 colours[] = {{0.6f, 0.6f, 0.6f, 1},
                               {0.8f, 0.4f, 0.3f, 1},
                               {0.3f, 0.7f, 1, 1},
                               {0.4f, 0.9f, 0.4f, 1},
                               {1, 0.8f, 0.1f, 1}};
  // Existing tiers are dropped first, so only these five count, starting at 0, 20, 40, 60 and 80.
  // Wealth 75 is therefore in the fourth tier and 85 in the last.
  core.textByRich.Clear();
  for (int i = 0; i < 5; ++i) {
    const std::string text(kTiers[i]);
    core.textByRich.Add(i * 20, TypeRich{text, "tier_" + std::to_string(i), colours[i]});
  }
  PlayerDef& p = core.player;
  // Runs before the assignments below, so their values win over whatever it sets for the same
  // fields.
  TuneRunner(p);
  p.maxValueRich = 100;
  p.maxDistRaycast = 6;
  p.minDistSnapGround = 0.6f;
  p.heightMaxSpeed = 8;
  p.heightSmoothTime = 0.25f;

  engine::AnimatorController& c = *controller.value;
  auto param = [&](const char* name, const char* type) {
    engine::AnimatorParameter parameter;
    parameter.name = name;
    parameter.typeName = type;
    c.parameters.push_back(parameter);
  };
  for (const char* name : {"Speed", "Rich", "Tier"})
    param(name, "float");
  // Bools and triggers are declared apart because the type is part of the parameter; tests read
  // both kinds back with GetBool.
  for (const char* name : {"Flying", "good", "bad", "pickpocket", "pickpocket_Top",
                           "SlotMachineWin_Top", "SlotMachineLose_Top"})
    param(name, "bool");
  for (const char* name : {"Lose", "Revive", "Win", "ShopSkinMode", "ExitShopSkinMode",
                           "SlotMachineWin", "SlotMachineLose"})
    param(name, "trigger");
  engine::AnimatorLayer base;
  base.name = "Base";
  engine::AnimatorState idle;
  idle.name = "Idle";
  base.states.push_back(idle);
  c.layers.push_back(base);
  EXPECT_TRUE(c.Prepare().empty());

  engine::SceneObject* abObject = w.engine.CreateObject("ABFeatures");
  // Inactive until its feature list is assigned, so the controller is never enabled without one.
  abObject->SetActive(false);
  ab = abObject->AddComponent<ABFeaturesController>();
  ab->def = featureList.Ref();
  abObject->SetActive(true);

  run = w.engine.CreateObject("Run");
  run->AddComponent<CoreDefProvider>()->coreDef = w.core.Ref();
}

// The engine shuts down while both systems are still registered; they are then removed in reverse
// order, because they are members of this rig and the engine must not keep pointers to them.
RunnerRig::~RunnerRig() {
  w.engine.Shutdown();
  w.engine.RemoveSystem(&animation);
  w.engine.RemoveSystem(&physics);
}

// Replaces any earlier entry, so switching a key on and then off leaves a single entry. Without
// clearing the cache, an answer already looked up could outlive the change.
void RunnerRig::SetFeature(const std::string& key, bool on) {
  auto& list = featureList.value->features;
  std::erase_if(list, [&](const toolkit::ABFeature& f) { return f.id == key; });
  list.push_back(toolkit::ABFeature{key, on, {}});
  ab->ClearCache();
}

// The centre is in world space and the size is the full extent, not half of it. An unknown layer
// name falls back to layer 0 without an error, so a misspelt one shows only in how the box
// behaves.
engine::SceneObject* RunnerRig::Box(const std::string& name, const std::string& layer,
                                    const glm::vec3& center, const glm::vec3& size, bool trigger) {
  engine::SceneObject* box = w.engine.CreateObject(name, run);
  box->SetActive(false);  // colliders take their shape when they are enabled
  box->SetLayer(w.engine.layers().IndexOf(layer).value_or(0));
  box->transform().SetPosition(center);
  auto* collider = box->AddComponent<engine::BoxCollider>();
  collider->size = size;
  collider->SetIsTrigger(trigger);
  box->SetActive(true);
  return box;
}

// The ground's top face lies exactly at y, and the walls' inner faces at plus and minus halfWidth:
// each is 0.5 thick and centred 0.25 beyond that line. Track(-5, 200) gives boxes 205 long centred
// on z = 97.5.
void RunnerRig::Track(float z0, float z1, float halfWidth, float y) {
  const float length = z1 - z0;
  const float middle = (z0 + z1) / 2;
  Box("Ground", "Ground", {0, y - 0.25f, middle}, {2 * halfWidth, 0.5f, length});
  Box("WallLeft", "Wall", {-halfWidth - 0.25f, y + 0.5f, middle}, {0.5f, 1, length});
  Box("WallRight", "Wall", {halfWidth + 0.25f, y + 0.5f, middle}, {0.5f, 1, length});
}

// The returned Runner is only a set of pointers; the objects belong to the engine and last until
// it shuts down.
Runner RunnerRig::BuildRunner() {
  engine::Engine& e = w.engine;
  Runner r;
  r.root = e.CreateObject("Runner", run);
  r.root->SetActive(false);
  r.root->SetLayer(e.layers().IndexOf("Player").value_or(0));
  r.player = r.root->AddComponent<Player>();
  r.mover = r.root->AddComponent<MovePlayer>();
  r.rich = r.root->AddComponent<RichManagePlayer>();
  r.win = r.root->AddComponent<WinHandler>();
  r.rivals = r.root->AddComponent<AIHandler>();
  auto* thresholds = r.root->AddComponent<ThresholdRichHandler>();
  r.carpets = r.root->AddComponent<ContinuePickUpHandler>();
  r.turns = r.root->AddComponent<TurnZoneHandler>();
  r.checkpoints = r.root->AddComponent<CheckpointsHandler>();
  r.root->AddComponent<engine::Rigidbody>();

  // The capsule, model, umbrella and gauge all hang below this child, so shifting it sideways
  // moves them together while the root keeps to the track's line.
  r.toMove = e.CreateObject("ToMove", r.root);
  r.swerve = r.toMove->AddComponent<SwerveXInputHandler>();
  r.smooth = r.toMove->AddComponent<SwerveXSmoothMover>();
  auto* capsule = r.toMove->AddComponent<engine::CapsuleCollider>();
  // Half the height, so the capsule spans 0 to 1.8 and its foot is level with the root.
  capsule->center = {0, 0.9f, 0};
  capsule->radius = 0.45f;
  capsule->height = 1.8f;
  capsule->SetIsTrigger(true);
  r.visualRotation = e.CreateObject("VisualRotation", r.toMove);
  engine::SceneObject* visual = e.CreateObject("Visual", r.visualRotation);
  r.anim = visual->AddComponent<engine::Animator>();
  r.anim->controller = controller.Ref();
  r.looks = visual->AddComponent<VisualPlayerRichPoor>();
  engine::SceneObject* bone = e.CreateObject("mixamorig:Hips", visual);
  r.hand = e.CreateObject("mixamorig:RightHand", bone);
  // One look for each tier name, so every tier the table can yield has an object to show.
  for (std::string_view tier : kTiers) {
    engine::SceneObject* look = e.CreateObject("Look " + std::string(tier), bone);
    look->AddComponent<RichLevelObject>()->level = std::string(tier);
  }
  r.umbrella = e.CreateObject("Umbrella", r.toMove);
  r.umbrella->transform().SetLocalPosition({0, 0.4f, 0.1f});
  engine::SceneObject* gaugeObject = e.CreateObject("Gauge", r.toMove);
  r.gauge = gaugeObject->AddComponent<PlayerGauge>();
  engine::SceneObject* fill = e.CreateObject("Fill", gaugeObject);
  r.gauge->progressionGauge = &fill->transform();
  r.gauge->statusTxt = gaugeObject->AddComponent<engine::TextMesh>();

  // These references are wired by hand; a new field on one of these components needs its line
  // here, before the root is activated.
  r.player->visualCont = &visual->transform();
  r.player->movePlayer = r.mover;
  r.player->richManagePlayer = r.rich;
  r.player->winHandler = r.win;
  r.player->checkpointsHandler = r.checkpoints;
  r.mover->turnZoneHandler = r.turns;
  r.rich->continuePickUpHandler = r.carpets;
  r.player->aIsHandler = r.rivals;
  r.mover->swerveInput = r.swerve;
  r.mover->swerveSmoothMove = r.smooth;
  r.mover->toMove = r.toMove;
  r.mover->umbrella = r.umbrella;
  r.mover->visualRotation = r.visualRotation;
  r.mover->body = r.root->GetComponent<engine::Rigidbody>();
  r.rich->visualPlayerRichPoor = r.looks;
  r.rich->thresholdRichHandler = thresholds;
  r.looks->playerGauge = r.gauge;
  r.root->SetActive(true);
  return r;
}

// 60 frames make one second of game time; zero or a negative count runs nothing.
void RunnerRig::Frames(int n) {
  for (int i = 0; i < n; ++i)
    w.engine.RunFrame();
}

}  // namespace game::testing
