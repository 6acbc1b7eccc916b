/*
 * Puts a skin's character template into a model view: PreviewCurrent empties the view and passes
 * the controller's current skin to CreateCurrentPlayer, which sets the model and fires the
 * animator's reset.
 */
#include "ui/shop/ui_shop_scene.h"

#include "engine/content/reflect.h"
#include "engine/scene/scene_object.h"
#include "game/runner/player.h"
#include "game/shell/app_controller.h"

namespace game {

void UIShopScene::Reflect(engine::Visitor& v) {
  engine::Component::Reflect(v);
  v("view", view);
  v("anim", anim);
  v("gachaCompleteFx", gachaCompleteFx);
}

void UIShopScene::OnEnabled() {
  if (engine::Animator* a = anim.Get(); a != nullptr && a->HasParameter("Rotate"))
    a->SetBool("Rotate", true);
}

void UIShopScene::PreviewCurrent() {
  // Emptied first, so no earlier character stays in view when there is no skin and
  // CreateCurrentPlayer returns early.
  if (engine::ui::ModelView* picture = view.Get())
    picture->SetModel(nullptr);
  if (AppController* app = appController.Get())
    CreateCurrentPlayer(app->GetPlayerSkinController().GetCurrent());
}

void UIShopScene::CreateCurrentPlayer(const engine::AssetRef<PlayerSkinDef>& playerSkin) {
  engine::ui::ModelView* picture = view.Get();
  if (picture == nullptr || !playerSkin)
    return;
  Player* character = playerSkin->prefab.Get();
  // A skin without a character prefab empties the view, and the reset trigger still fires.
  picture->SetModel(character != nullptr ? &character->object() : nullptr);
  if (engine::Animator* a = anim.Get(); a != nullptr && a->HasParameter("Reset"))
    a->SetTrigger("Reset");
}

Player* UIShopScene::currentPlayer() const {
  const engine::ui::ModelView* picture = view.Get();
  engine::SceneObject* copy = picture != nullptr ? picture->instance() : nullptr;
  return copy != nullptr ? copy->GetComponent<Player>() : nullptr;
}

void UIShopScene::PlayGachaCompleteFx() {
  if (toolkit::FX* fx = gachaCompleteFx.Get())
    fx->PlayParticles();
}

}  // namespace game
