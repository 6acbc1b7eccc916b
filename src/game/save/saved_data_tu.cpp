/*
 * Provides the shared unit keys as function-local statics: each is built on its first call,
 * whatever the static initialisation order, and returned by reference afterwards.
 */
#include "game/save/saved_data_tu.h"

namespace game {

const SavedDataTUType& SavedDataTUType::CURRENCY() {
  static const SavedDataTUType unit(SavedDataTUCategory::CURRENCY, "");
  return unit;
}

const SavedDataTUType& SavedDataTUType::BEST_SCORE_DEFAULT() {
  static const SavedDataTUType unit(SavedDataTUCategory::BEST_SCORE_DEFAULT, "");
  return unit;
}

const SavedDataTUType& SavedDataTUType::LEVEL_IDX() {
  static const SavedDataTUType unit(SavedDataTUCategory::PLAYER_LEVEL, "");
  return unit;
}

}  // namespace game
