#pragma once
// UILevelSectionsProgression: the row of section markers at the top of the in-run
// screen: the current level's number, one marker per section of the level, and the next
// level's number on the last marker. The marker of the run controller's current section
// shows as current, those before it as complete, and the row follows the runner as it
// passes from one section to the next. Content:
//   {"type": "UILevelSectionsProgression", "startSection": "#Start",
//    "sectionPrefab": "@ui/screens/section_marker", "sectionsCont": "#Markers",
//    "maxRowWidth": 760}

#include <cstddef>
#include <vector>

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/transform.h"
#include "ui/ui_section.h"

namespace game {

class AppController;

class UILevelSectionsProgression final : public engine::Component {
 public:
  engine::Ref<UISection> startSection;
  engine::Ref<UISection> sectionPrefab;
  engine::Ref<engine::Transform> sectionsCont;
  std::vector<engine::Ref<UISection>> sections;
  // The width the markers may take in all (design units, spacing included): a long level
  // narrows its markers to stay on screen. 0 leaves them at their authored width.
  float maxRowWidth = 0;

  // The width of each of `count` markers: the authored one, or less when `count` of them
  // with their spacing would be wider than `maxRow` (0: no limit).
  [[nodiscard]] static float FittedMarkerWidth(float authored, std::size_t count, float maxRow,
                                               float spacing);

  // Listens to the run controller's section changes.
  void Setup(AppController* app);
  // Rebuilds the row for the level the run controller has prepared.
  void InitSections();
  // Shows the run controller's current section on the markers.
  void RefreshMarkers();

  void Reflect(engine::Visitor& v) override;

 private:
  // Narrows the markers when the authored width would overflow maxRowWidth.
  void FitRow();

  engine::Ref<AppController> appController_;
  engine::ScopedConnection sectionConnection_;
};

}  // namespace game
