/*
 * Runs the skin panel for one rarity and its random draw. DrawGacha asks the controller for the
 * result first and keeps it in pendingResult_; the routine then plays a highlight that hops
 * between locked slots and lands on that result. FinishDraw confirms, selects and announces it,
 * whether reached from the end of the routine or from OnDisabled. The slots supply the highlight
 * and the result effect.
 */
#include "ui/shop/ui_charac_panel.h"

#include "engine/content/reflect.h"
#include "game/runner/player.h"
#include "game/shell/app_controller.h"
#include "toolkit/random_extensions.h"
#include "toolkit/seeded_random.h"

namespace game {

// ---- UICharacSlot ------------------------------------------------------------------------

void UICharacSlot::Reflect(engine::Visitor& v) {
  UISkinSlotBase::Reflect(v);
  v("gachaResultFx", gachaResultFx);
}

void UICharacSlot::OnEnabled() {
  // A slot can be switched off in mid-draw, so its effect and highlight are cleared when it comes
  // back.
  if (engine::SceneObject* fx = gachaResultFx.Get())
    fx->SetActive(false);
  SetAnimBool("GachaOn", false);
}

engine::SceneObject* UICharacSlot::ThumbnailModel(const PlayerSkinDef& def) const {
  Player* character = def.prefab.Get();
  return character != nullptr ? &character->object() : nullptr;
}

void UICharacSlot::SetGachaHighlight(bool on) {
  SetAnimBool("GachaOn", on);
}

void UICharacSlot::SetAsGachaResult() {
  SetGachaHighlight(true);
  if (engine::SceneObject* fx = gachaResultFx.Get())
    fx->SetActive(true);
}

// ---- UICharacPanel -----------------------------------------------------------------------

void UICharacPanel::Reflect(engine::Visitor& v) {
  UISkinsSubPanel::Reflect(v);
  v("rarity", rarity);
  v("gachaButton", gachaButton);
  v("gachaButtonAnim", gachaButtonAnim);
  v("gachaCost", gachaCost);
  v("freeCoinsRVButton", freeCoinsRVButton);
  v("gachaSfx", gachaSfx);
  v("gachaStepSfx", gachaStepSfx);
  v("gachaResultSfx", gachaResultSfx);
  v("onGachaComplete", onGachaComplete);
}

UICharacPanel::Controller* UICharacPanel::GetController() const {
  AppController* controller = app.Get();
  return controller != nullptr ? &controller->GetPlayerSkinController() : nullptr;
}

UICharacPanel::DefList UICharacPanel::GetSkinList() const {
  DefList list;
  // The base list narrowed to this panel's rarity, in the same order; empty references drop out.
  for (const DefRef& skin : UISkinsSubPanel::GetSkinList()) {
    if (skin && skin->rarity == rarity)
      list.push_back(skin);
  }
  return list;
}

void UICharacPanel::Setup(AppController* controller) {
  UISkinsSubPanel::Setup(controller);
  if (FreeCoinsRVButton* freeCoins = freeCoinsRVButton.Get())
    freeCoins->Setup(controller);
}

void UICharacPanel::Refresh(bool full) {
  UISkinsSubPanel::Refresh(full);
  // During a draw the button stays hidden, and refreshing it here could bring it back.
  if (!Drawing())
    RefreshGachaButton();
}

void UICharacPanel::RefreshGachaButton() {
  AppController* controller = app.Get();
  if (controller == nullptr)
    return;
  const bool anyLeft = !controller->GetGachaPool(rarity).empty();
  FreeCoinsRVButton* freeCoins = freeCoinsRVButton.Get();
  if (engine::SceneObject* draw = gachaButton.Get())
    draw->SetActive(anyLeft);
  if (freeCoins != nullptr)
    freeCoins->object().SetActive(anyLeft && freeCoins->CanShow());
  if (anyLeft) {
    if (toolkit::UIIncrementableCounter* price = gachaCost.Get())
      price->Init(controller->GetGachaCost(rarity));
  }
}

void UICharacPanel::DrawGacha() {
  AppController* controller = app.Get();
  if (controller == nullptr || Drawing())
    return;
  const DefRef result = controller->DrawGacha(rarity);
  if (result) {
    // Set before the routine starts, since the routine can reach FinishDraw without waiting once
    // and needs the result there.
    pendingResult_ = result;
    drawRoutine_ = StartRoutine(DrawRoutine(result));
    return;
  }
  RefreshGachaButton();
  if (engine::Animator* anim = gachaButtonAnim.Get();
      anim != nullptr && anim->HasParameter("TooExpensive"))
    anim->SetTrigger("TooExpensive");
}

engine::Routine UICharacPanel::DrawRoutine(DefRef result) {
  if (FreeCoinsRVButton* freeCoins = freeCoinsRVButton.Get())
    freeCoins->object().SetActive(false);
  if (engine::SceneObject* draw = gachaButton.Get())
    draw->SetActive(false);
  toolkit::SeededRandom random = toolkit::SeededRandom::FromClock();
  std::vector<UICharacSlot*> locked;
  for (const auto& ref : slots) {
    if (UICharacSlot* slot = ref.Get(); slot != nullptr && slot->skinDef && !slot->IsUnlocked())
      locked.push_back(slot);
  }
  AppController* controller = app.Get();
  if (controller == nullptr || !controller->metaDef) {
    // Without tuning there are no step timings, so the show is skipped and the draw is settled at
    // once.
    FinishDraw();
    co_return;
  }
  const GachaDef& def = controller->metaDef->gachaDef;
  UICharacSlot* last = nullptr;
  gachaSfx.Play(&transform());
  float delay = def.stepStartDuration;
  // Hopping needs two locked slots: leaving out the last one then still leaves at least one to
  // choose, and the highlight moves at every step. With stepCount 3, a start of 0.1 and an
  // increment of 0.05, the waits are 0.1, 0.15 and 0.2, then 0.25 on the result.
  for (int i = 0; i < def.stepCount && locked.size() > 1; ++i) {
    std::vector<UICharacSlot*> others;
    for (UICharacSlot* slot : locked) {
      if (slot != last)
        others.push_back(slot);
    }
    UICharacSlot* next = toolkit::RandomExtensions::ListElem(random, others);
    next->SetGachaHighlight(true);
    if (last != nullptr)
      last->SetGachaHighlight(false);
    last = next;
    gachaStepSfx.Play(&transform());
    co_await engine::Seconds(delay);
    delay += def.stepIncDuration;
  }
  UICharacSlot* resultSlot = nullptr;
  for (const auto& ref : slots) {
    // If no slot shows the result, the draw still completes, only without the final highlight.
    if (UICharacSlot* slot = ref.Get(); slot != nullptr && SameSkin(slot->skinDef, result)) {
      resultSlot = slot;
      break;
    }
  }
  // Off before on: the last hop may have landed on the result's own slot, which must end up lit.
  if (last != nullptr)
    last->SetGachaHighlight(false);
  if (resultSlot != nullptr)
    resultSlot->SetGachaHighlight(true);
  gachaStepSfx.Play(&transform());
  co_await engine::Seconds(delay);
  if (resultSlot != nullptr)
    resultSlot->SetAsGachaResult();
  gachaResultSfx.Play(&transform());
  FinishDraw();
}

void UICharacPanel::FinishDraw() {
  // Taken and cleared before anything else, so a second call, for instance from OnDisabled during
  // the steps below, finds nothing pending and cannot confirm twice.
  const DefRef result = pendingResult_;
  pendingResult_ = DefRef{};
  AppController* controller = app.Get();
  if (!result || controller == nullptr)
    return;
  controller->ConfirmGacha(result);
  // Called directly because Refresh skips the button while a draw runs.
  RefreshGachaButton();
  SelectSkin(result);
  onGachaComplete.Raise();
}

void UICharacPanel::OnDisabled() {
  // Leaving the shop while the highlight hops still gives the player the drawn
  // character: the draw was started, only its show is cut short.
  if (pendingResult_)
    FinishDraw();
}

}  // namespace game
