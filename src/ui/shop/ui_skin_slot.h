#pragma once
// UISkinSlot<Def, Data>: one cell of a shop grid. It shows its skin's picture (every
// ModelView of `thumbnails` shows a live copy of the skin's own template), its name and
// price, and reports the skin's state to its animator: bools "Current" (equipped),
// "Selected" (the panel's selection) and "Unlocked"; the `notif` badge marks a skin that
// is owned but was never equipped. A tap on the slot's Button reports its skin to the
// panel. Slots are pooled: Setup may run many times on one slot, for different skins.
// Content (a slot template):
//   {"type": "UICharacSlot", "thumbnails": ["#Picture"], "animator": "#.",
//    "notif": "#New", "nameText": "#Name", "cost": "#Lock/Cost"}

#include <functional>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/content/asset_ref.h"
#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/model_view.h"
#include "game/meta/skin_controllers.h"
#include "toolkit/customizable_controller.h"
#include "toolkit/widgets/text_wrapper.h"
#include "toolkit/widgets/ui_incrementable_counter.h"

namespace game {

// Skins are the same definition (asset references compare by what they point at).
template <class Def>
[[nodiscard]] bool SameSkin(const engine::AssetRef<Def>& a, const engine::AssetRef<Def>& b) {
  return a.Get() == b.Get();
}

class UISkinSlotBase : public engine::Component {
 public:
  std::vector<engine::Ref<engine::ui::ModelView>> thumbnails;
  engine::Ref<engine::Animator> animator;             // bools "Current", "Selected", "Unlocked"
  engine::Ref<engine::SceneObject> notif;             // optional: the new-item badge
  engine::Ref<toolkit::TextWrapper> nameText;         // optional: the skin's name
  engine::Ref<toolkit::UIIncrementableCounter> cost;  // optional: its price

  bool selected = false;

  // Brings the marks up to date; whether the skin is owned (false without a skin or while
  // the slot is not shown).
  virtual bool Refresh() = 0;
  virtual void SetSelected(bool selected) = 0;
  [[nodiscard]] virtual bool IsUnlocked() const = 0;
  [[nodiscard]] virtual bool IsCurrent() const = 0;
  [[nodiscard]] virtual bool IsNew() const = 0;

  void Reflect(engine::Visitor& v) override;

 protected:
  // Sets an animator bool when the slot is shown (an inactive animator ignores it).
  void SetAnimBool(const char* name, bool value);
  void ShowThumbnails(engine::SceneObject* model);
  void SetNotif(bool shown);
  // Calls `onClick` on a tap; the button is bound once, whatever the Setups that follow.
  void BindClick(std::function<void()> onClick);

 private:
  std::function<void()> onClick_;
  engine::Connection clickConnection_;  // bound to this slot: it goes with it
};

template <class Def, class Data>
class UISkinSlot : public UISkinSlotBase {
 public:
  using DefRef = engine::AssetRef<Def>;
  using Controller = toolkit::CustomizableController<Def, Data, SavedData, SavedDataTU>;
  using ClickHandler = std::function<void(const DefRef&)>;

  DefRef skinDef;
  Controller* controller = nullptr;

  // `def` may be empty (a slot without a skin).
  void Setup(Controller* skins, const DefRef& def, ClickHandler onClick) {
    controller = skins;
    skinDef = def;
    ShowThumbnails(def ? ThumbnailModel(*def) : nullptr);
    if (toolkit::TextWrapper* label = nameText.Get())
      label->SetText(def ? Def::GetLocalizedName(engine(), Controller::NameOf(def))
                         : std::string());
    if (toolkit::UIIncrementableCounter* price = cost.Get())
      price->Init(def ? def->purchaseCost : 0);
    BindClick([this, onClick = std::move(onClick)] {
      if (onClick)
        onClick(skinDef);
    });
    SetSelected(IsCurrent());
  }

  void SetSelected(bool value) override {
    selected = value;
    SetAnimBool("Selected", value);
  }

  bool Refresh() override {
    if (!object().activeInHierarchy())
      return false;
    if (!skinDef || controller == nullptr) {
      SetAnimBool("Current", false);
      SetAnimBool("Selected", selected);
      SetAnimBool("Unlocked", true);
      SetNotif(false);
      return false;
    }
    const bool unlocked = IsUnlocked();
    SetAnimBool("Unlocked", unlocked);
    if (!unlocked) {
      SetNotif(false);
      return false;
    }
    SetAnimBool("Current", IsCurrent());
    SetAnimBool("Selected", selected);
    SetNotif(IsNew());
    return true;
  }

  [[nodiscard]] bool IsCurrent() const override {
    return skinDef && controller != nullptr && SameSkin(controller->GetCurrent(), skinDef);
  }
  [[nodiscard]] bool IsUnlocked() const override {
    return skinDef && controller != nullptr && controller->IsUnlocked(skinDef);
  }
  [[nodiscard]] bool CanPurchase() const {
    return skinDef && controller != nullptr && controller->CanPurchase(skinDef);
  }
  [[nodiscard]] bool IsNew() const override {
    return IsUnlocked() && controller->IsNewSkin(skinDef);
  }
  [[nodiscard]] std::int64_t GetPurchaseCost() const { return skinDef ? skinDef->purchaseCost : 0; }

 protected:
  // The template whose copy the thumbnails show.
  [[nodiscard]] virtual engine::SceneObject* ThumbnailModel(const Def& def) const = 0;
};

}  // namespace game
