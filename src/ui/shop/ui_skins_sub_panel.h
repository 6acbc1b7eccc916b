#pragma once
// UISkinsSubPanel<Def, Data, Slot>: a shop tab for one kind of skin: a grid of slots (one
// per skin), the price and purchase button of the selected skin, its apply button and a
// locked mark. Tapping an owned skin equips it at once; tapping a locked one (when
// `canSelectLocked`) selects it to show its price. Every purchase and equip raises a
// controller event that refreshes the marks and buttons.
//
// With `purchaseConfirm` set, the purchase button first asks "Buy this for {0} coins?"
// (key "shop_confirm_buy", shown in `purchaseConfirmText`); only Yes pays.
//
// Slots come from the object pool and go back to it when the grid is rebuilt (each time
// the shop opens the tab), so reopening the shop creates no objects once the pool holds
// a grid's worth. The selection survives a rebuild by skin identity.

#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/content/reflect.h"
#include "engine/engine.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "toolkit/audio/sfx.h"
#include "toolkit/localization/localization_manager.h"
#include "toolkit/pools_manager.h"
#include "toolkit/widgets/ui_incrementable_counter.h"
#include "ui/shop/ui_skin_slot.h"
#include "ui/shop/ui_skins_sub_panel_base.h"
#include "ui/ui_confirm_popup.h"

namespace game {

template <class Def, class Data, class Slot>
class UISkinsSubPanel : public UISkinsSubPanelBase {
 public:
  using DefRef = engine::AssetRef<Def>;
  using DefList = std::vector<DefRef>;
  using Controller = toolkit::CustomizableController<Def, Data, SavedData, SavedDataTU>;

  engine::Ref<Slot> slotPrefab;
  engine::Ref<engine::Transform> cont;
  engine::Ref<engine::ui::Button> applyButton;                // optional
  engine::Ref<engine::ui::Button> purchaseButton;             // optional
  engine::Ref<engine::Animator> purchaseButtonAnim;           // optional: bool "on"
  engine::Ref<toolkit::UIIncrementableCounter> purchaseCost;  // optional
  engine::Ref<engine::SceneObject> lockedIcon;                // optional
  engine::Ref<UIConfirmPopup> purchaseConfirm;                // optional
  engine::Ref<toolkit::TextWrapper> purchaseConfirmText;      // optional: its question
  engine::Ref<engine::Animator> buttonAnim;                   // optional: the tab; bool "On"
  bool addRandomSlot = false;
  int addEmptySlots = 0;
  std::string tabTitleLocKey;
  bool canSelectLocked = true;
  engine::Event<> onSelectionChanged;
  toolkit::SFX purchaseSfx;  // optional: a skin bought
  toolkit::SFX applySfx;     // optional: an owned skin equipped

  engine::Ref<AppController> app;
  std::vector<engine::Ref<Slot>> slots;

  [[nodiscard]] Slot* CurrentSelection() const { return currentSelection_.Get(); }
  [[nodiscard]] virtual Controller* GetController() const = 0;
  [[nodiscard]] virtual DefList GetSkinList() const {
    Controller* controller = GetController();
    return controller != nullptr ? controller->GetDefList() : DefList{};
  }

  void Setup(AppController* controller) override {
    app = controller;
    InitSlots();
    if (engine::ui::Button* buy = purchaseButton.Get())
      connections_ += buy->onClick.Add(this, [this] { PurchaseSelection(); });
    if (engine::ui::Button* apply = applyButton.Get())
      connections_ += apply->onClick.Add(this, [this] { ApplySelection(); });
    if (Controller* skins = GetController()) {
      connections_ += skins->onPurchased.Add(this, [this](const DefRef&) { Refresh(false); });
      connections_ += skins->onChanged.Add(this, [this] { Refresh(false); });
    }
  }

  void Refresh(bool full) override {
    if (!object().activeInHierarchy())
      return;
    if (full)
      InitSlots();
    for (const auto& ref : slots) {
      Slot* slot = ref.Get();
      if (slot == nullptr)
        continue;
      slot->Refresh();
      if (slot->selected)
        currentSelection_ = slot;
    }
    RefreshSelection();
  }

  void SelectCurrent() override {
    for (const auto& ref : slots) {
      if (Slot* slot = ref.Get(); slot != nullptr && slot->skinDef && slot->IsCurrent()) {
        SelectSkin(slot->skinDef);
        return;
      }
    }
  }

  void ReselectLast() override {
    if (Slot* slot = CurrentSelection())
      SelectSkin(slot->skinDef);
  }

  void OnShow() override {
    UISkinsSubPanelBase::OnShow();
    if (engine::Animator* tab = buttonAnim.Get(); tab != nullptr && tab->HasParameter("On"))
      tab->SetBool("On", true);
    RefreshSelection();
  }

  void OnHide() override {
    UISkinsSubPanelBase::OnHide();
    if (engine::Animator* tab = buttonAnim.Get(); tab != nullptr && tab->HasParameter("On"))
      tab->SetBool("On", false);
  }

  [[nodiscard]] std::string GetTabTitle() const override {
    auto* localization = toolkit::LocalizationManager::Instance(engine());
    return localization != nullptr ? localization->Localize(tabTitleLocKey) : tabTitleLocKey;
  }

  // Selects the slot of `skin` (an owned skin is equipped at once).
  void SelectSkin(const DefRef& skin) {
    Slot* match = nullptr;
    for (const auto& ref : slots) {
      if (Slot* slot = ref.Get(); slot != nullptr && skin && SameSkin(slot->skinDef, skin))
        match = slot;
    }
    for (const auto& ref : slots) {
      if (Slot* slot = ref.Get())
        slot->SetSelected(slot == match);
    }
    if (match != nullptr)
      currentSelection_ = match;
    RefreshSelection();
    Controller* controller = GetController();
    if (controller != nullptr && skin && controller->IsUnlocked(skin)) {
      const bool change = !SameSkin(controller->GetCurrent(), skin);
      controller->SetCurrentValue(skin);
      if (change)
        applySfx.Play(&transform());
    }
    onSelectionChanged.Raise();
  }

  void OnSlotClick(const DefRef& skin) {
    Controller* controller = GetController();
    if (controller == nullptr || !skin)
      return;
    if (canSelectLocked || controller->IsUnlocked(skin))
      SelectSkin(skin);
  }

  // The purchase button: pays and equips the selected skin, after the question when
  // there is one.
  void PurchaseSelection() {
    Slot* slot = CurrentSelection();
    Controller* controller = GetController();
    if (slot == nullptr || !slot->skinDef || controller == nullptr ||
        controller->IsUnlocked(slot->skinDef))
      return;
    const DefRef skin = slot->skinDef;
    UIConfirmPopup* popup = purchaseConfirm.Get();
    if (popup == nullptr) {
      Purchase(skin);
      return;
    }
    if (toolkit::TextWrapper* question = purchaseConfirmText.Get()) {
      auto* localization = toolkit::LocalizationManager::Instance(engine());
      question->SetText(localization != nullptr
                            ? localization->LocalizeFormat("shop_confirm_buy", skin->purchaseCost)
                            : std::to_string(skin->purchaseCost));
    }
    engine::Ref<UISkinsSubPanel> self(this);
    popup->Show(
        [self, skin] {
          if (UISkinsSubPanel* panel = self.Get())
            panel->Purchase(skin);
        },
        [] {});
  }

  // Pays for `skin` and equips it; too few coins change nothing.
  void Purchase(const DefRef& skin) {
    Controller* controller = GetController();
    if (controller == nullptr || !skin || controller->IsUnlocked(skin) ||
        !controller->Purchase(skin))
      return;
    controller->SetCurrentValue(skin);
    purchaseSfx.Play(&transform());
    onSelectionChanged.Raise();  // the selected skin is now the worn one
  }

  // The apply button: equips the selected skin when it is owned.
  void ApplySelection() {
    Slot* slot = CurrentSelection();
    Controller* controller = GetController();
    if (slot == nullptr || !slot->skinDef || controller == nullptr ||
        !controller->IsUnlocked(slot->skinDef))
      return;
    controller->SetCurrentValue(slot->skinDef);
    applySfx.Play(&transform());
    onSelectionChanged.Raise();
  }

  virtual void RefreshSelection() {
    Slot* slot = CurrentSelection();
    if (slot == nullptr || !slot->skinDef)
      return;
    const bool owned = slot->IsUnlocked();
    const bool current = slot->IsCurrent();
    if (engine::ui::Button* apply = applyButton.Get())
      apply->object().SetActive(owned && !current);
    if (toolkit::UIIncrementableCounter* price = purchaseCost.Get())
      price->Init(slot->GetPurchaseCost());
    if (engine::ui::Button* buy = purchaseButton.Get()) {
      buy->object().SetActive(!owned);
      engine::Animator* anim = purchaseButtonAnim.Get();
      if (anim != nullptr && buy->object().activeInHierarchy() && anim->HasParameter("on"))
        anim->SetBool("on", slot->CanPurchase());
    }
    if (engine::SceneObject* lock = lockedIcon.Get())
      lock->SetActive(!owned);
  }

  void Reflect(engine::Visitor& v) override {
    UISkinsSubPanelBase::Reflect(v);
    v("slotPrefab", slotPrefab);
    v("cont", cont);
    v("applyButton", applyButton);
    v("purchaseButton", purchaseButton);
    v("purchaseButtonAnim", purchaseButtonAnim);
    v("purchaseCost", purchaseCost);
    v("lockedIcon", lockedIcon);
    v("purchaseConfirm", purchaseConfirm);
    v("purchaseConfirmText", purchaseConfirmText);
    v("buttonAnim", buttonAnim);
    v("addRandomSlot", addRandomSlot);
    v("addEmptySlots", addEmptySlots, engine::Range{0, 64});
    v("tabTitleLocKey", tabTitleLocKey);
    v("canSelectLocked", canSelectLocked);
    v("onSelectionChanged", onSelectionChanged);
    v("purchaseSfx", purchaseSfx);
    v("applySfx", applySfx);
  }

 protected:
  void InitSlots() {
    engine::Transform* parent = cont.Get();
    Slot* prefab = slotPrefab.Get();
    if (parent == nullptr || prefab == nullptr)
      return;
    const DefRef previous =
        currentSelection_.Get() != nullptr ? currentSelection_->skinDef : DefRef{};
    ClearGrid(*parent);
    slots.clear();
    currentSelection_ = nullptr;
    if (addRandomSlot)
      CreateSlot(*prefab, *parent, DefRef{});
    for (const DefRef& skin : GetSkinList()) {
      Slot* slot = CreateSlot(*prefab, *parent, skin);
      if (slot != nullptr && previous) {
        slot->SetSelected(SameSkin(skin, previous));
        if (SameSkin(skin, previous))
          currentSelection_ = slot;
      }
    }
    for (int i = 0; i < addEmptySlots; ++i) {
      engine::SceneObject* spacer = engine().CreateObject("Spacer");
      spacer->AddComponent<engine::ui::RectTransform>();
      spacer->transform().SetParent(parent, false);
    }
  }

 private:
  // Slots go back to the pool; anything else below the grid (spacers) is destroyed.
  void ClearGrid(engine::Transform& parent) {
    toolkit::PoolsManager::ReleaseAllPooledChildren(&parent);
    std::vector<engine::SceneObject*> rest;
    for (std::size_t i = 0; i < parent.childCount(); ++i)
      rest.push_back(parent.object()->GetChild(i));
    for (engine::SceneObject* child : rest) {
      if (child == nullptr)
        continue;
      child->SetActive(false);  // out of the grid's layout until its destroy at frame end
      engine().Destroy(child);
    }
  }

  Slot* CreateSlot(Slot& prefab, engine::Transform& parent, const DefRef& skin) {
    Slot* slot = toolkit::PoolsManager::InstantiatePrefab(&prefab, &parent, glm::vec3(0.0f),
                                                          glm::quat(1, 0, 0, 0), false);
    if (slot == nullptr)
      return nullptr;
    slot->object().SetActive(true);
    slot->Setup(GetController(), skin, [this](const DefRef& def) { OnSlotClick(def); });
    slots.emplace_back(slot);
    return slot;
  }

  engine::Ref<Slot> currentSelection_;
  engine::Connections connections_;
};

}  // namespace game
