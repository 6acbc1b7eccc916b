#pragma once
// Interface elements kept over a point of the 3D world (seen through the main camera):
// aligned when they first become active, then every frame while keepAligned, and on
// AlignNow(). A point behind the camera leaves the element where it was. Content:
//   {"type": "UIAlignToWorldPosition", "targetPosition": [0, 2, 10], "keepAligned": true}
//   {"type": "UIAlignToWorldTarget", "target": "@…", "keepAligned": false}
// For elements that always follow a world point, the engine's WorldAnchor does the same
// inside the layout pass.

#include <glm/vec3.hpp>

#include "engine/content/operations.h"
#include "engine/content/reflect.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/transform.h"

namespace toolkit {

class UIAlignToWorldPosition final : public engine::Component {
 public:
  glm::vec3 targetPosition{0.0f};
  bool keepAligned = false;

  void AlignNow();

  template <class T>
  static void DescribeOperations(engine::OperationsBuilder<T>& b) {
    b.Add("AlignNow", &UIAlignToWorldPosition::AlignNow);
  }
  void Reflect(engine::Visitor& v) override;

 protected:
  void OnFirstActive() override { AlignNow(); }
  void OnUpdate() override;
};

class UIAlignToWorldTarget final : public engine::Component {
 public:
  engine::Ref<engine::Transform> target;  // skipped while unassigned
  bool keepAligned = false;

  void AlignNow();

  template <class T>
  static void DescribeOperations(engine::OperationsBuilder<T>& b) {
    b.Add("AlignNow", &UIAlignToWorldTarget::AlignNow);
  }
  void Reflect(engine::Visitor& v) override;

 protected:
  void OnFirstActive() override { AlignNow(); }
  void OnUpdate() override;
};

}  // namespace toolkit
