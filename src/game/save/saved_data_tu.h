#pragma once
// The kinds of units the saved record counts: currency, skins, best scores, the player
// level. The category numbers are stored in players' records and must never change.

#include <cstdint>
#include <string>
#include <utility>

#include "toolkit/inventory.h"
#include "toolkit/transaction_unit.h"
#include "toolkit/tu_type_str_id.h"

namespace game {

enum class SavedDataTUCategory : std::int32_t {
  CURRENCY = 0,
  SKIN = 1,
  BEST_SCORE_DEFAULT = 10,
  PLAYER_LEVEL = 11,
};

struct SavedDataTUType : toolkit::TUTypeStrId<SavedDataTUCategory> {
  SavedDataTUType() = default;
  SavedDataTUType(SavedDataTUCategory category, std::string unitId)
      : TUTypeStrId(category, std::move(unitId)) {}

  // The well-known units (empty id).
  static const SavedDataTUType& CURRENCY();
  static const SavedDataTUType& BEST_SCORE_DEFAULT();
  static const SavedDataTUType& LEVEL_IDX();
};

struct SavedDataTU : toolkit::TransactionUnit<SavedDataTUType> {
  SavedDataTU() = default;
  SavedDataTU(SavedDataTUCategory category, std::string unitId, int amount)
      : TransactionUnit(SavedDataTUType(category, std::move(unitId)), amount) {}
  SavedDataTU(SavedDataTUType unitType, int amount)
      : TransactionUnit(std::move(unitType), amount) {}
};

using SavedDataTUList = toolkit::TransactionUnitList<SavedDataTU>;

class SavedDataInventory : public toolkit::Inventory<SavedDataTUType> {};

}  // namespace game
