#pragma once
// A dictionary that enumerates its entries in the order their keys were first added and
// stores itself as two parallel lists, "keys" and "values" (the saved record's inventory
// is one). Removing an entry keeps the order of the others.

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "engine/content/reflect.h"

namespace toolkit {

// Keys hash through a `std::size_t Hash() const` member when they have one, else std::hash.
template <class T>
concept HasHashMember = requires(const T& t) {
  { t.Hash() } -> std::convertible_to<std::size_t>;
};

template <class TKey>
std::size_t HashKey(const TKey& key) {
  if constexpr (HasHashMember<TKey>) {
    return key.Hash();
  } else {
    return std::hash<TKey>{}(key);
  }
}

// Keys with a `std::string ToString() const`, strings and numbers name themselves in
// errors; other keys stay unnamed.
template <class T>
concept HasToString = requires(const T& t) {
  { t.ToString() } -> std::convertible_to<std::string>;
};

template <class TKey>
std::string DuplicateKeyMessage(const TKey& key) {
  std::string message = "An item with the same key has already been added.";
  if constexpr (HasToString<TKey>) {
    message += " Key: " + key.ToString();
  } else if constexpr (std::is_convertible_v<const TKey&, std::string_view>) {
    message += " Key: " + std::string(std::string_view(key));
  } else if constexpr (std::is_arithmetic_v<TKey>) {
    message += fmt::format(" Key: {}", key);
  }
  return message;
}

template <class TKey, class TValue>
class SerializableDictionary {
 public:
  using Entry = std::pair<TKey, TValue>;
  using value_type = Entry;
  using const_iterator = typename std::vector<Entry>::const_iterator;
  using iterator = const_iterator;

  // Scratch lists for serialization only: filled by OnBeforeSerialize and read back by
  // OnAfterDeserialize. Their content at any other time means nothing.
  std::vector<TKey> keys;
  std::vector<TValue> values;

  // The value stored under `key`, or null.
  [[nodiscard]] const TValue* Find(const TKey& key) const {
    const std::size_t slot = SlotOf(key);
    return slots_.empty() || slots_[slot] == 0 ? nullptr : &entries_[slots_[slot] - 1].second;
  }
  [[nodiscard]] TValue* Find(const TKey& key) {
    return const_cast<TValue*>(std::as_const(*this).Find(key));
  }
  // Copies the value into `value` when the key is present.
  bool TryGetValue(const TKey& key, TValue& value) const {
    const TValue* found = Find(key);
    if (found != nullptr)
      value = *found;
    return found != nullptr;
  }
  [[nodiscard]] bool ContainsKey(const TKey& key) const { return Find(key) != nullptr; }

  // The value under `key`, added as TValue{} when missing.
  TValue& operator[](const TKey& key) {
    if (TValue* found = Find(key))
      return *found;
    return Insert(key, TValue{});
  }
  // Throws std::invalid_argument when the key is already present.
  void Add(const TKey& key, TValue value) {
    if (ContainsKey(key))
      throw std::invalid_argument(DuplicateKeyMessage(key));
    Insert(key, std::move(value));
  }
  // Adds or overwrites; a new key goes last, an existing one keeps its place.
  void Set(const TKey& key, TValue value) { (*this)[key] = std::move(value); }
  // Returns whether the key was present.
  bool Remove(const TKey& key) {
    const std::size_t slot = SlotOf(key);
    if (slots_.empty() || slots_[slot] == 0)
      return false;
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(slots_[slot] - 1));
    Reindex(slots_.size());
    return true;
  }
  void Clear() {
    entries_.clear();
    slots_.clear();
  }

  [[nodiscard]] std::size_t size() const { return entries_.size(); }
  [[nodiscard]] bool empty() const { return entries_.empty(); }
  // Entries in enumeration order. Values change through operator[], Set or Find.
  [[nodiscard]] const_iterator begin() const { return entries_.begin(); }
  [[nodiscard]] const_iterator end() const { return entries_.end(); }

  void reflect(engine::Visitor& v) {
    // A read starts from empty lists, so a member missing from the document cannot bring
    // back entries from an earlier write.
    if (v.reading()) {
      keys.clear();
      values.clear();
    }
    v("keys", keys);
    v("values", values);
  }
  void OnBeforeSerialize() {
    keys.clear();
    values.clear();
    keys.reserve(entries_.size());
    values.reserve(entries_.size());
    for (const auto& [key, value] : entries_) {
      keys.push_back(key);
      values.push_back(value);
    }
  }
  // Rebuilds the dictionary from the lists. Throws std::runtime_error when their lengths
  // differ and std::invalid_argument on a repeated key (the dictionary then holds the
  // entries before it).
  void OnAfterDeserialize() {
    Clear();
    if (keys.size() != values.size()) {
      throw std::runtime_error(fmt::format(
          "there are {0} keys and {1} values after deserialization. Make sure that both key "
          "and value types are serializable.",
          keys.size(), values.size()));
    }
    for (std::size_t i = 0; i < keys.size(); ++i)
      Add(keys[i], std::move(values[i]));
    keys.clear();
    values.clear();
  }

 private:
  // Open addressing with linear probing over indices into entries_ (stored + 1, 0 = free);
  // at most half full. Removal rebuilds it, which keeps probing free of tombstones.
  [[nodiscard]] std::size_t SlotOf(const TKey& key) const {
    if (slots_.empty())
      return 0;
    const std::size_t mask = slots_.size() - 1;
    std::size_t slot = HashKey(key) & mask;
    while (slots_[slot] != 0 && !(entries_[slots_[slot] - 1].first == key)) {
      slot = (slot + 1) & mask;
    }
    return slot;
  }
  TValue& Insert(const TKey& key, TValue value) {
    entries_.emplace_back(key, std::move(value));
    if (entries_.size() * 2 > slots_.size()) {
      Reindex(slots_.empty() ? 16 : slots_.size() * 2);
    } else {
      slots_[SlotOf(key)] = static_cast<std::uint32_t>(entries_.size());
    }
    return entries_.back().second;
  }
  void Reindex(std::size_t capacity) {
    slots_.assign(capacity, 0);
    for (std::size_t i = 0; i < entries_.size(); ++i) {
      slots_[SlotOf(entries_[i].first)] = static_cast<std::uint32_t>(i + 1);
    }
  }

  std::vector<Entry> entries_;
  std::vector<std::uint32_t> slots_;
};

}  // namespace toolkit
