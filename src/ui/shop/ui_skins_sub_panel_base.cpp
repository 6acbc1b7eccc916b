/*
 * Adds the two fields shared by shop panels to the content visitor, after the base component's
 * own.
 */
#include "ui/shop/ui_skins_sub_panel_base.h"

#include "engine/content/reflect.h"

namespace game {

void UISkinsSubPanelBase::Reflect(engine::Visitor& v) {
  engine::Component::Reflect(v);
  v("onVisibilityChanged", onVisibilityChanged);
  v("shopCamTrigger", shopCamTrigger);
}

}  // namespace game
