#pragma once
// PlaceBetween: puts its object at the midpoint of two others (world positions).
// Content: {"type": "PlaceBetween", "obj1": "#A", "obj2": "#B"}

#include "engine/content/operations.h"
#include "engine/content/reflect.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/transform.h"

namespace toolkit {

class PlaceBetween final : public engine::Component {
 public:
  engine::Ref<engine::Transform> obj1;
  engine::Ref<engine::Transform> obj2;

  // Does nothing unless both are assigned.
  void Place();

  template <class T>
  static void DescribeOperations(engine::OperationsBuilder<T>& b) {
    b.Add("Place", &PlaceBetween::Place);
  }
  void Reflect(engine::Visitor& v) override;
};

}  // namespace toolkit
