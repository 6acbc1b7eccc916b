#pragma once
// A record asset entry built in code, as the content loader would make it, so that a test
// can hand out references to a tuning record it fills itself.

#include <memory>
#include <string>

#include "engine/content/asset_database.h"

namespace game::testing {

template <class T>
struct RecordEntry {
  explicit RecordEntry(std::string path) {
    entry.path = path;
    entry.name = path.substr(path.rfind('/') + 1);
    auto asset = std::make_unique<engine::RecordAsset<T>>();
    value = &asset->value;
    entry.asset = std::move(asset);
  }
  engine::AssetRef<T> Ref() const {
    engine::AssetRef<T> ref;
    ref.Assign(&entry);
    return ref;
  }
  engine::AssetEntry entry;
  T* value = nullptr;
};

}  // namespace game::testing
