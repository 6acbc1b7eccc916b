#pragma once
// LossCause: why a run was lost, kept by the runner until it revives. The game-over screen
// names it, the bot's level report records it.

#include <cstdint>

namespace game {

enum class LossCause : std::uint8_t {
  None,        // not lost
  Broke,       // the wealth ran out (loss carpets, bad pickups, a slot machine)
  Rival,       // the wealth ran out on a rival's theft
  WealthGate,  // a threshold gate found the runner too poor
  Fall,        // off the track
};

// The report's name of a cause: "broke", "rival", "wealthGate", "fall" ("" for None).
[[nodiscard]] constexpr const char* LossCauseName(LossCause cause) {
  switch (cause) {
    case LossCause::Broke:
      return "broke";
    case LossCause::Rival:
      return "rival";
    case LossCause::WealthGate:
      return "wealthGate";
    case LossCause::Fall:
      return "fall";
    case LossCause::None:
      break;
  }
  return "";
}

}  // namespace game
