/*
 * Lets the bot spend its coins in the shop through taps on the screen's buttons, one decision per
 * frame. Visit drives the stages from Opening through Shopping to Closing and Done; while
 * shopping, NextPanel brings up a tab and ShopInPanel buys, draws or equips there until nothing is
 * left to do, after which the panel goes into panelsDone_. waitFrames_ spaces the taps so that the
 * screen can catch up, and since_ bounds the whole visit in real time. Purchases gather in
 * purchases_ until TakePurchases collects them, which also readies the pilot for another visit.
 */
#include "host/bot/shop_pilot.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "game/shell/app_controller.h"
#include "host/bot/button_tapper.h"
#include "host/bot/screen_pilot.h"
#include "ui/shop/ui_shop.h"
#include "ui/ui_confirm_popup.h"

namespace game::bot {

namespace {

// Frames given to the screen after each tap (the selection, the buttons, a panel pop in).
constexpr int kSettleFrames = 4;
// Frames the drawn character is looked at before the bot goes on.
constexpr int kAdmireFrames = 30;
// Real seconds the bot keeps trying to close a shop whose visit ran out of time.
constexpr double kClosingGrace = 5;

// A null tap means there is nothing to do. An empty record marks a tap that is a mere step towards
// something, such as selecting a skin before buying it.
struct Choice {
  engine::ui::Button* tap = nullptr;
  std::string record;  // what the tap does, recorded once it is made
};

engine::ui::Button* ButtonOf(engine::Component& c) {
  return c.GetComponent<engine::ui::Button>();
}

// In a tab: the dearest skin the coins can buy (selected first, then bought), else the
// dearest owned skin equipped (by a tap on its slot).
template <class Panel>
Choice Choose(Panel& panel, std::int64_t coins) {
  using Slot = std::remove_pointer_t<decltype(panel.CurrentSelection())>;
  // Both searches keep the highest cost, and the first slot wins a tie. With 500 coins and locked
  // skins at 300, 450 and 600, the one at 450 is chosen; a cost equal to the coins still counts as
  // affordable.
  Slot* affordable = nullptr;
  Slot* owned = nullptr;
  for (const auto& ref : panel.slots) {
    Slot* slot = ref.Get();
    if (slot == nullptr || !slot->skinDef)
      continue;
    const std::int64_t cost = slot->GetPurchaseCost();
    if (slot->IsUnlocked()) {
      if (owned == nullptr || cost > owned->GetPurchaseCost())
        owned = slot;
    } else if (cost <= coins && (affordable == nullptr || cost > affordable->GetPurchaseCost())) {
      affordable = slot;
    }
  }
  if (affordable != nullptr) {
    // Buying takes two calls: the first taps the slot to select it and records nothing, a later
    // one finds it selected and taps the purchase button. If that button is hidden the choice is
    // empty, which leaves a character panel free to try a draw.
    if (panel.CurrentSelection() != affordable)
      return {ButtonOf(*affordable), {}};
    engine::ui::Button* buy = panel.purchaseButton.Get();
    if (buy == nullptr || !buy->object().activeInHierarchy())
      return {};
    return {buy, "bought " + Panel::Controller::NameOf(affordable->skinDef) + " " +
                     std::to_string(affordable->GetPurchaseCost())};
  }
  // Once the dearest owned skin is the current one the choice is empty, which is what lets the
  // panel come to an end.
  if (owned != nullptr && !owned->IsCurrent())
    return {ButtonOf(*owned), "equipped " + Panel::Controller::NameOf(owned->skinDef)};
  return {};
}

bool Shown(const engine::Component* c) {
  return c != nullptr && c->object().activeInHierarchy();
}

}  // namespace

// Going back to Idle makes the next Visit weigh the coins afresh, where Done would refuse unless a
// shop is on screen. Start leaves purchases_ alone, so visits made before this call add to the
// same list.
std::vector<std::string> ShopPilot::TakePurchases() {
  stage_ = Stage::Idle;
  return std::exchange(purchases_, {});
}

// One locked skin within the coins is enough, whether a character or an item set. Failing that, a
// common draw counts, provided it can be made and its pool still holds something.
bool ShopPilot::WorthAVisit(AppController& app) const {
  const std::int64_t coins = app.GetCurrencies();
  PlayerSkinController& characters = app.GetPlayerSkinController();
  for (const auto& skin : characters.GetDefList()) {
    if (skin && !characters.IsUnlocked(skin) && skin->purchaseCost <= coins)
      return true;
  }
  PickupsSkinsController& items = app.GetPickupsSkinsController();
  for (const auto& skin : items.GetDefList()) {
    if (skin && !items.IsUnlocked(skin) && skin->purchaseCost <= coins)
      return true;
  }
  return app.CanDrawGacha(PlayerSkinRarity::COMMON) &&
         !app.GetGachaPool(PlayerSkinRarity::COMMON).empty();
}

UIConfirmPopup* ShopPilot::AskedToConfirm() const {
  for (UIConfirmPopup* popup : engine_.ComponentsOfType<UIConfirmPopup>()) {
    if (Shown(popup))
      return popup;
  }
  return nullptr;
}

UIShop* ShopPilot::ShownShop() const {
  for (UIShop* shop : engine_.ComponentsOfType<UIShop>()) {
    if (Shown(shop))
      return shop;
  }
  return nullptr;
}

void ShopPilot::Start() {
  stage_ = Stage::Opening;
  since_ = engine_.time().unscaledTimeAsDouble();
  panelsDone_.clear();
  panel_ = nullptr;
  drawing_ = false;
  waitFrames_ = 0;
}

void ShopPilot::Finish(const std::string& warning) {
  if (!warning.empty())
    engine_.log().Warning("Autoplay: " + warning);
  stage_ = Stage::Done;
}

bool ShopPilot::Visit(AppController& app) {
  // The menu may open the shop by itself (on a skin just won): the bot shops in it and
  // closes it like any visit, whatever it decided before.
  if (stage_ == Stage::Done || stage_ == Stage::Idle) {
    // A shop already on screen skips WorthAVisit; Opening then finds it shown and moves straight
    // on to Shopping.
    if (ShownShop() != nullptr)
      Start();
  }
  if (stage_ == Stage::Done)
    return false;
  if (stage_ == Stage::Idle) {
    if (!WorthAVisit(app)) {
      stage_ = Stage::Done;
      return false;
    }
    Start();
  }
  // Begins the frame with no touch, at the last position; a tap started further down passes its
  // own input to the same object afterwards.
  engine_.input().InjectTouch(engine::TouchPhase::None, engine_.input().touch().position);
  const double spent = engine_.time().unscaledTimeAsDouble() - since_;
  // Two limits on unscaled time, the later one tested first. With timeoutSeconds at 20, closing
  // starts past 20 s and the visit is abandoned past 25 s. Both come before the frame wait, so
  // waiting cannot postpone them.
  if (spent > timeoutSeconds + kClosingGrace) {
    Finish("the shop visit did not end in " + std::to_string(static_cast<int>(timeoutSeconds)) +
           " s; it is left as it is");
    return false;
  }
  if (spent > timeoutSeconds && stage_ != Stage::Closing) {
    engine_.log().Warning("Autoplay: the shop visit is taking too long; closing the shop");
    stage_ = Stage::Closing;
  }
  if (waitFrames_ > 0) {
    --waitFrames_;
    return true;
  }
  UIShop* shop = ShownShop();
  switch (stage_) {
    case Stage::Opening:
      if (shop != nullptr) {
        stage_ = Stage::Shopping;
        waitFrames_ = kSettleFrames * 5;  // the shop fades in
      } else if (engine::ui::Button* open =
                     ButtonTapper::FindCalling(engine_, "UIMainMenu", "OpenShop")) {
        pilot_.TapButton(*open);
      }
      return true;
    case Stage::Shopping:
      if (shop == nullptr) {
        Finish("the shop closed while the bot was shopping");
        return false;
      }
      // A question is answered before any panel is looked at, since the purchase behind it is
      // still pending and the coins may not have changed yet.
      if (UIConfirmPopup* question = AskedToConfirm()) {
        // "Buy this for … coins?": the bot chose it, so yes.
        if (engine::ui::Button* yes = question->confirmButton.Get())
          pilot_.TapButton(*yes);
        waitFrames_ = kSettleFrames;
      } else if (UISkinsSubPanelBase* panel = panel_.Get(); panel != nullptr && Shown(panel)) {
        if (!ShopInPanel(app, *panel)) {
          panelsDone_.emplace_back(panel);
          panel_ = nullptr;
        }
      } else if (!NextPanel(*shop)) {
        stage_ = Stage::Closing;
      }
      return true;
    // The tap is tried again on later frames until the shop is no longer shown; that, not the tap,
    // ends the visit.
    case Stage::Closing:
      if (shop == nullptr) {
        Finish({});
        return false;
      }
      if (engine::ui::Button* close = ButtonTapper::FindCalling(engine_, "UIShop", "Close"))
        pilot_.TapButton(*close);
      return true;
    default:
      return false;
  }
}

// Returns true while there is a panel to work on or a tab has just been tapped, false once the
// list is used up. A tapped tab does not set panel_: a later call finds the panel shown and takes
// it then.
bool ShopPilot::NextPanel(UIShop& shop) {
  for (const auto& ref : shop.allPanels) {
    UISkinsSubPanelBase* panel = ref.Get();
    if (panel == nullptr ||
        std::find(panelsDone_.begin(), panelsDone_.end(), ref) != panelsDone_.end())
      continue;
    if (Shown(panel)) {
      panel_ = panel;
      return true;
    }
    engine::ui::Button* tab = nullptr;
    if (auto* charac = dynamic_cast<UICharacPanel*>(panel); charac != nullptr && charac->buttonAnim)
      tab = ButtonOf(*charac->buttonAnim);
    if (auto* items = dynamic_cast<UIPickupsPanel*>(panel); items != nullptr && items->buttonAnim)
      tab = ButtonOf(*items->buttonAnim);
    if (tab == nullptr || !Shown(tab)) {
      panelsDone_.emplace_back(panel);  // no tab to reach it (its feature is off)
      continue;
    }
    pilot_.TapButton(*tab);
    waitFrames_ = kSettleFrames;
    return true;
  }
  return false;
}

// True means the panel needs more frames, false that it has nothing left to offer. Buying or
// equipping goes before drawing, as a draw is considered just when Choose found no tap.
bool ShopPilot::ShopInPanel(AppController& app, UISkinsSubPanelBase& panel) {
  const std::int64_t coins = app.GetCurrencies();
  Choice choice;
  if (auto* characters = dynamic_cast<UICharacPanel*>(&panel)) {
    if (characters->Drawing())
      return true;
    // Reached once a draw the bot tapped is no longer running. Coins falling from 500 to 400 prove
    // it was paid, and the current skin is recorded as the one drawn; with unchanged coins nothing
    // is recorded.
    if (drawing_) {
      drawing_ = false;
      if (coins < coinsBeforeDraw_)  // paid: the draw landed
        purchases_.push_back(
            "drew " + PlayerSkinController::NameOf(app.GetPlayerSkinController().GetCurrent()) +
            " " + std::to_string(drawCost_));
      waitFrames_ = kAdmireFrames;
      return true;
    }
    choice = Choose(*characters, coins);
    engine::SceneObject* draw = characters->gachaButton.Get();
    if (choice.tap == nullptr && draw != nullptr && draw->activeInHierarchy() &&
        app.CanDrawGacha(characters->rarity)) {
      choice.tap = draw->GetComponent<engine::ui::Button>();
      drawing_ = choice.tap != nullptr;
      drawCost_ = app.GetGachaCost(characters->rarity);
      coinsBeforeDraw_ = coins;
    }
  } else if (auto* items = dynamic_cast<UIPickupsPanel*>(&panel)) {
    choice = Choose(*items, coins);
  }
  if (choice.tap == nullptr)
    return false;
  // The tap did not start, so drawing_ is taken back; otherwise the next frame would treat a draw
  // that was not made as finished.
  if (!pilot_.TapButton(*choice.tap)) {
    drawing_ = false;
    return true;  // not tappable yet (still popping in): the next frame tries again
  }
  if (!choice.record.empty())
    purchases_.push_back(choice.record);
  // After a tap on the draw button this wait also gives the draw time to begin before the drawing_
  // branch above looks for its end.
  waitFrames_ = kSettleFrames;
  return true;
}

}  // namespace game::bot
