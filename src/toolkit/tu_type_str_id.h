#pragma once
// The identity of a kind of transaction unit (coins, one skin, one best score): a category
// plus an id within it. The empty id is the category's well-known unit (the single
// currency, the default best score).

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>

#include <fmt/format.h>

#include "engine/content/reflect.h"

namespace toolkit {

template <class EnumType>
struct TUTypeStrId {
  static_assert(std::is_enum_v<EnumType>, "a unit category is an enumeration");

  // Stored as its integer value.
  EnumType type{};
  std::string id;

  // For reading; a real unit is always built from a category and an id.
  TUTypeStrId() = default;
  TUTypeStrId(EnumType category, std::string unitId) : type(category), id(std::move(unitId)) {}

  // Same category and byte-equal id.
  friend bool operator==(const TUTypeStrId& a, const TUTypeStrId& b) {
    return a.type == b.type && a.id == b.id;
  }
  [[nodiscard]] std::size_t Hash() const {
    const auto category = static_cast<std::uint64_t>(static_cast<std::int64_t>(type));
    const std::size_t h = std::hash<std::string>{}(id);
    // Boost's hash_combine, widened to 64 bits.
    return h ^ static_cast<std::size_t>(category + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2));
  }
  // `(0, "coins")`: the category's number and the id.
  [[nodiscard]] std::string ToString() const {
    return fmt::format("({}, \"{}\")", static_cast<std::int64_t>(type), id);
  }

  void reflect(engine::Visitor& v) {
    v("type", type);
    v("id", id);
  }
};

}  // namespace toolkit
