#pragma once
// SortingLayer: places the mesh renderer of its object in a sorting layer and order, so
// that a blended mesh draws before or after others whatever its distance (a glow over a
// sign, a mesh meant to sit over everything). The layers are engine::kSortingLayers; an
// unknown name logs a warning and keeps "Default". Applied when created. Content:
//   {"type": "SortingLayer", "SortingLayerName": "Foreground", "SortingOrder": 2}

#include <string>

#include "engine/scene/component.h"

namespace toolkit {

class SortingLayer final : public engine::Component {
 public:
  std::string SortingLayerName = "Default";
  int SortingOrder = 0;

  // Gives the renderer the current values (again after they change).
  void Apply();

  void Reflect(engine::Visitor& v) override;

 protected:
  void OnCreated() override { Apply(); }
};

}  // namespace toolkit
