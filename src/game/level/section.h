#pragma once
// Section: the component on every section template of the track. It tells the level
// generator the template's difficulty and size, marks forked (different-path) sections,
// holds the exit marker where the next section attaches, and gives the runner its yaw
// inside a turn section.

#include <vector>

#include <glm/vec3.hpp>

#include "engine/content/operations.h"
#include "engine/scene/ref.h"
#include "game/shell/core_behaviour.h"

namespace engine {
class Transform;
}

namespace game {

class MovePlayer;
class Section;

// Section templates in track order.
using SectionList = std::vector<engine::Ref<Section>>;

class Section final : public CoreBehaviour {
 public:
  int difficulty = 0;  // the class the level generator's pools draw
  // The exit: the next section is placed at its world position and rotation.
  engine::Ref<engine::Transform> endLevel;
  bool differentPath = false;  // a forked section, limited per level
  bool V_1_1 = false;
  bool V_1_6 = false;  // drawn only while "V_1_6_Section" is active
  // Section units of the level this template fills; at least 1.
  int sectionCountNormalSection = 1;
  bool containIngameAds = true;

  // A hook without behaviour.
  void Setup(const game::CoreDef& def);
  // The runner's yaw in degrees at world position `pos` inside this turn section, for a
  // turn begun at yaw `curYRot`: the wrapped yaw of endLevel interpolated by the progress
  // along the mover's axis (z while `moveP.verti`, else x). At 99 % progress (or, along x,
  // past 100 %) tells the mover the turn is over and returns the end yaw.
  float GetYRotationTurnSection(const glm::vec3& pos, float curYRot, MovePlayer& moveP);
  // Authoring aid: TestSection(this).
  void Test();
  // Makes the next prepared level consist of `b` alone (between the initial and final
  // sections) and asks the application controller for a restart; nothing without one.
  static void TestSection(Section* b);

  static void DescribeOperations(engine::OperationsBuilder<Section>& ops);
  void Reflect(engine::Visitor& v) override;
};

}  // namespace game
