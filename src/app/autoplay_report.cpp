#include "app/autoplay_report.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

namespace app {

namespace {

// Two decimals are enough for seconds; JSON gets a plain number.
double Round2(double value) {
  return std::round(value * 100.0) / 100.0;
}

}  // namespace

std::string LevelLine(const game::bot::LevelResult& r) {
  nlohmann::ordered_json line;
  line["level"] = r.level;
  line["result"] = r.result;
  line["score"] = r.score;
  line["multiplier"] = r.multiplier;
  line["coins"] = r.coins;
  line["banked"] = r.banked;
  line["seconds"] = Round2(r.seconds);
  line["frames"] = r.frames;
  return line.dump();
}

std::string SummaryLine(const std::vector<game::bot::LevelResult>& results, std::int64_t coins,
                        std::int64_t frames, double wallSeconds) {
  const auto won = std::count_if(results.begin(), results.end(),
                                 [](const game::bot::LevelResult& r) { return r.result == "won"; });
  nlohmann::ordered_json line;
  line["summary"] = true;
  line["levels"] = results.size();
  line["won"] = won;
  line["lost"] = static_cast<std::int64_t>(results.size()) - won;
  line["coins"] = coins;
  line["frames"] = frames;
  line["wallSeconds"] = Round2(wallSeconds);
  line["simulatedFramesPerSecond"] =
      wallSeconds > 0 ? std::round(static_cast<double>(frames) / wallSeconds) : 0.0;
  return line.dump();
}

}  // namespace app
