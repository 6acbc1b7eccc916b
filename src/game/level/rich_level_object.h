#pragma once
// RichLevelObject: marks an object of the character's looks with the wealth tier it shows
// for; the looks show the objects whose `level` is the current tier's text and hide the
// others.

#include <string>

#include "engine/content/reflect.h"
#include "engine/scene/component.h"

namespace game {

class RichLevelObject final : public engine::Component {
 public:
  std::string level;  // the TypeRich text

  void Reflect(engine::Visitor& v) override { v("level", level); }
};

}  // namespace game
