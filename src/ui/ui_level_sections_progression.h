#pragma once
// UILevelSectionsProgression: the row of section markers at the top of the in-run
// screen: the current level's number, one marker per section of the level, and the next
// level's number on the last marker. The marker of the run controller's current section
// shows as current, those before it as complete. Content:
//   {"type": "UILevelSectionsProgression", "startSection": "#Start",
//    "sectionPrefab": "@ui/screens/section_marker", "sectionsCont": "#Markers"}

#include <vector>

#include "engine/component.h"
#include "engine/ref.h"
#include "engine/transform.h"
#include "ui/ui_section.h"

namespace game {

class AppController;

class UILevelSectionsProgression final : public engine::Component {
 public:
  engine::Ref<UISection> startSection;
  engine::Ref<UISection> sectionPrefab;
  engine::Ref<engine::Transform> sectionsCont;
  std::vector<engine::Ref<UISection>> sections;

  void Setup(AppController* app);
  // Rebuilds the row for the level the run controller has prepared.
  void InitSections();

  void Reflect(engine::Visitor& v) override;

 private:
  engine::Ref<AppController> appController_;
};

}  // namespace game
