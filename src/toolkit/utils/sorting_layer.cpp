/*
 * Translates an authored layer name into the engine's numeric layer and writes it, with the order,
 * to the mesh renderer beside it. The values are copied, so editing the fields has no effect until
 * Apply runs again.
 */
#include "toolkit/utils/sorting_layer.h"

#include "engine/content/reflect.h"
#include "engine/engine.h"
#include "engine/render_scene/graphics_components.h"
#include "engine/scene/scene_object.h"

namespace toolkit {

void SortingLayer::Apply() {
  auto* renderer = object().GetComponent<engine::MeshRenderer>();
  if (renderer == nullptr) {
    engine().log().Warning("SortingLayer needs a MeshRenderer on its object", this);
    return;
  }
  int layer = 0;
  bool known = false;
  for (const engine::SortingLayerName& entry : engine::kSortingLayers) {
    // The match is exact, including case: "foreground" does not find "Foreground".
    if (SortingLayerName == entry.name) {
      layer = entry.value;
      known = true;
    }
  }
  if (!known) {
    engine().log().Warning("SortingLayer: no sorting layer '" + SortingLayerName +
                               "' (Background, Default, Foreground, Overlay); Default is used",
                           this);
  }
  // Reached for an unknown name too: layer is then still 0, and the authored order applies all the
  // same.
  renderer->sortingLayer = layer;
  renderer->sortingOrder = SortingOrder;
}

void SortingLayer::Reflect(engine::Visitor& v) {
  v("SortingLayerName", SortingLayerName);
  v("SortingOrder", SortingOrder);
}

}  // namespace toolkit
