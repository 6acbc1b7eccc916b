/*
 * Keeps the taken state of a collectible item and builds its look. Creation subscribes to skin
 * changes and revives, joins the gate group and builds the look; a later activation restores the
 * item and builds a fresh one. UseItem and ResetItem are a pair that flip isUse_ and hide or show
 * the same objects, and both revive methods go through ResetItem. While the item is not taken,
 * OnUpdate can spin its visual.
 */
#include "game/runner/pick_up_item.h"

#include <cmath>

#include "engine/content/operations.h"
#include "engine/content/reflect.h"
#include "engine/core/math.h"
#include "engine/engine.h"
#include "engine/scene/scene_object.h"
#include "game/runner/doors.h"
#include "game/runner/pickup_skin_source.h"
#include "game/runner/run_controller_lookup.h"
#include "game/shell/core_controller.h"
#include "services/ab_features.h"
#include "services/ab_features_controller.h"

namespace game {

bool PickUpItem::FeatureActive(std::string_view key) const {
  return ABFeaturesController::IsActive(engine(), key);
}

void PickUpItem::OnCreated() {
  if (skinnable) {
    if (auto* source = object().GetComponentInParent<IPickupSkinSource>()) {
      skinProvider_ = dynamic_cast<engine::Component*>(source);
      skinConnection_ = source->onSkinChanged.Add(this, [this] { ApplySkin(); });
    }
  }
  ApplySkin();
  if (CoreController* core = FindRunController(*this))
    reviveConnection_ = core->onRevive.Add(this, [this] { OnRevive(); });
  if (Doors* doors = doorsScript.Get())
    doors->AddDoor(this);
  if (FeatureActive(ABFeatures::Visual_item) && visual_ABTest)
    visual_ABTest->SetActive(true);
}

void PickUpItem::OnEnabled() {
  // The first activation is the creation above; a later one is a copy handed out again
  // by its pool for a new level.
  if (!enabledOnce_) {
    // Creation has already built the look; without this flag the first activation would destroy it
    // and build it again.
    enabledOnce_ = true;
    return;
  }
  ResetItem();
  ApplySkin();
}

void PickUpItem::ApplySkin() {
  if (engine::SceneObject* old = visualInstance_.Get())
    engine().Destroy(old);
  // Cleared at once because the method can return below without building a new look.
  visualInstance_ = nullptr;
  engine::SceneObject* candidate = nullptr;
  if (skinnable) {
    if (auto* source = dynamic_cast<IPickupSkinSource*>(skinProvider_.Get()))
      candidate = source->GetSkin(typeItem);
  }
  if (candidate == nullptr && !rdmVisual.empty()) {
    // The full set needs both the debug switch and hasItemsNoSafe; if either is off, the look
    // comes from the restricted set.
    const auto& list = DebugItemNoSafeEnabled && hasItemsNoSafe ? rdmVisual : rdmVisualSafe;
    if (!list.empty()) {
      const int index = FeatureActive(ABFeatures::One_Collectible)
                            ? 0
                            : engine().random().Range(0, static_cast<int>(list.size()));
      candidate = list[static_cast<std::size_t>(index)].Get();
    }
  }
  if (candidate == nullptr)
    return;
  engine::Transform* parent = instanceCont ? instanceCont.Get() : &transform();
  visualInstance_ = engine().Instantiate(*candidate, parent);
}

namespace {

// The turn about the local up by `degrees`, as Transform::Rotate works it out. Items spin
// by the same angle each frame at a fixed frame rate: the last turn is kept (the game
// thread is the only caller).
glm::quat SpinStep(float degrees) {
  static float lastDegrees = 0;
  static bool known = false;
  static glm::quat last{1.0f, 0.0f, 0.0f, 0.0f};
  // 0.0 and -0.0 compare equal, so the sign bits are compared too; known forces the first
  // computation, since lastDegrees starts at 0. At 90 degrees per second and 60 frames per second
  // the step is 1.5 degrees.
  if (!known || degrees != lastDegrees || std::signbit(degrees) != std::signbit(lastDegrees)) {
    known = true;
    lastDegrees = degrees;
    last = engine::math::AngleAxis(degrees, glm::vec3(0, 1, 0));
  }
  return last;
}

}  // namespace

void PickUpItem::OnUpdate() {
  if (isUse_ || !rotationObject)
    return;
  if (engine::SceneObject* spin = visual.Get()) {
    engine::Transform& t = spin->transform();
    // Multiplying on the right turns about the visual's own up axis, so a tilted visual keeps its
    // tilt as it spins.
    t.SetLocalRotation(t.localRotation() * SpinStep(rotationSpeed * engine().time().deltaTime()));
  }
}

void PickUpItem::UseItem() {
  isUse_ = true;
  if (visual)
    visual->SetActive(false);
  if (visual_ABTest)
    visual_ABTest->SetActive(false);
  if (door)
    door->SetActive(false);
}

void PickUpItem::ResetItem() {
  isUse_ = false;
  if (visual)
    visual->SetActive(true);
  if (visual_ABTest && FeatureActive(ABFeatures::Visual_item))
    visual_ABTest->SetActive(true);
  if (door)
    door->SetActive(true);
}

void PickUpItem::ReviveDependenceItem() {
  // Unlike OnRevive, this depends on no feature and leaves the rest of the chain alone.
  if (isUse_)
    ResetItem();
}

void PickUpItem::OnRevive() {
  // The chain is walked once: a chain that loops back on itself stops where it started.
  PickUpItem* item = this;
  // ResetItem clears isUse_, which is what ends a loop: with A and B both taken and linked to each
  // other, A and then B are restored, and the return to A stops.
  while (item != nullptr && item->isUse_ && FeatureActive(ABFeatures::Checkpoints)) {
    item->ResetItem();
    item = item->dependenceItem.Get();
  }
}

void PickUpItem::DescribeOperations(engine::OperationsBuilder<PickUpItem>& ops) {
  ops.Add("UseItem", &PickUpItem::UseItem);
  ops.Add("OnRevive", &PickUpItem::OnRevive);
  ops.Add("ApplySkin", &PickUpItem::ApplySkin);
}

void PickUpItem::Reflect(engine::Visitor& v) {
  v("specialPickupEnd", specialPickupEnd);
  v("skinnable", skinnable);
  v("rotationObject", rotationObject);
  v("visual", visual);
  v("visual_ABTest", visual_ABTest);
  v("door", door);
  v("doorsScript", doorsScript);
  v("rdmVisual", rdmVisual);
  v("rdmVisualSafe", rdmVisualSafe);
  v("rotationSpeed", rotationSpeed);
  v("dependenceItem", dependenceItem);
  v("hasItemsNoSafe", hasItemsNoSafe);
  v("instanceCont", instanceCont);
  v("typeItem", typeItem);
  v("valueChange", valueChange);
}

}  // namespace game
