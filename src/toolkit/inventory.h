#pragma once
// What the player owns: a count per kind of unit, in the order the kinds were first
// gained. Counts are 64-bit integers that may go negative; rewards and costs saturate at
// the limits of the type instead of wrapping, so a huge balance never turns into a debt.
// Which counts make sense is the game's rule (its saved record clamps them on load).

#include <cstdint>
#include <limits>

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
  void AddReward(const TUType& type, std::int64_t count) {
    std::int64_t& owned = (*this)[type];
    owned = SaturatingAdd(owned, count);
  }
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
    std::int64_t& owned = *this->Find(cost.type);
    owned = cost.count == std::numeric_limits<std::int64_t>::min()
                ? SaturatingAdd(SaturatingAdd(owned, std::numeric_limits<std::int64_t>::max()), 1)
                : SaturatingAdd(owned, -cost.count);
    return true;
  }

  // a + b, held at the nearest limit of int64 when the sum does not fit.
  [[nodiscard]] static constexpr std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b) {
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    if (b > 0 && a > kMax - b)
      return kMax;
    if (b < 0 && a < kMin - b)
      return kMin;
    return a + b;
  }
};

}  // namespace toolkit
