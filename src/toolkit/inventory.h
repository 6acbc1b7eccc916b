#pragma once
// What the player owns: a count per kind of unit, in the order the kinds were first
// gained. Counts are plain 64-bit integers; nothing clamps them.

#include <cstdint>

#include "toolkit/serializable_dictionary.h"
#include "toolkit/transaction_unit.h"

namespace toolkit {

template <class TUType>
class Inventory : public SerializableDictionary<TUType, std::int64_t> {
 public:
  using Unit = TransactionUnit<TUType>;

  // 0 when the player never had any.
  [[nodiscard]] std::int64_t GetCount(const TUType& type) const {
    const std::int64_t* count = this->Find(type);
    return count != nullptr ? *count : 0;
  }
  // Adds `count`, creating the entry when missing (also for a count of 0, so that the kind
  // shows in the stored record).
  void AddReward(const TUType& type, std::int64_t count) { (*this)[type] += count; }
  void AddReward(const Unit& unit) { AddReward(unit.type, unit.count); }
  // Every unit of the list, in list order. T is TransactionUnit<TUType> or derives from it.
  template <class T>
  void AddRewards(const TransactionUnitList<T>& rewards) {
    for (const T& unit : rewards.content)
      AddReward(unit.type, unit.count);
  }
  void SetCount(const TUType& type, std::int64_t count) { this->Set(type, count); }

  // A cost of 0 is always affordable (and creates no entry); otherwise the player must
  // own at least `cost.count`.
  [[nodiscard]] bool HasCost(const Unit& cost) const {
    if (cost.count == 0)
      return true;
    const std::int64_t* count = this->Find(cost.type);
    return count != nullptr && *count >= cost.count;
  }
  // Takes the cost when affordable; a paid-off entry stays, at 0. Returns whether it paid.
  bool PayCost(const Unit& cost) {
    if (cost.count == 0)
      return true;
    if (!HasCost(cost))
      return false;
    *this->Find(cost.type) -= cost.count;
    return true;
  }
};

}  // namespace toolkit
