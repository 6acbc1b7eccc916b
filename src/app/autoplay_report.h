#pragma once
// The lines --autoplay prints: one JSON object per level played, and a final summary.

#include <cstdint>
#include <string>
#include <vector>

#include "host/bot/autoplay_session.h"

namespace app {

// {"level":0,"result":"won","score":240,"multiplier":5,"coins":240,"seconds":41.2,
//  "frames":2473,"progress":1,"revives":[{"outcome":"won","after":12.5}]}, with an "error"
// field (and the result "error", the cause "timeout") for a run that never ended. A lost
// run has its "cause" ("broke", "rival", "wealthGate", "fall") and the share of the track
// it ran ("progress", 0..1).
[[nodiscard]] std::string LevelLine(const game::bot::LevelResult& result);

// {"summary":true,"levels":20,"won":18,"lost":2,"errors":0,"revives":3,"revivesWon":2,
//  "revivesLostWithin1s":0,"coins":5130,"frames":61234,"wallSeconds":2.41,
//  "simulatedFramesPerSecond":25408}: `frames` every frame run, the frame rate those
// frames over the wall-clock time they took.
[[nodiscard]] std::string SummaryLine(const std::vector<game::bot::LevelResult>& results,
                                      std::int64_t coins, std::int64_t frames, double wallSeconds);

}  // namespace app
