#pragma once
// The run tuning: the character, the rival runners, revive timings, the run currency, the
// chest-room key, the level progression and the wealth tiers. Authored in
// content/tuning/core.json; read-only at run time.

#include <cstdint>
#include <string>
#include <string_view>

#include <glm/vec4.hpp>

#include "engine/content/asset_ref.h"
#include "engine/content/reflect.h"
#include "engine/scene/ref.h"
#include "services/feature_query.h"
#include "toolkit/serializable_dictionary.h"

namespace engine {
class SceneObject;
}

namespace game {

class Player;
struct LevelDef;
struct ProgressionDef;

// One wealth tier.
struct TypeRich {
  // The tier's identifier ("MILLIONAIRE"): compared with door levels, look objects and
  // sound thresholds.
  std::string text;
  std::string locKey;  // localization key of the tier name
  glm::vec4 color{1.0f};

  void reflect(engine::Visitor& v) {
    v("text", text);
    v("locKey", locKey);
    v("color", color);
  }
};

// Character tuning. Wealth values are integers from 0 to maxValueRich.
struct PlayerDef {
  PlayerDef();  // out of line: the Player type is only declared here

  engine::Ref<Player> prefab;  // the character of the shop's preview scene
  float timeWaitWhenMakeAction = 0;
  bool gameOverAt0 = false;
  bool ifGameoverWaitOneMoreErrorAt0 = false;
  int maxValueRich = 100;
  int richValueStart = 0;
  int richValueStartABTestStartRich = 0;
  float SpeedRichPoorValue = 0;   // fraction of maxValueRich per step
  float speedIncValueOnZone = 0;  // fraction of maxValueRich per step
  float swerveSensitivity = 0;
  float maxSideSpeed = 0;
  bool slowSpeedWhenPoor = false;
  float RunningSpeed = 0;  // units per second
  float lateralMaxSpeed = 0;
  float lateralSmoothTime = 0;  // seconds
  float rotSpeed = 0;
  float maxRot = 0;          // degrees
  float rotateWinSpeed = 0;  // degrees per second
  float maxDistRaycast = 0;
  float minDistSnapGround = 0;
  float heightMaxSpeed = 0;
  float heightSmoothTime = 0;

  void reflect(engine::Visitor& v);
};

// Rival-runner tuning.
struct AI {
  float distWithTargerWayPoint = 0;
  float rotationSpeed = 0;
  float acceleration = 0;
  float maxSpeed = 0;
  int minRichLevelToPickpocket = 0;
  int minRichLevelToPhotograph = 0;
  int valueToSteal = 0;
  int valueToWin = 0;

  void reflect(engine::Visitor& v) {
    v("distWithTargerWayPoint", distWithTargerWayPoint);
    v("rotationSpeed", rotationSpeed);
    v("acceleration", acceleration);
    v("maxSpeed", maxSpeed);
    v("minRichLevelToPickpocket", minRichLevelToPickpocket);
    v("minRichLevelToPhotograph", minRichLevelToPhotograph);
    v("valueToSteal", valueToSteal);
    v("valueToWin", valueToWin);
  }
};

struct CoreCurrenciesDef {
  int currencyMultiplier = 0;
  // The level's own reward, added to the run's wealth when it reaches the finish and
  // multiplied with it: levelBaseCoins + levelCoinsPerLevel x the level index, so that the
  // later, denser levels pay more for the same wealth.
  int levelBaseCoins = 0;
  int levelCoinsPerLevel = 0;
  [[nodiscard]] std::int64_t LevelCoins(std::int64_t levelIdx) const {
    const std::int64_t coins = static_cast<std::int64_t>(levelBaseCoins) +
                               static_cast<std::int64_t>(levelCoinsPerLevel) * levelIdx;
    return coins > 0 ? coins : 0;
  }
  void reflect(engine::Visitor& v) {
    v("currencyMultiplier", currencyMultiplier);
    v("levelBaseCoins", levelBaseCoins);
    v("levelCoinsPerLevel", levelCoinsPerLevel);
  }
};

struct CoreDef {
  // The wealth tiers by threshold, stored as "keys" and "values" lists.
  class TextByRich : public toolkit::SerializableDictionary<int, TypeRich> {};

  CoreDef();  // out of line: the progression type is only declared here

  PlayerDef player;
  float levelWidth = 0;  // track width, handed to the sideways input
  AI ai;
  float maxReviveDuration = 0;         // seconds the revive is offered
  float reviveProtectionDuration = 0;  // seconds losses are ignored after a revive
  float sectionEndingDuration = 0.5f;
  float sectionTransitionDuration = 1;
  CoreCurrenciesDef currencies;
  engine::Ref<engine::SceneObject> keyPrefab;  // the chest-room key template
  bool showHumanHand = false;
  TextByRich textByRich;

  // The level progression; null only in a record that failed validation.
  [[nodiscard]] const ProgressionDef* GetProgression() const;
  void SetProgression(engine::AssetRef<ProgressionDef> value) { progression_ = value; }

  // The LevelDef of a 0-based level index: the list is levelsDiffPath under
  // "Different_Path", else levelsShorter under "Shorter_Levels", else levels; an index past
  // the last entry keeps the last entry (the progression does not wrap). A chosen list
  // that is empty falls back to `levels`; throws std::out_of_range when that is empty too.
  [[nodiscard]] const LevelDef& GetLevel(std::int64_t index, IFeatureQuery* features) const;
  // The tier with the greatest threshold in [0, rich]; the key-0 tier for a negative
  // wealth. Throws std::out_of_range when there is no key-0 tier.
  [[nodiscard]] const TypeRich& GetTextRich(int rich) const;
  // Whether `rich` reaches the threshold of the first tier whose text is `level`
  // (ordinal comparison); false when no tier has that text.
  [[nodiscard]] bool HaveMinLevelRich(std::string_view level, int rich) const;

  void reflect(engine::Visitor& v);
  // What makes the record unusable (no key-0 tier, no progression), or empty.
  [[nodiscard]] std::string Validate() const;

 private:
  engine::AssetRef<ProgressionDef> progression_;
};

}  // namespace game
