/*
 * Decides a win or loss by one random draw, switches the matching scene objects and hands the
 * signed amount to the runner's wealth. OnCreated picks the look and subscribes to the revive
 * event; UseSlotMachine calls Spin, which sets isUse_ and hides the machine at once or through a
 * delayed call. OnRevive undoes that state, so the same machine can be spun again.
 */
#include "game/runner/slot_machine.h"

#include <algorithm>

#include "engine/content/reflect.h"
#include "engine/engine.h"
#include "engine/scene/scene_object.h"
#include "game/runner/rich_manage_player.h"
#include "game/runner/run_controller_lookup.h"
#include "game/shell/core_controller.h"
#include "services/ab_features.h"
#include "services/ab_features_controller.h"

namespace game {

namespace {

constexpr const char* kHideCall = "HideMachine";

void Show(const engine::Ref<engine::SceneObject>& object, bool shown) {
  if (engine::SceneObject* o = object.Get())
    o->SetActive(shown);
}

}  // namespace

void SlotMachine::OnCreated() {
  const std::size_t looks = listVisual.size();
  if (listVisualWin.size() != looks || listVisualLoose.size() != looks) {
    engine().log().Warning(
        "SlotMachine look lists differ in length (listVisual, listVisualWin, "
        "listVisualLoose): the missing entries are skipped",
        this);
  }
  if (looks > 0) {
    lookIndex_ = engine().random().Range(0, static_cast<int>(looks));
    // Running to the longest list switches off surplus entries too: with 2 looks and 3 win scenes,
    // win entry 2 never matches lookIndex_ and is hidden.
    const std::size_t longest = std::max({looks, listVisualWin.size(), listVisualLoose.size()});
    for (std::size_t i = 0; i < longest; ++i) {
      const bool picked = static_cast<int>(i) == lookIndex_;
      for (const auto* list : {&listVisual, &listVisualWin, &listVisualLoose}) {
        if (i < list->size())
          Show((*list)[i], picked);
      }
    }
  }
  if (CoreController* core = FindRunController(*this))
    reviveConnection_ = core->onRevive.Add(this, [this] { OnRevive(); });
}

int SlotMachine::DrawAmount(engine::Engine& engine, const glm::vec2& range) {
  const int low = static_cast<int>(range.x);
  const int high = static_cast<int>(range.y);
  // Bounds are compared after truncation: 10 to 20 draws from 10 to 19, while 5.2 to 5.9 becomes 5
  // to 5 and returns 5 without a draw.
  return high > low ? engine.random().Range(low, high) : low;
}

SlotMachine::Outcome SlotMachine::Spin() {
  // SlotMachineHandler skips a machine once this is set; Spin itself does not check it.
  isUse_ = true;
  Outcome outcome;
  const int draw = engine().random().Range(0, 100);
  outcome.won = prctWin <= static_cast<float>(draw);
  if (outcome.won) {
    Show(visualWin, true);
    outcome.amount = DrawAmount(engine(), minMaxWin);
    winFX.Play(&transform());
  } else {
    Show(visualLoose, true);
    // Negated here, so a drawn 7 reaches the wealth as -7.
    outcome.amount = -DrawAmount(engine(), minMaxLoose);
    LooseFX.Play(&transform());
  }
  if (ABFeaturesController::IsActive(engine(), ABFeatures::No_Break_Walk_Event)) {
    Show(visual, false);
  } else {
    Invoke([this] { Show(visual, false); }, TimeWaitBeforeMove, kHideCall);
  }
  return outcome;
}

bool SlotMachine::UseSlotMachine(RichManagePlayer& wealth) {
  const Outcome outcome = Spin();
  wealth.LooseOrWinMoneyWithFx(outcome.amount, false);
  return outcome.won;
}

void SlotMachine::OnRevive() {
  // Without Checkpoints a used machine stays used after a revive; an unused one has nothing to
  // restore.
  if (!isUse_ || !ABFeaturesController::IsActive(engine(), ABFeatures::Checkpoints))
    return;
  // A machine revived before its delayed hiding must stay shown.
  CancelInvoke(kHideCall);
  isUse_ = false;
  Show(visualWin, false);
  Show(visualLoose, false);
  Show(visual, true);
}

void SlotMachine::Reflect(engine::Visitor& v) {
  v("TimeWaitBeforeMove", TimeWaitBeforeMove);
  v("prctWin", prctWin);
  v("minMaxWin", minMaxWin);
  v("minMaxLoose", minMaxLoose);
  v("visual", visual);
  v("visualWin", visualWin);
  v("visualLoose", visualLoose);
  v("listVisual", listVisual);
  v("listVisualWin", listVisualWin);
  v("listVisualLoose", listVisualLoose);
  v("winFX", winFX);
  v("LooseFX", LooseFX);
}

}  // namespace game
