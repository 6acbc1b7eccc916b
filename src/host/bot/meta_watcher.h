#pragma once
// MetaWatcher: what the meta game did around one bot run: whether the level held a
// chest-room key and whether it was picked up, the keys held afterwards, the chest-room
// visit that followed (chests opened, skins won) and the level rewards (the progress shown,
// the item sets unlocked). It snapshots the saved state when a run starts and compares once
// the screens have led back to the menu.

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engine/core/event.h"

namespace game {
class AppController;
class CoreController;
}  // namespace game

namespace game::bot {

struct MetaOutcome {
  bool keyPlaced = false;
  int keysPicked = 0;
  int keys = 0;  // held once the screens are back at the menu
  bool chestRoom = false;
  int chestsOpened = 0;
  std::vector<std::string> skinsWon;
  int rewardPercent = -1;  // the level-reward popup's progress; -1 when it did not show
  std::vector<std::string> itemSetsUnlocked;
};

class MetaWatcher {
 public:
  void BeginRun(AppController& app, CoreController& core);
  // Each frame after the run: notes the popups on screen.
  void Observe(engine::Engine& engine);
  [[nodiscard]] MetaOutcome Finish(AppController& app);

 private:
  MetaOutcome outcome_;
  int chestRoomLevel_ = 0;
  std::set<std::string> playerSkins_;
  std::set<std::string> pickupSkins_;
  engine::Connections connections_;
};

}  // namespace game::bot
