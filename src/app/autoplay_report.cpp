/*
 * Turns the bot's results into JSON text: LevelLine describes a single run, and SummaryLine folds
 * the whole list of runs into totals. Both fill an ordered_json, so the fields print in the order
 * they are assigned here. The returned text has no line end; the caller adds it.
 */
#include "app/autoplay_report.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

namespace app {

namespace {

// Two decimals are enough for seconds; JSON gets a plain number.
// A revived run lost sooner than this was given no fair chance.
constexpr double kSoonAfterRevive = 1.0;

// Scales, rounds and scales back: 41.236 becomes 4123.6, then 4124, then 41.24.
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
  // An empty cause leaves the field out instead of printing "", so whoever parses the line must
  // treat it as optional; section and error work alike.
  if (!r.cause.empty())
    line["cause"] = r.cause;
  line["progress"] = Round2(r.progress);
  if (!r.section.empty())
    line["section"] = r.section;
  if (!r.error.empty())
    line["error"] = r.error;
  // Starting from array() makes a run without revives print []; a default-constructed value would
  // print null.
  nlohmann::ordered_json revives = nlohmann::ordered_json::array();
  for (const game::bot::ReviveOutcome& revive : r.revives)
    revives.push_back({{"outcome", revive.outcome}, {"after", Round2(revive.after)}});
  line["revives"] = revives;
  // The meta game around the run.
  const game::bot::MetaOutcome& meta = r.meta;
  line["keyPlaced"] = meta.keyPlaced;
  line["keysPicked"] = meta.keysPicked;
  line["keys"] = meta.keys;
  if (meta.chestRoom)
    line["chestRoom"] = {{"chests", meta.chestsOpened}, {"skinsWon", meta.skinsWon}};
  // A negative percent means there is no reward to report; 0 is still printed.
  if (meta.rewardPercent >= 0)
    line["levelReward"] = {{"percent", meta.rewardPercent}, {"unlocked", meta.itemSetsUnlocked}};
  nlohmann::ordered_json house = nlohmann::ordered_json::array();
  for (const game::bot::HousePurchase& bought : r.house)
    house.push_back({{"room", bought.room}, {"level", bought.level}});
  line["house"] = house;
  line["houseSpent"] = r.houseSpent;
  // The bot's shop visit before the run.
  if (!r.shop.empty())
    line["shop"] = r.shop;
  return line.dump();
}

std::string SummaryLine(const std::vector<game::bot::LevelResult>& results, std::int64_t coins,
                        std::int64_t frames, double wallSeconds) {
  std::int64_t won = 0;
  std::int64_t errors = 0;
  std::int64_t revives = 0;
  std::int64_t revivesWon = 0;
  std::int64_t revivesLostSoon = 0;
  for (const game::bot::LevelResult& r : results) {
    won += r.result == "won" ? 1 : 0;
    errors += r.result == "error" ? 1 : 0;
    for (const game::bot::ReviveOutcome& revive : r.revives) {
      ++revives;
      revivesWon += revive.outcome == "won" ? 1 : 0;
      // Compares the unrounded time: a loss after 0.996 s counts here although its level line
      // shows 1.0, while one after exactly 1.0 s does not.
      revivesLostSoon += revive.outcome == "lost" && revive.after < kSoonAfterRevive ? 1 : 0;
    }
  }
  nlohmann::ordered_json line;
  line["summary"] = true;
  line["levels"] = results.size();
  line["won"] = won;
  // Lost is the remainder: 20 results with 17 won and 1 error give 2, so a result with any other
  // text counts as lost.
  line["lost"] = static_cast<std::int64_t>(results.size()) - won - errors;
  line["errors"] = errors;
  line["revives"] = revives;
  line["revivesWon"] = revivesWon;
  line["revivesLostWithin1s"] = revivesLostSoon;
  line["coins"] = coins;
  line["frames"] = frames;
  line["wallSeconds"] = Round2(wallSeconds);
  // The check avoids a division by zero when no time was measured. 61234 frames in 2.41 s give
  // 25408.
  line["simulatedFramesPerSecond"] =
      wallSeconds > 0 ? std::round(static_cast<double>(frames) / wallSeconds) : 0.0;
  return line.dump();
}

}  // namespace app
