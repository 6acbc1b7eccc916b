/*
 * Backs a debug panel whose named operations act on the AppController it holds, or on the
 * CoreController reached through it. The level, cohort and ambiance pickers share one result list;
 * each clears it, adds entries that carry their own action, then shows the menu. Because an entry
 * runs later, its action keeps a Ref to the panel and looks the controllers up again when clicked.
 * The quality text also follows events of the PerformanceManager.
 */
#include "ui/ui_debug.h"

#include <algorithm>
#include <vector>

#include "engine/content/operations.h"
#include "engine/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "game/runner/pick_up_item.h"
#include "game/save/saved_data.h"
#include "game/shell/app_controller.h"
#include "game/shell/core_controller.h"
#include "game/shell/core_def.h"
#include "game/shell/debug_ambiance_list.h"
#include "game/shell/performance_manager.h"
#include "game/shell/progression_def.h"
#include "services/ab_features_controller.h"
#include "services/publishing_service.h"

namespace game {

// Copies the assigned references only. connections_, resultConnections_ and hiddenCanvases_ start
// empty, so a copy neither shares the original's listeners nor restores canvases that the original
// hid.
UIDebug::UIDebug(const UIDebug& other)
    : engine::Component(other),
      infos(other.infos),
      ui(other.ui),
      qualityText(other.qualityText),
      searchResultList(other.searchResultList),
      searchResultMenu(other.searchResultMenu),
      searchResultButtonPrefab(other.searchResultButtonPrefab),
      versionData(other.versionData),
      app(other.app) {}

void UIDebug::OnCreated() {
  if (!app)
    app = engine().FindObjectOfType<AppController>();
}

void UIDebug::OnFirstActive() {
  if (PerformanceManager* quality = PerformanceManager::Instance(engine())) {
    connections_ += quality->OnQualityChange.Add(this, [this] { SetQualityText(); });
    connections_ += quality->OnRecordingChange.Add(this, [this] { SetQualityText(); });
  }
  // The events report later changes, so both texts are filled once by hand.
  RefreshInfos();
  SetQualityText();
}

void UIDebug::RefreshInfos() {
  toolkit::TextWrapper* text = infos.Get();
  if (text == nullptr)
    return;
  IPublishingService* publishing = IPublishingService::Find(engine());
  text->SetText(
      "Version : " + (versionData ? versionData->GetFullDebugVersion() : std::string("?")) +
      "\n A/B Cohort : " +
      (publishing != nullptr ? publishing->PlayerCohortName() : std::string()));
}

// Reads like "AUTO : 2", with a second line while automatic mode is recording.
void UIDebug::SetQualityText() {
  toolkit::TextWrapper* text = qualityText.Get();
  PerformanceManager* quality = PerformanceManager::Instance(engine());
  if (text == nullptr || quality == nullptr)
    return;
  const bool automatic = quality->LevelType() == PerformanceManager::QualityLevelType::AUTO;
  std::string value =
      std::string(automatic ? "AUTO" : "MANUAL") + " : " + std::to_string(quality->QualityIndex());
  if (automatic && quality->RecordPerformances())
    value += "\n(Recording)";
  text->SetText(value);
}

// Steps through the modes: from automatic at index 2, the taps force 2, then 1, then 0, and the
// next one returns to automatic. The first tap thus pins the level in use without changing it.
void UIDebug::SwitchQuality() {
  PerformanceManager* quality = PerformanceManager::Instance(engine());
  if (quality == nullptr)
    return;
  if (quality->LevelType() == PerformanceManager::QualityLevelType::AUTO)
    quality->ForceQuality(quality->QualityIndex());
  else if (quality->QualityIndex() > 0)
    quality->ForceQuality(quality->QualityIndex() - 1);
  else
    quality->SetAutoQuality();
  SetQualityText();
}

void UIDebug::ResetData(bool keepCohort) {
  if (AppController* a = app.Get())
    a->ResetData(keepCohort, false);
  RefreshInfos();
}

void UIDebug::ClearDataAndQuit() {
  if (AppController* a = app.Get())
    a->ResetData(false, true);
}

void UIDebug::RestartLevel() {
  AppController* a = app.Get();
  if (a == nullptr)
    return;
  a->Restart();
  // The restart's own start finds the new level still being built: the run starts once it
  // is ready, so the button restarts the level rather than leaving it at the menu.
  const engine::Ref<AppController> owner(a);
  // The wait may outlast this call, so the controller is held by Ref and checked again before Go.
  a->StartWaitForReadyThen([owner] {
    if (AppController* controller = owner.Get())
      controller->Go();
  });
}

void UIDebug::QuitLevel() {
  if (AppController* a = app.Get())
    a->Quit();
}

// Skips ahead by moving the runner, not by ending the run: with five sections they land at the end
// marker of the fourth, and the last one is still to be played. Fewer than two sections, no runner
// or no end marker leaves them where they are.
void UIDebug::Finish() {
  AppController* a = app.Get();
  CoreController* core = a != nullptr ? a->coreGame.Get() : nullptr;
  if (core == nullptr || core->CurrentPlayer() == nullptr)
    return;
  const auto& sections = core->CurrentSections();
  if (sections.size() < 2)
    return;
  Section* beforeLast = sections[sections.size() - 2].Get();
  engine::Transform* end = beforeLast != nullptr ? beforeLast->endLevel.Get() : nullptr;
  if (end == nullptr)
    return;
  core->CurrentPlayer()->transform().SetPositionAndRotation(end->position(), end->rotation());
}

void UIDebug::Rich() {
  if (AppController* a = app.Get())
    a->DebugRich();
}

void UIDebug::Poor() {
  if (AppController* a = app.Get())
    a->DebugPoor();
}

void UIDebug::LevelUp() {
  if (AppController* a = app.Get())
    a->DebugNextLevel();
}

void UIDebug::Gain1ChestRoomKey() {
  if (AppController* a = app.Get())
    a->GainChestRoomKey(1, &transform());
}

// With a CanvasGroup assigned, only its alpha changes. Otherwise other canvases are disabled and
// remembered in hiddenCanvases_, so that switching back on touches just those.
void UIDebug::ToggleUI(bool on) {
  if (engine::ui::CanvasGroup* group = ui.Get()) {
    group->SetAlpha(on ? 1.0f : 0.0f);
    return;
  }
  if (on) {
    for (const engine::Ref<engine::ui::Canvas>& canvas : hiddenCanvases_) {
      if (engine::ui::Canvas* c = canvas.Get())
        c->SetEnabled(true);
    }
    hiddenCanvases_.clear();
    return;
  }
  const engine::ui::Canvas* own = object().GetComponentInParent<engine::ui::Canvas>();
  const int ownOrder = own != nullptr ? own->sortOrder : 0;
  for (engine::ui::Canvas* canvas : engine().ComponentsOfType<engine::ui::Canvas>()) {
    // The panel's own canvas must stay, or there would be no way to turn the rest back on. With
    // its order at 100, a screen canvas at 50 is hidden and one at 100 or above is not. Canvases
    // already disabled are passed over, so they are not enabled later by mistake, and a second off
    // adds no duplicates.
    if (canvas == own || !canvas->enabled() || canvas->sortOrder >= ownOrder ||
        canvas->renderMode != engine::ui::RenderMode::Screen)
      continue;
    canvas->SetEnabled(false);
    hiddenCanvases_.emplace_back(canvas);
  }
}

void UIDebug::ToggleItemsNoSafe(bool on) {
  PickUpItem::DebugItemNoSafeEnabled = on;
}

void UIDebug::ClearResults() {
  resultConnections_.Clear();
  engine::Transform* list = searchResultList.Get();
  if (list == nullptr)
    return;
  // The entries go at once: the new list is built in the same frame.
  const std::vector<engine::Transform*> entries(list->children().begin(), list->children().end());
  // Uses the copy, since destroying an entry changes the list's children.
  for (engine::Transform* entry : entries)
    engine().DestroyNow(entry->object());
}

void UIDebug::AddResult(const std::string& label, std::function<void()> action) {
  engine::ui::Button* prefab = searchResultButtonPrefab.Get();
  engine::Transform* list = searchResultList.Get();
  if (prefab == nullptr || list == nullptr)
    return;
  engine::SceneObject* entry = engine().Instantiate(prefab->object(), list, true);
  if (auto* text = entry->GetComponentInChildren<toolkit::TextWrapper>(true))
    text->SetText(label);
  // Kept apart from connections_, so clearing the results drops these handlers and leaves the
  // quality listeners in place.
  if (auto* button = entry->GetComponent<engine::ui::Button>())
    resultConnections_ += button->onClick.Add(this, std::move(action));
}

void UIDebug::ShowResults() {
  if (toolkit::UIMenuBase* menu = searchResultMenu.Get())
    menu->Show();
}

void UIDebug::OpenLevels() {
  ClearResults();
  AppController* a = app.Get();
  CoreController* core = a != nullptr ? a->coreGame.Get() : nullptr;
  const engine::Ref<UIDebug> self(this);
  // Added before the progression is looked up, so a way back from a forced level is offered even
  // when no progression is found.
  AddResult(kDefaultLevelsLabel, [self] {
    UIDebug* panel = self.Get();
    AppController* owner = panel != nullptr ? panel->app.Get() : nullptr;
    if (owner == nullptr || !owner->coreGame)
      return;
    owner->coreGame->debugForcedLevel.clear();
    owner->Quit();
  });
  const ProgressionDef* progression =
      core != nullptr && core->def ? core->def->GetProgression() : nullptr;
  if (progression != nullptr) {
    for (const engine::Ref<Section>& section : progression->sections) {
      if (!section)
        continue;
      AddResult(section->object().name(), [self, section] {
        UIDebug* panel = self.Get();
        AppController* owner = panel != nullptr ? panel->app.Get() : nullptr;
        if (owner == nullptr || !owner->coreGame)
          return;
        // The forced level is a list holding this one section; it is set before Quit, so it is in
        // place when the controller leaves the run.
        owner->coreGame->debugForcedLevel = {section};
        owner->Quit();
      });
    }
  }
  ShowResults();
}

void UIDebug::OpenAbCohorts() {
  ClearResults();
  const engine::Ref<UIDebug> self(this);
  // Builds one action per cohort. The string is taken by value and copied into the action, so it
  // does not depend on the feature list still existing at the click.
  auto choose = [self](std::string cohort) {
    return [self, cohort] {
      UIDebug* panel = self.Get();
      if (panel == nullptr)
        return;
      if (AppController* owner = panel->app.Get())
        owner->SetPlayerCohort(cohort);
      panel->RefreshInfos();
    };
  };
  AddResult(kNoCohortLabel, choose(""));
  if (ABFeaturesController* features = ABFeaturesController::Instance(engine());
      features != nullptr && features->def) {
    // Cohorts are not merged: one named by two features appears twice.
    for (const toolkit::ABFeature& feature : features->def->features) {
      for (const toolkit::ABCohortDef& modifier : feature.modifierCohort)
        AddResult("[OFF]" + modifier.cohort, choose(modifier.cohort));
    }
  }
  ShowResults();
}

void UIDebug::OpenAmbiances() {
  ClearResults();
  if (DebugAmbianceList* ambiances = DebugAmbianceList::Find(engine())) {
    const std::vector<std::string> names = ambiances->AmbianceNames();
    const engine::Ref<UIDebug> self(this);
    for (std::size_t i = 0; i < names.size(); ++i) {
      // The entry stores the index, not the name, and asks for the ambiance list again at the
      // click; the index must therefore still match the order AmbianceNames gave.
      AddResult(names[i], [self, i] {
        UIDebug* panel = self.Get();
        if (panel == nullptr)
          return;
        if (DebugAmbianceList* list = DebugAmbianceList::Find(panel->engine()))
          list->ForceAmbianceAt(i);
        // The menu closes after the choice, unlike in the cohort picker, whose action leaves it
        // alone.
        if (toolkit::UIMenuBase* menu = panel->searchResultMenu.Get())
          menu->Hide();
      });
    }
  }
  ShowResults();
}

void UIDebug::DescribeOperations(engine::OperationsBuilder<UIDebug>& ops) {
  ops.Add("SwitchQuality", &UIDebug::SwitchQuality);
  ops.Add("ResetData", &UIDebug::ResetData);
  ops.Add("ClearDataAndQuit", &UIDebug::ClearDataAndQuit);
  ops.Add("RestartLevel", &UIDebug::RestartLevel);
  ops.Add("QuitLevel", &UIDebug::QuitLevel);
  ops.Add("Finish", &UIDebug::Finish);
  ops.Add("Rich", &UIDebug::Rich);
  ops.Add("Poor", &UIDebug::Poor);
  ops.Add("LevelUp", &UIDebug::LevelUp);
  ops.Add("Gain1ChestRoomKey", &UIDebug::Gain1ChestRoomKey);
  ops.Add("ToggleUI", &UIDebug::ToggleUI);
  ops.Add("ToggleItemsNoSafe", &UIDebug::ToggleItemsNoSafe);
  ops.Add("OpenLevels", &UIDebug::OpenLevels);
  ops.Add("OpenAbCohorts", &UIDebug::OpenAbCohorts);
  ops.Add("OpenAmbiances", &UIDebug::OpenAmbiances);
}

// Covers the same fields as the copy constructor; a new assigned field belongs in both.
void UIDebug::Reflect(engine::Visitor& v) {
  v("infos", infos);
  v("ui", ui);
  v("qualityText", qualityText);
  v("searchResultList", searchResultList);
  v("searchResultMenu", searchResultMenu);
  v("searchResultButtonPrefab", searchResultButtonPrefab);
  v("versionData", versionData);
  v("app", app);
}

}  // namespace game
