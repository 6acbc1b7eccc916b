/*
 * Collects the rooms at creation and hands out those that still exist, by list or by id.
 */
#include "game/meta/house.h"

#include "engine/scene/scene_object.h"
#include "game/meta/room.h"

namespace game {

House::House() = default;
// rooms_ is not copied, as it refers to the other house's rooms; OnCreated collects the copy's
// own.
House::House(const House& other) : engine::Component(other), offers(other.offers) {}
House::~House() = default;

void House::OnCreated() {
  rooms_.clear();
  for (Room* room : object().GetComponentsInChildren<Room>(true))
    rooms_.emplace_back(room);
}

std::vector<Room*> House::Rooms() const {
  std::vector<Room*> rooms;
  rooms.reserve(rooms_.size());
  for (const auto& room : rooms_) {
    if (Room* r = room.Get())
      rooms.push_back(r);
  }
  return rooms;
}

Room* House::FindRoom(const std::string& roomId) const {
  for (const auto& room : rooms_) {
    // Should two rooms share an id, the first in hierarchy order is returned.
    if (Room* r = room.Get(); r != nullptr && r->id == roomId)
      return r;
  }
  return nullptr;
}

void House::Reflect(engine::Visitor& v) {
  v("offers", offers);
}

}  // namespace game
