#pragma once
// Assets: tuning records and other content loaded by the AssetDatabase. Each has a
// stable identity (its path below the content folder, without ".json"); nobody keeps
// pointers into asset data, they keep an AssetRef, so content can be reloaded live.

#include <concepts>
#include <memory>
#include <string>
#include <typeindex>

namespace engine {

class Engine;
class Visitor;

class Asset {
 public:
  virtual ~Asset() = default;
  [[nodiscard]] virtual std::type_index type() const = 0;
  [[nodiscard]] virtual void* data() = 0;
  virtual void Reflect(Visitor& visitor) = 0;
  // Checks across fields once everything is read ("a transition names a missing state");
  // returns what is wrong, or empty.
  [[nodiscard]] virtual std::string Validate() const { return {}; }
};

// Records may check themselves after loading with `std::string Validate() const`.
template <class T>
concept SelfValidating = requires(const T& t) {
  { t.Validate() } -> std::convertible_to<std::string>;
};

// A record asset: any type with `reflect(Visitor&)`.
template <class T>
class RecordAsset final : public Asset {
 public:
  // `engine`: the one whose registries the record's fields are read against (see
  // Visitor::engine); null for a record of its own.
  explicit RecordAsset(Engine* engine = nullptr) : engine_(engine) {}
  [[nodiscard]] std::type_index type() const override { return typeid(T); }
  [[nodiscard]] void* data() override { return &value; }
  void Reflect(Visitor& visitor) override;  // defined in asset_database.h
  [[nodiscard]] std::string Validate() const override {
    if constexpr (SelfValidating<T>) {
      return value.Validate();
    } else {
      return {};
    }
  }
  T value{};

 private:
  Engine* engine_;
};

struct AssetEntry {
  std::string path;  // "tuning/core"
  std::string name;  // "core": the last part of the path
  std::string typeName;
  std::unique_ptr<Asset> asset;
};

class AssetRefBase {
 public:
  [[nodiscard]] bool empty() const { return entry_ == nullptr; }
  [[nodiscard]] const AssetEntry* entry() const { return entry_; }
  [[nodiscard]] std::type_index wanted() const { return wanted_; }
  // Points the reference at `entry` when it holds the wanted type; false otherwise.
  bool Assign(const AssetEntry* entry) {
    if (entry != nullptr && (entry->asset == nullptr || entry->asset->type() != wanted_)) {
      return false;
    }
    entry_ = entry;
    return true;
  }

 protected:
  explicit AssetRefBase(std::type_index wanted) : wanted_(wanted) {}
  const AssetEntry* entry_ = nullptr;
  std::type_index wanted_;
};

template <class T>
class AssetRef final : public AssetRefBase {
 public:
  AssetRef() : AssetRefBase(typeid(T)) {}
  [[nodiscard]] const T* Get() const {
    return entry_ != nullptr ? static_cast<const T*>(entry_->asset->data()) : nullptr;
  }
  const T* operator->() const { return Get(); }
  const T& operator*() const { return *Get(); }
  explicit operator bool() const { return entry_ != nullptr; }
};

}  // namespace engine
