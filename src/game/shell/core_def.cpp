/*
 * Answers the lookups made on the run's tuning: which level entry covers a level index, and which
 * wealth tier a wealth value belongs to. Both work on authored data that reflect fills in. The
 * level entries live in a separate progression record reached through an asset reference, so
 * GetLevel first resolves that record and then picks one of its lists. Validate reports the gaps
 * that would make these lookups throw, and it returns only the first problem it meets.
 */
#include "game/shell/core_def.h"

#include <stdexcept>

#include "game/runner/player.h"
#include "game/shell/progression_def.h"

namespace game {

PlayerDef::PlayerDef() = default;

void PlayerDef::reflect(engine::Visitor& v) {
  v("prefab", prefab);
  v("timeWaitWhenMakeAction", timeWaitWhenMakeAction);
  v("gameOverAt0", gameOverAt0);
  v("ifGameoverWaitOneMoreErrorAt0", ifGameoverWaitOneMoreErrorAt0);
  v("maxValueRich", maxValueRich);
  v("richValueStart", richValueStart);
  v("richValueStartABTestStartRich", richValueStartABTestStartRich);
  v("SpeedRichPoorValue", SpeedRichPoorValue);
  v("speedIncValueOnZone", speedIncValueOnZone);
  v("swerveSensitivity", swerveSensitivity);
  v("maxSideSpeed", maxSideSpeed);
  v("slowSpeedWhenPoor", slowSpeedWhenPoor);
  v("RunningSpeed", RunningSpeed);
  v("lateralMaxSpeed", lateralMaxSpeed);
  v("lateralSmoothTime", lateralSmoothTime);
  v("rotSpeed", rotSpeed);
  v("maxRot", maxRot);
  v("rotateWinSpeed", rotateWinSpeed);
  v("maxDistRaycast", maxDistRaycast);
  v("minDistSnapGround", minDistSnapGround);
  v("heightMaxSpeed", heightMaxSpeed);
  v("heightSmoothTime", heightSmoothTime);
}

CoreDef::CoreDef() = default;

const ProgressionDef* CoreDef::GetProgression() const {
  return progression_.Get();
}

const LevelDef& CoreDef::GetLevel(std::int64_t index, IFeatureQuery* features) const {
  const ProgressionDef* progression = GetProgression();
  if (progression == nullptr)
    throw std::out_of_range("CoreDef has no progression to take levels from");
  const std::vector<LevelDef>* list = &progression->levels;
  if (IsActive(features, "Different_Path")) {
    list = &progression->levelsDiffPath;
  } else if (IsActive(features, "Shorter_Levels")) {
    list = &progression->levelsShorter;
  }
  // An A/B list left empty would stop every level from being prepared: play the default
  // progression instead.
  if (list->empty())
    list = &progression->levels;
  // Each entry covers levelCount consecutive indices, and sum is the first index the coming entry
  // covers. With counts 3 and 2, index 2 takes the first entry and stops at the second because 2 <
  // 3; index 3 goes on to the second. Index 9 runs off the end and keeps the second.
  const LevelDef* answer = nullptr;
  std::int64_t sum = 0;
  for (const LevelDef& entry : *list) {
    if (index < sum)
      break;
    answer = &entry;
    sum += entry.levelCount;
  }
  // Reached with a negative index, which stops the loop before any entry is taken, or with an
  // empty list. at(0) then gives the first entry, or throws std::out_of_range when there is none.
  if (answer == nullptr)
    return list->at(0);
  return *answer;
}

const TypeRich& CoreDef::GetTextRich(int rich) const {
  const TypeRich* answer = textByRich.Find(0);
  if (answer == nullptr)
    throw std::out_of_range("The given key '0' was not present in the dictionary.");
  // The scan compares against the best key so far, so it does not depend on the order of the
  // tiers. With keys 0, 40 and 80, a wealth of 65 selects 40. A negative wealth matches no key,
  // since a key would have to be both below zero and at least 0, so the key-0 tier stays.
  int bestKey = 0;
  for (const auto& [key, tier] : textByRich) {
    if (key <= rich && key >= bestKey) {
      answer = &tier;
      bestKey = key;
    }
  }
  return *answer;
}

// Compares with the tier's threshold, not with the tier currently held, so higher tiers pass too:
// for a tier at 40, a wealth of 85 gives true.
bool CoreDef::HaveMinLevelRich(std::string_view level, int rich) const {
  for (const auto& [key, tier] : textByRich) {
    if (tier.text == level)
      return rich >= key;
  }
  return false;
}

void CoreDef::reflect(engine::Visitor& v) {
  v("player", player);
  v("levelWidth", levelWidth);
  v("ai", ai);
  v("maxReviveDuration", maxReviveDuration);
  v("reviveProtectionDuration", reviveProtectionDuration);
  v("sectionEndingDuration", sectionEndingDuration);
  v("sectionTransitionDuration", sectionTransitionDuration);
  v("currencies", currencies);
  v("keyPrefab", keyPrefab);
  v("progression", progression_);
  v("showHumanHand", showHumanHand);
  v("textByRich", textByRich);
}

std::string CoreDef::Validate() const {
  if (!textByRich.ContainsKey(0))
    return "textByRich needs a tier at key 0 (the tier of every wealth below the others)";
  if (progression_.empty())
    return "progression is missing: name the ProgressionDef asset (\"@tuning/progression\")";
  if (player.maxValueRich <= 0)
    return "player.maxValueRich must be above 0";
  return {};
}

}  // namespace game
