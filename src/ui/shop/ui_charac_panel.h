#pragma once
// UICharacPanel: the characters tab, for the player skins of one rarity. Beside buying a
// chosen character, the player may draw one at random among those not owned yet for the
// rarity's fixed price: the highlight hops between the locked slots, never twice in a
// row on the same one, slowing down at each hop, and lands on the drawn character, which
// is then paid, unlocked and equipped. Nothing is paid before the highlight lands. The
// free-coins offer sits beside the draw button. Content:
//   {"type": "UICharacPanel", "slotPrefab": "@ui/shop/charac_slot", "cont": "#Grid",
//    "gachaButton": "#Draw", "gachaCost": "#Draw/Cost", "freeCoinsRVButton": "#FreeCoins",
//    "gachaSfx": {...}, "gachaStepSfx": {...}, "gachaResultSfx": {...}, ...}
//
// UICharacSlot adds the draw's marks: animator bool "GachaOn" while the highlight is on
// it, and `gachaResultFx` shown on the drawn character.

#include "engine/scene/routine.h"
#include "game/meta/player_skin_def.h"
#include "toolkit/audio/sfx.h"
#include "ui/shop/free_coins_rv_button.h"
#include "ui/shop/ui_skin_slot.h"
#include "ui/shop/ui_skins_sub_panel.h"

namespace game {

class UICharacSlot final : public UISkinSlot<PlayerSkinDef, PlayerSkinData> {
 public:
  engine::Ref<engine::SceneObject> gachaResultFx;  // optional

  void SetGachaHighlight(bool on);
  void SetAsGachaResult();

  void Reflect(engine::Visitor& v) override;

 protected:
  // A slot taken from the pool starts without the marks of an earlier draw.
  void OnEnabled() override;
  [[nodiscard]] engine::SceneObject* ThumbnailModel(const PlayerSkinDef& def) const override;
};

class UICharacPanel final : public UISkinsSubPanel<PlayerSkinDef, PlayerSkinData, UICharacSlot> {
 public:
  PlayerSkinRarity rarity = PlayerSkinRarity::COMMON;
  engine::Ref<engine::SceneObject> gachaButton;
  engine::Ref<engine::Animator> gachaButtonAnim;  // optional: trigger "TooExpensive"
  engine::Ref<toolkit::UIIncrementableCounter> gachaCost;
  engine::Ref<FreeCoinsRVButton> freeCoinsRVButton;  // optional
  toolkit::SFX gachaSfx;                             // optional: the draw starts
  toolkit::SFX gachaStepSfx;                         // optional: each hop of the highlight
  toolkit::SFX gachaResultSfx;                       // optional: the drawn character is revealed
  engine::Event<> onGachaComplete;

  [[nodiscard]] Controller* GetController() const override;
  [[nodiscard]] DefList GetSkinList() const override;

  void Setup(AppController* controller) override;
  void Refresh(bool full) override;
  // The draw button: draws and plays the draw, or says it is too expensive.
  void DrawGacha();
  void RefreshGachaButton();
  // A draw is being played.
  [[nodiscard]] bool Drawing() const { return static_cast<bool>(pendingResult_); }

  template <class T>
  static void DescribeOperations(engine::OperationsBuilder<T>& b) {
    b.Add("DrawGacha", &UICharacPanel::DrawGacha);
  }
  void Reflect(engine::Visitor& v) override;

 protected:
  void OnDisabled() override;

 private:
  engine::Routine DrawRoutine(DefRef result);
  // Pays, unlocks and equips the drawn character, then selects it.
  void FinishDraw();

  engine::RoutineHandle drawRoutine_;
  DefRef pendingResult_;  // drawn, not confirmed yet
};

}  // namespace game
