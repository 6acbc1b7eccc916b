#pragma once
// An amount of one kind of unit (a reward, a cost), and lists of them.

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/content/reflect.h"

namespace toolkit {

template <class TUType>
struct TransactionUnit {
  TUType type{};
  std::int64_t count = 0;

  // For reading.
  TransactionUnit() = default;
  TransactionUnit(TUType unitType, std::int64_t amount)
      : type(std::move(unitType)), count(amount) {}

  void reflect(engine::Visitor& v) {
    v("type", type);
    v("count", count);
  }
};

template <class T>
struct TransactionUnitList {
  std::vector<T> content;

  void reflect(engine::Visitor& v) { v("content", content); }
};

}  // namespace toolkit
