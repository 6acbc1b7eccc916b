#pragma once
// HousePilot: the bot's visit to the house between levels, by taps on the real screens as
// a player makes them. From the main menu it opens the house when a room can be bought or
// upgraded with the coins at hand; on the overview it buys each affordable unbought room
// (a tap on its offer) and enters each bought room that has an affordable step, upgrades
// it while the coins last, and goes back; then it closes the house (the interstitial that
// may follow is the screen pilot's). The house's onboarding (the house opening by itself,
// the reminder popup) is answered the same way. It never watches a video for a room: it
// spends only coins. A visit that has not ended after kMaxVisitFrames frames is closed.
//
// What it bought is read from the saved record: each room whose level rose, with its new
// level, and the coins that went into it.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace game {

class HouseBuildingController;

namespace bot {

class ScreenPilot;

// A room whose level rose during a visit.
struct HousePurchase {
  std::string room;
  int level = 0;  // the level it reached
};

class HousePilot {
 public:
  static constexpr int kMaxVisitFrames = 2400;  // 40 s: within the session's stuck limit
  // Frames the bot lets the camera and the screens settle after each tap.
  static constexpr int kSettleFrames = 30;
  // Frames it waits for the menu's house button before it gives the visit up.
  static constexpr int kOpenWaitFrames = 120;

  HousePilot(engine::Engine& engine, ScreenPilot& screens) : engine_(engine), screens_(screens) {}

  // Starts a visit from the main menu: one per stay in the menu.
  void Begin(HouseBuildingController& house, std::int64_t coins);
  // This frame's step of the visit; false once it is over (the main menu is back and
  // nothing more can be bought). With `mayOpen` false it only answers what the game opened
  // by itself and closes the house.
  bool Step(bool mayOpen);
  // Whether the house screen or its reminder is showing now.
  [[nodiscard]] bool Showing() const;

  // The rooms raised since Begin, and the coins that went into them.
  [[nodiscard]] std::vector<HousePurchase> Bought() const;
  [[nodiscard]] std::int64_t Spent(std::int64_t coinsNow) const { return coinsAtBegin_ - coinsNow; }

 private:
  bool AnswerReminder();
  // Buys or enters the first room it can afford (with `buy`), else closes the house.
  bool OnOverview(HouseBuildingController& house, bool buy);
  bool InRoom(HouseBuildingController& house);
  bool Tapped(bool tapped);

  engine::Engine& engine_;
  ScreenPilot& screens_;
  HouseBuildingController* house_ = nullptr;
  std::map<std::string, int> levelsAtBegin_;
  std::map<std::string, int> levelsNow_;
  std::int64_t coinsAtBegin_ = 0;
  int frames_ = 0;
  int settle_ = 0;
  bool opened_ = false;
};

}  // namespace bot
}  // namespace game
