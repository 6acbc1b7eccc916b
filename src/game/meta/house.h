#pragma once
// House: the root of the house template. It collects every Room below it (inactive ones
// included) when the house is created. The room offers (buy buttons, upgrade marks) live on
// a screen canvas below the house, `offers`, that the house controller shows only while the
// camera looks at the house. Content:
//   {"type": "House", "offers": "#Offers"}

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace engine {
class SceneObject;
}

namespace game {

class Room;

class House final : public engine::Component {
 public:
  House();
  House(const House& other);
  ~House() override;

  engine::Ref<engine::SceneObject> offers;  // optional

  // Every room below the house, in hierarchy order.
  [[nodiscard]] std::vector<Room*> Rooms() const;
  // The room whose id is `roomId`, or null.
  [[nodiscard]] Room* FindRoom(const std::string& roomId) const;

  void Reflect(engine::Visitor& v) override;

 protected:
  void OnCreated() override;

 private:
  std::vector<engine::Ref<Room>> rooms_;
};

}  // namespace game
