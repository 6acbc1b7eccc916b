#pragma once
// UIShopScene: a turntable showing the current character apart from the level: a model
// view of the skin's character template, turning while the preview is shown (animator
// bool "Rotate"; trigger "Reset" as a new character steps on). The copy in the view is
// inactive, so none of the character's run behaviour wakes up in the shop. Content:
//   {"type": "UIShopScene", "view": "#Stage/Character", "anim": "#Stage",
//    "gachaCompleteFx": "#Stage/Burst"}

#include "engine/animation/animator.h"
#include "engine/content/asset_ref.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/model_view.h"
#include "game/meta/player_skin_def.h"
#include "toolkit/fx/fx.h"

namespace game {

class AppController;
class Player;

class UIShopScene final : public engine::Component {
 public:
  engine::Ref<engine::ui::ModelView> view;   // holds the preview character
  engine::Ref<engine::Animator> anim;        // optional
  engine::Ref<toolkit::FX> gachaCompleteFx;  // optional
  engine::Ref<AppController> appController;

  void Setup(AppController* app) { appController = app; }
  // Shows the player's current character afresh.
  void PreviewCurrent();
  void CreateCurrentPlayer(const engine::AssetRef<PlayerSkinDef>& playerSkin);
  void PlayGachaCompleteFx();
  // The character shown (the view's inactive copy), null before any.
  [[nodiscard]] Player* currentPlayer() const;

  void Reflect(engine::Visitor& v) override;

 protected:
  void OnEnabled() override;
};

}  // namespace game
