/*
 * Builds, in code, a small playable level and the runner that plays it, so that the steering bot
 * can be tested without shipped content. The constructor fills the core and progression
 * definitions first and creates the run scene over them last. Sections and the runner are template
 * objects assembled by the private helpers, with Box giving the solid or trigger volumes and Item
 * the pickups. The destructor undoes the setup in the reverse order.
 */
#include "host/bot/bot_level.h"

#include "engine/physics_scene/collider.h"
#include "engine/physics_scene/rigidbody.h"
#include "engine/scene/scene_object.h"
#include "game/runner/ai_base.h"
#include "game/runner/ai_handler.h"
#include "game/runner/continue_pick_up_handler.h"
#include "game/runner/input_controller.h"
#include "game/runner/move_player.h"
#include "game/runner/pick_up_item.h"
#include "game/runner/pick_up_item_handler.h"
#include "game/runner/player.h"
#include "game/runner/rich_manage_player.h"
#include "game/runner/swerve_x_input_handler.h"
#include "game/runner/swerve_x_smooth_mover.h"
#include "game/runner/threshold_rich_handler.h"
#include "game/runner/threshold_rich_zone.h"
#include "game/runner/visual_player_rich_poor.h"
#include "game/runner/win_handler.h"
#include "game/runner/win_zone.h"
#include "support/runner_tuning.h"

namespace game::testing {

namespace {
constexpr float kSectionLength = 30;
// The inner faces of the walls: each wall is 0.5 thick and centred 0.25 further out, so the ground
// of width 7 ends where they begin.
constexpr float kHalfTrack = 3.5f;
}  // namespace

BotLevel::BotLevel(int threshold, Rival rival) {
  engine::Engine& e = w.engine;
  // Layers go in before any template is made, because the helpers look them up by name and fall
  // back to layer 0 when a name is missing.
  e.SetLayers(TrackLayers());
  e.AddSystem(&physics);
  e.AddSystem(&animation);
  e.input().SetScreenSize(540, 960);
  CoreDef& core = w.Core();
  core.levelWidth = 6;
  core.textByRich.Clear();
  const char* tiers[] = {"BROKE", "POOR", "MIDDLE CLASS", "RICH", "MILLIONAIRE"};
  // Tiers start at 0, 20, 40, 60 and 80. A clean run without rivals goes from 20 to 68 and so ends
  // as RICH.
  for (int i = 0; i < 5; ++i)
    core.textByRich.Add(i * 20, TypeRich{tiers[i], "tier", glm::vec4(1)});
  TuneRunner(core.player);
  // With good items worth 4, a runner starting at 20 passes 30 on the third one (32), before
  // meeting the first rival.
  core.ai.minRichLevelToPickpocket = core.ai.minRichLevelToPhotograph = kRivalFrom;
  core.ai.valueToSteal = kSteal;
  core.ai.valueToWin = kPay;

  ProgressionDef& progression = w.Progression();
  progression.useTurn = false;
  // The name matters here: PlainSection leaves out the item rows for "initial".
  progression.initialSection = PlainSection("initial", Rival::None);
  progression.finalSection = FinalSection(threshold);
  for (int i = 0; i < kSections; ++i)
    progression.sections.emplace_back(PlainSection("plain" + std::to_string(i), rival));
  // The initial section, kSections drawn ones and the final one.
  progression.levels = {RunWorld::Level(1, kSections + 2, {{1, 1}})};
  w.skin.value->prefab = RunnerTemplate()->GetComponent<Player>();
  scene = std::make_unique<RunScene>(w, /*withApp=*/true);
  // The finger reaches the runner as in the game scene, through the input controller.
  e.CreateObject("InputController")->AddComponent<InputController>()->core = scene->core;
}

// The scene goes while both systems are still registered. The systems are members destroyed before
// the engine in w, so they must be unregistered here or the engine would outlive objects it was
// given by address.
BotLevel::~BotLevel() {
  scene.reset();
  w.engine.RemoveSystem(&animation);
  w.engine.RemoveSystem(&physics);
}

// The position goes on the object, not on the collider, so a caller may still shift the collider
// by its own centre. Sizes are full extents: ground 0.5 high at y -0.25 has its top at 0.
engine::SceneObject* BotLevel::Box(engine::SceneObject* parent, const std::string& name,
                                   const std::string& layer, glm::vec3 center, glm::vec3 size,
                                   bool trigger) {
  engine::SceneObject* o = w.engine.CreateTemplateObject(name, parent);
  o->SetLayer(w.engine.layers().IndexOf(layer).value_or(0));
  o->transform().SetLocalPosition(center);
  auto* box = o->AddComponent<engine::BoxCollider>();
  box->size = size;
  box->SetIsTrigger(trigger);
  return o;
}

// The sign of the value picks the kind, and zero counts as Poor.
engine::SceneObject* BotLevel::Item(engine::SceneObject* parent, const std::string& name,
                                    glm::vec3 at, int value, bool finish) {
  engine::SceneObject* o = w.engine.CreateTemplateObject(name, parent);
  o->SetLayer(w.engine.layers().IndexOf("Item").value_or(0));
  o->transform().SetLocalPosition(at);
  auto* item = o->AddComponent<PickUpItem>();
  item->valueChange = static_cast<float>(value);
  item->typeItem = value > 0 ? TypeItem::Rich : TypeItem::Poor;
  item->specialPickupEnd = finish;
  // The sphere rests on the ground. With the runner's capsule radius of 0.4 it is touched within
  // 1.0 sideways, so a runner at x 0 takes the bad item and misses the good one at 2.2.
  auto* sphere = o->AddComponent<engine::SphereCollider>();
  sphere->center = {0, 0.6f, 0};
  sphere->radius = 0.6f;
  sphere->SetIsTrigger(true);
  return o;
}

// A rival counts as touched once it is inactive, so the search has to include inactive objects.
// Only the sections of the level now loaded are looked at: read the count before another warm-up
// replaces them.
int BotLevel::RivalsTouched() const {
  int touched = 0;
  for (const engine::Ref<Section>& section : scene->core->CurrentSections()) {
    if (section) {
      for (const AIBase* rival : section->object().GetComponentsInChildren<AIBase>(true))
        touched += rival->isActive() ? 0 : 1;
    }
  }
  return touched;
}

// Local z runs from 0 at the entry to kSectionLength, hence the boxes centred at half of it.
Section* BotLevel::PlainSection(const std::string& name, Rival rival) {
  Section* s = w.MakeSection(name, 1, 1, false, kSectionLength);
  engine::SceneObject* root = &s->object();
  Box(root, "Ground", "Ground", {0, -0.25f, kSectionLength / 2}, {7, 0.5f, kSectionLength}, false);
  Box(root, "WallLeft", "Wall", {-kHalfTrack - 0.25f, 0.5f, kSectionLength / 2},
      {0.5f, 1, kSectionLength}, false);
  Box(root, "WallRight", "Wall", {kHalfTrack + 0.25f, 0.5f, kSectionLength / 2},
      {0.5f, 1, kSectionLength}, false);
  if (name != "initial") {
    for (int row = 0; row < kRowsPerSection; ++row) {
      // Rows stand at z 4, 11, 18 and 25. Good items alternate left and right, so taking them all
      // means crossing the centre line between rows.
      const float z = 4.0f + 7.0f * static_cast<float>(row);
      Item(root, "Bad" + std::to_string(row), {0, 0, z}, kBad, false);
      Item(root, "Good" + std::to_string(row), {row % 2 == 0 ? -2.2f : 2.2f, 0, z}, kGood, false);
    }
  }
  if (rival != Rival::None) {
    // The pickpocket on the way to the next section's first row, the photographer off it.
    const glm::vec3 at(rival == Rival::Pickpocket ? 0.0f : 3.0f, 0, kSectionLength - 2);
    // The bait shares the pickpocket's spot, so going for the item leads into the rival.
    if (rival == Rival::Pickpocket)
      Item(root, "Bait", at, kGood, false);
    engine::SceneObject* o = Box(root, "Rival", "Item", at, {0.9f, 1.8f, 0.9f}, true);
    // Lifts the box by half its height so that it stands on the ground while the object stays at
    // foot level. At x 3 it spans 2.55 to 3.45, just inside the wall.
    o->GetComponent<engine::BoxCollider>()->center = {0, 0.9f, 0};
    auto* ai = o->AddComponent<AIBase>();
    ai->isPhotographer = rival == Rival::Photographer;
    ai->TimeWaitBeforeMove = 0.3f;
  }
  return s;
}

// Every zone is as wide as the track, so none can be steered around. The threshold, if asked for,
// stands at z 2, ahead of the first gate at z 8.
Section* BotLevel::FinalSection(int threshold) {
  Section* s = w.MakeSection("final", 0, 1, false, 40);
  engine::SceneObject* root = &s->object();
  Box(root, "Ground", "Ground", {0, -0.25f, 20}, {7, 0.5f, 40}, false);
  if (threshold > 0) {
    Box(root, "Threshold", "Trigger", {0, 1, 2}, {7, 2, 0.5f}, true)
        ->AddComponent<ThresholdRichZone>()
        ->thresholdToPass = threshold;
  }
  // The names repeat the tier names set in the constructor and must change with them. BROKE has no
  // gate.
  const struct {
    const char* tier;
    int mult;
  } gates[] = {{"POOR", 2}, {"MIDDLE CLASS", 3}, {"RICH", 5}, {"MILLIONAIRE", 10}};
  // Gates stand at z 8, 14, 20 and 26, and the last one alone is the millionaire zone.
  for (int i = 0; i < 4; ++i) {
    engine::SceneObject* gate =
        Box(root, "Gate" + std::to_string(i), "Trigger",
            {0, 1, 8.0f + 6.0f * static_cast<float>(i)}, {7, 2, 0.5f}, true);
    auto* zone = gate->AddComponent<WinZone>();
    zone->doorLevel = gates[i].tier;
    zone->multCurency = gates[i].mult;
    zone->millionaire = i == 3;
  }
  return s;
}

// Nests Runner, ToMove, VisualRotation and Visual. The layers must already be set, and the result
// is wired by hand, since the handlers refer to one another through fields.
engine::SceneObject* BotLevel::RunnerTemplate() {
  engine::Engine& e = w.engine;
  engine::SceneObject* root = e.CreateTemplateObject("Runner");
  root->SetLayer(e.layers().IndexOf("Player").value_or(0));
  auto* player = root->AddComponent<Player>();
  auto* mover = root->AddComponent<MovePlayer>();
  auto* rich = root->AddComponent<RichManagePlayer>();
  auto* win = root->AddComponent<WinHandler>();
  auto* thresholds = root->AddComponent<ThresholdRichHandler>();
  auto* pickups = root->AddComponent<PickUpItemHandler>();
  auto* carpets = root->AddComponent<ContinuePickUpHandler>();
  auto* rivals = root->AddComponent<AIHandler>();
  root->AddComponent<engine::Rigidbody>();
  engine::SceneObject* toMove = e.CreateTemplateObject("ToMove", root);
  auto* swerve = toMove->AddComponent<SwerveXInputHandler>();
  auto* smooth = toMove->AddComponent<SwerveXSmoothMover>();
  // The collider sits on ToMove, the object the mover is given to shift, so that the touch volume
  // follows the steering. It spans y 0 to 1.8.
  auto* capsule = toMove->AddComponent<engine::CapsuleCollider>();
  capsule->center = {0, 0.9f, 0};
  capsule->radius = 0.4f;
  capsule->height = 1.8f;
  capsule->SetIsTrigger(true);
  engine::SceneObject* lean = e.CreateTemplateObject("VisualRotation", toMove);
  engine::SceneObject* visual = e.CreateTemplateObject("Visual", lean);
  auto* looks = visual->AddComponent<VisualPlayerRichPoor>();
  // References are set only after every component exists. A handler added to the template also
  // needs its field filled here.
  player->visualCont = &visual->transform();
  player->movePlayer = mover;
  player->richManagePlayer = rich;
  player->winHandler = win;
  player->aIsHandler = rivals;
  mover->swerveInput = swerve;
  mover->swerveSmoothMove = smooth;
  mover->toMove = toMove;
  mover->visualRotation = lean;
  rich->visualPlayerRichPoor = looks;
  rich->thresholdRichHandler = thresholds;
  rich->pickUpItemHandler = pickups;
  rich->continuePickUpHandler = carpets;
  return root;
}

}  // namespace game::testing
