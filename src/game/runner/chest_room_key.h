#pragma once
// ChestRoomKey: a key spot in a section. The run controller puts the level's key (at
// most one) below one spot and listens to that spot's onPickUpKey; when the runner
// touches the key the spot raises it, vibrates (MEDIUM) and goes with its key.

#include "engine/core/event.h"
#include "engine/scene/component.h"

namespace game {

class ChestRoomKey final : public engine::Component {
 public:
  engine::Event<> onPickUpKey;

  // Once: a second touch in the same physics step finds the spot already going.
  void UseKey();
  [[nodiscard]] bool used() const { return used_; }

  void Reflect(engine::Visitor& v) override;

 private:
  bool used_ = false;
};

}  // namespace game
