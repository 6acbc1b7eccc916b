#pragma once
// Room: one room of the house. Its level (0 = not bought) decides which Furniture below it
// shows; its offers on the house overview (the buy offer of an unbought room, with its
// price or a video mark, and the upgrade mark of a bought one) follow UpdatePrice. The
// touch target (`selectButton`) calls Select; the house screen's buttons call PayUpgrade
// and ForceUpgrade. The three raise events that the house controller answers: the room
// itself only shows what it is told.
//
// Hiding (another room is selected) waits `delay` seconds, then hides every piece, the
// offers and the touch target and shows the outline; showing again is immediate.
// Content:
//   {"type": "Room", "id": "kitchen", "levels": [{"upgradeCost": 500}, ...],
//    "levels_ABTest": [...], "camPos": "#Kitchen/CamPos", "selectButton": "#Offers/Kitchen",
//    "border": "#Kitchen/Border", "buyCont": "#Offers/Kitchen/Buy", ...,
//    "upgradeFx": "@house/fx/upgrade", "upgradeSFX": {"clip": "@audio/sounds/house_upgrade"},
//    "fxScale": [5, 4]}

#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/content/operations.h"
#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/routine.h"
#include "game/meta/house_building_def.h"
#include "toolkit/audio/sfx.h"

namespace engine {
class SceneObject;
class Transform;
namespace ui {
class Button;
}
}  // namespace engine

namespace toolkit {
class FX;
class UIIncrementableCounter;
}  // namespace toolkit

namespace game {

class Furniture;

class Room final : public engine::Component {
 public:
  Room();
  Room(const Room& other);
  ~Room() override;

  std::string id;
  std::vector<RoomLevel> levels;
  std::vector<RoomLevel> levels_ABTest;  // used while "Balancing_House_Building" is on
  engine::Ref<engine::Transform> camPos;
  engine::Ref<engine::ui::Button> selectButton;
  engine::Ref<engine::SceneObject> border;
  engine::Ref<engine::SceneObject> buyCont;
  engine::Ref<engine::SceneObject> buyPriceCont;
  engine::Ref<toolkit::UIIncrementableCounter> buyPrice;
  engine::Ref<engine::SceneObject> buyRV;
  engine::Ref<engine::SceneObject> upgrade;
  int testLevel = 0;
  engine::Ref<toolkit::FX> upgradeFx;
  toolkit::SFX upgradeSFX;
  glm::vec2 fxScale{1.0f, 1.0f};
  engine::Event<> onTryUpgrade;
  engine::Event<> onForceUpgrade;
  engine::Event<> onSelect;

  bool Visible = true;
  engine::Ref<Room> currentSelection;
  int currentLevel = 0;

  // Stores the level and, unless the room is hidden, shows the pieces of that level (and
  // the outline at level 0).
  void SetLevel(int level);
  void ToggleVisibility(bool visible, float delay);
  // The overview's offers: the buy offer while `buyVisible` and nothing is selected, with
  // its price when `canBuy` and the video mark otherwise; the upgrade mark on a bought room
  // with a further step while nothing is selected.
  void UpdatePrice(bool buyVisible, int price, bool canBuy, bool hasUpgrade);
  void SetCurrentSelection(Room* room);
  // The upgrade's effect and sound at the room.
  void OnUpgrade();
  void PayUpgrade();
  void ForceUpgrade();
  void Select();
  // Shows the pieces of `testLevel` (a preview for content authors).
  void TestLevel();
  // This room is the house's selection.
  [[nodiscard]] bool Current() const { return currentSelection.Get() == this; }
  // The pieces below the room (inactive ones included), collected on first use.
  std::vector<Furniture*> AllFurnitures();

  static void DescribeOperations(engine::OperationsBuilder<Room>& ops);
  void Reflect(engine::Visitor& v) override;

 private:
  void ShowFurnitureOf(int level);
  void SetShown(engine::Ref<engine::SceneObject>& part, bool shown);
  engine::Routine HideAfter(float delay);

  std::vector<engine::Ref<Furniture>> furnitures_;
};

}  // namespace game
