#pragma once
// ShopPilot: the bot's spending between levels. At the main menu, when the coins reach
// the price of something it does not own (a character, an item set, or the random draw),
// it opens the shop with the menu's button and, tab by tab, buys the dearest skin it can
// afford (a tap on its slot, then on the buy button and yes; buying equips it), draws a
// character when nothing is left to buy but the draw is affordable, and equips the
// dearest skin it owns; then it closes the shop. Every step is a tap on the real
// screens. A visit that does not finish within its time limit is abandoned (the shop is
// closed, or left as it is), so a session never waits on the shop for ever. A shop the
// menu opened by itself is shopped in and closed the same way.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/ref.h"
#include "ui/shop/ui_skins_sub_panel_base.h"

namespace engine {
class Engine;
}

namespace game {

class AppController;
class UIShop;
class UIConfirmPopup;

namespace bot {

class ScreenPilot;

class ShopPilot {
 public:
  ShopPilot(engine::Engine& engine, ScreenPilot& pilot) : engine_(engine), pilot_(pilot) {}

  // At the menu, before a run is started: true while a visit takes this frame. A visit
  // is made at most once per stop at the menu.
  bool Visit(AppController& app);
  // A run started: the next stop may shop again. Returns what was done since the last
  // call ("bought <skin> <coins>", "drew <skin> <coins>", "equipped <skin>").
  std::vector<std::string> TakePurchases();

  double timeoutSeconds = 30;  // real seconds a visit may last

 private:
  enum class Stage { Idle, Opening, Shopping, Closing, Done };

  [[nodiscard]] bool WorthAVisit(AppController& app) const;
  [[nodiscard]] UIShop* ShownShop() const;
  [[nodiscard]] UIConfirmPopup* AskedToConfirm() const;
  void Start();
  // One shopping step in the open tab; false when the tab has nothing left to do.
  bool ShopInPanel(AppController& app, UISkinsSubPanelBase& panel);
  // Opens the next tab to shop in; false when every tab has been done.
  bool NextPanel(UIShop& shop);
  void Finish(const std::string& warning);

  engine::Engine& engine_;
  ScreenPilot& pilot_;
  Stage stage_ = Stage::Idle;
  double since_ = 0;  // unscaled time the visit began
  std::vector<engine::Ref<UISkinsSubPanelBase>> panelsDone_;
  engine::Ref<UISkinsSubPanelBase> panel_;
  int waitFrames_ = 0;    // frames left before the next look at the screen
  bool drawing_ = false;  // a draw was tapped: its result is recorded once it lands
  std::int64_t drawCost_ = 0;
  std::int64_t coinsBeforeDraw_ = 0;
  std::vector<std::string> purchases_;
};

}  // namespace bot
}  // namespace game
