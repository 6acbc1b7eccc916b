#pragma once
// Furniture: one piece of a room, shown while the room's level lies in [levelMin, levelMax].
// A piece that a finer one replaces ends at the level before it. Content:
//   {"type": "Furniture", "levelMin": 1, "levelMax": 2}

#include "engine/content/reflect.h"
#include "engine/scene/component.h"

namespace game {

class Furniture final : public engine::Component {
 public:
  int levelMin = 0;
  int levelMax = 0;

  [[nodiscard]] bool ShownAt(int level) const { return level >= levelMin && level <= levelMax; }

  void Reflect(engine::Visitor& v) override {
    v("levelMin", levelMin);
    v("levelMax", levelMax);
  }
};

}  // namespace game
