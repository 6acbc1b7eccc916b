/*
 * Shows a room's state on request: its furniture by level, its outline, its touch target and its
 * offers. SetLevel stores the level and passes it on to the pieces while the room is visible;
 * ToggleVisibility either shows everything at once or starts a delayed routine that hides it.
 * UpdatePrice reads the selection and visibility that the other calls left behind, so it must be
 * called again after they change. Player actions leave as events, and nothing here pays or raises
 * the level in answer to them.
 */
#include "game/meta/room.h"

#include "engine/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "game/meta/furniture.h"
#include "toolkit/fx/fx.h"
#include "toolkit/widgets/ui_incrementable_counter.h"

namespace game {

Room::Room() = default;
// The member list leaves out furnitures_, so a copy starts with an empty cache and collects the
// pieces below its own object. A new field must be added here by hand or copies will lose it.
Room::Room(const Room& other)
    : engine::Component(other),
      id(other.id),
      levels(other.levels),
      levels_ABTest(other.levels_ABTest),
      camPos(other.camPos),
      selectButton(other.selectButton),
      border(other.border),
      buyCont(other.buyCont),
      buyPriceCont(other.buyPriceCont),
      buyPrice(other.buyPrice),
      buyRV(other.buyRV),
      upgrade(other.upgrade),
      testLevel(other.testLevel),
      upgradeFx(other.upgradeFx),
      upgradeSFX(other.upgradeSFX),
      fxScale(other.fxScale),
      onTryUpgrade(other.onTryUpgrade),
      onForceUpgrade(other.onForceUpgrade),
      onSelect(other.onSelect),
      Visible(other.Visible),
      currentSelection(other.currentSelection),
      currentLevel(other.currentLevel) {}
Room::~Room() = default;

std::vector<Furniture*> Room::AllFurnitures() {
  std::vector<Furniture*> pieces;
  for (const auto& piece : furnitures_) {
    if (Furniture* f = piece.Get())
      pieces.push_back(f);
  }
  // The search runs when no cached reference resolves: on first use, after every piece has gone,
  // or on each call for a room without furniture. While at least one resolves, pieces added later
  // are not picked up.
  if (pieces.empty()) {
    furnitures_.clear();
    for (Furniture* f : object().GetComponentsInChildren<Furniture>(true)) {
      furnitures_.emplace_back(f);
      pieces.push_back(f);
    }
  }
  return pieces;
}

void Room::SetShown(engine::Ref<engine::SceneObject>& part, bool shown) {
  // An empty reference is skipped, so content may leave a part out.
  if (engine::SceneObject* o = part.Get())
    o->SetActive(shown);
}

void Room::ShowFurnitureOf(int level) {
  for (Furniture* piece : AllFurnitures())
    piece->object().SetActive(piece->ShownAt(level));
  SetShown(border, level == 0);
}

void Room::SetLevel(int level) {
  currentLevel = level;
  if (!Visible)
    return;  // a hidden room keeps its pieces hidden until it shows again
  ShowFurnitureOf(level);
}

void Room::ToggleVisibility(bool visible, float delay) {
  // Cancels a hide still waiting; otherwise a room shown again within the delay would vanish when
  // it ran out.
  StopAllRoutines();
  if (!visible) {
    // On an inactive object no hide starts, and Visible keeps its value.
    if (object().activeInHierarchy())
      StartRoutine(HideAfter(delay));
    return;
  }
  // Must precede SetLevel, which returns early while Visible is false and would leave the pieces
  // hidden.
  Visible = true;
  SetLevel(currentLevel);
  if (engine::ui::Button* button = selectButton.Get())
    button->SetInteractable(true);
  SetShown(border, currentLevel == 0);
}

engine::Routine Room::HideAfter(float delay) {
  co_await engine::Seconds(delay);
  // Visible stays true during the wait, so level and price updates still take effect until here.
  Visible = false;
  for (Furniture* piece : AllFurnitures())
    piece->object().SetActive(false);
  if (engine::ui::Button* button = selectButton.Get())
    button->SetInteractable(false);
  SetShown(border, true);
  SetShown(buyCont, false);
  SetShown(upgrade, false);
}

void Room::UpdatePrice(bool buyVisible, int price, bool canBuy, bool hasUpgrade) {
  const bool nothingSelected = currentSelection.Get() == nullptr;
  // For example, with nothing selected, buyVisible true and price 500, canBuy shows the price part
  // and hides buyRV; without canBuy it is the reverse, though the counter still gets 500.
  if (!nothingSelected || !buyVisible || !Visible) {
    SetShown(buyCont, false);
  } else {
    SetShown(buyCont, true);
    SetShown(buyPriceCont, canBuy);
    if (toolkit::UIIncrementableCounter* counter = buyPrice.Get())
      counter->SetTargetValue(price);
    SetShown(buyRV, !canBuy);
  }
  SetShown(upgrade, nothingSelected && !buyVisible && hasUpgrade);
}

void Room::SetCurrentSelection(Room* room) {
  currentSelection = room;
}

void Room::OnUpgrade() {
  if (toolkit::FX* fx = upgradeFx.Get()) {
    if (toolkit::FX* copy = fx->PlayInstance(&transform(), nullptr)) {
      // Flat on the floor: the sparkles spread over the room's area and rise from it.
      copy->transform().SetLocalScale(glm::vec3(fxScale.x, 0.0f, fxScale.y));
    }
  }
  upgradeSFX.Play(&transform());
}

void Room::PayUpgrade() {
  onTryUpgrade.Raise();
}
void Room::ForceUpgrade() {
  onForceUpgrade.Raise();
}
void Room::Select() {
  onSelect.Raise();
}

void Room::TestLevel() {
  // Goes through SetLevel, so the preview replaces currentLevel too.
  SetLevel(testLevel);
}

void Room::DescribeOperations(engine::OperationsBuilder<Room>& ops) {
  ops.Add("PayUpgrade", &Room::PayUpgrade);
  ops.Add("ForceUpgrade", &Room::ForceUpgrade);
  ops.Add("Select", &Room::Select);
  ops.Add("TestLevel", &Room::TestLevel);
}

void Room::Reflect(engine::Visitor& v) {
  v("id", id);
  v("levels", levels);
  v("levels_ABTest", levels_ABTest);
  v("camPos", camPos);
  v("selectButton", selectButton);
  v("border", border);
  v("buyCont", buyCont);
  v("buyPriceCont", buyPriceCont);
  v("buyPrice", buyPrice);
  v("buyRV", buyRV);
  v("upgrade", upgrade);
  v("testLevel", testLevel);
  v("upgradeFx", upgradeFx);
  v("upgradeSFX", upgradeSFX);
  v("fxScale", fxScale);
  v("onTryUpgrade", onTryUpgrade);
  v("onForceUpgrade", onForceUpgrade);
  v("onSelect", onSelect);
}

}  // namespace game
