/*
 * Builds the row of section markers for a level and keeps it in step with the run. Setup must come
 * first, as it stores the controller that the other methods read. InitSections then replaces the
 * old markers, narrows the new ones to fit and paints them. After that each section change only
 * repaints through RefreshMarkers, without rebuilding.
 */
#include "ui/ui_level_sections_progression.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "game/shell/app_controller.h"
#include "game/shell/core_controller.h"

namespace game {

void UILevelSectionsProgression::Reflect(engine::Visitor& v) {
  v("startSection", startSection);
  v("sectionPrefab", sectionPrefab);
  v("sectionsCont", sectionsCont);
  v("maxRowWidth", maxRowWidth);
}

// Without a run controller at this moment nothing is subscribed, and the markers change only when
// InitSections or RefreshMarkers is called.
void UILevelSectionsProgression::Setup(AppController* app) {
  appController_ = app;
  if (CoreController* core = app != nullptr ? app->coreGame.Get() : nullptr)
    sectionConnection_ = core->onSectionChanged.Add(this, [this](int) { RefreshMarkers(); });
}

void UILevelSectionsProgression::InitSections() {
  AppController* app = appController_.Get();
  CoreController* core = app != nullptr ? app->coreGame.Get() : nullptr;
  if (core == nullptr)
    return;
  // The level being played (a development start may play another than the saved one).
  const std::int64_t level = core->CurrentLevelIdx() + 1;
  if (UISection* start = startSection.Get()) {
    start->SetLevel(level);
    start->Refresh(false, true);
  }
  engine::Transform* cont = sectionsCont.Get();
  if (cont != nullptr) {
    // A copy of the child list, so that destroying children cannot disturb the list being walked.
    const std::vector<engine::Transform*> old = cont->children();
    for (engine::Transform* child : old)
      engine().Destroy(child->object());
  }
  sections.clear();
  UISection* prefab = sectionPrefab.Get();
  const SectionList& levelSections = core->CurrentLevelPrefabs();
  if (prefab != nullptr && cont != nullptr) {
    for (std::size_t i = 0; i < levelSections.size(); ++i) {
      engine::SceneObject* copy = engine().Instantiate(prefab->object(), cont);
      auto* marker = copy != nullptr ? copy->GetComponent<UISection>() : nullptr;
      if (marker == nullptr)
        continue;
      // Only the last marker is given a number, that of the next level: for level index 4 the
      // start shows 5 and the last marker 6.
      if (i + 1 == levelSections.size())
        marker->SetLevel(level + 1);
      sections.emplace_back(marker);
    }
  }
  // Needs the finished list, because the width depends on how many markers were made.
  FitRow();
  RefreshMarkers();
}

void UILevelSectionsProgression::RefreshMarkers() {
  AppController* app = appController_.Get();
  const CoreController* core = app != nullptr ? app->coreGame.Get() : nullptr;
  if (core == nullptr)
    return;
  // With current section 2 of 4, markers 0 and 1 are complete, 2 is current and 3 is neither.
  const int current = core->CurrentSectionIndex();
  for (std::size_t i = 0; i < sections.size(); ++i) {
    if (UISection* marker = sections[i].Get())
      marker->Refresh(static_cast<int>(i) == current, static_cast<int>(i) < current);
  }
}

float UILevelSectionsProgression::FittedMarkerWidth(float authored, std::size_t count, float maxRow,
                                                    float spacing) {
  if (maxRow <= 0 || count == 0)
    return authored;
  const float n = static_cast<float>(count);
  // There is one gap fewer than there are markers. For a row of 760, 10 markers and a spacing of
  // 10, each may take (760 - 90) / 10 = 67: an authored 100 shrinks to 67, an authored 60 stays.
  // The lower bound of 1 keeps a crowded row from giving zero or negative widths.
  return std::clamp((maxRow - spacing * (n - 1)) / n, 1.0f, authored);
}

void UILevelSectionsProgression::FitRow() {
  const UISection* prefab = sectionPrefab.Get();
  // Measured on the prefab and not on the markers, so narrowing one level's row does not carry
  // over to the next.
  const auto* authored =
      prefab != nullptr ? prefab->object().GetComponent<engine::ui::RectTransform>() : nullptr;
  engine::Transform* cont = sectionsCont.Get();
  if (authored == nullptr || cont == nullptr)
    return;
  // The markers are spaced by the row's own layout.
  const auto* layout = cont->object()->GetComponent<engine::ui::LinearLayoutGroup>();
  const float spacing = layout != nullptr ? layout->spacing : 0.0f;
  const float width =
      FittedMarkerWidth(authored->sizeDelta.x, sections.size(), maxRowWidth, spacing);
  for (const engine::Ref<UISection>& marker : sections) {
    if (auto* rect = marker ? marker->object().GetComponent<engine::ui::RectTransform>() : nullptr)
      rect->sizeDelta.x = width;
  }
}

}  // namespace game
