#pragma once
// The asset database: every JSON file below the content folder is one asset, named by
// its path without ".json" ("tuning/core"). Its "type" says what it is: a registered
// record type ("CoreDef", "Material", …), "Template" (a tree of objects with components,
// never active), "Scene" (root objects created in file order at start-up) or
// "LayerTable" (the physics layer names).
//
// Objects are written as
//   {"name": "Coin", "layer": "Default", "active": true,
//    "position": [0, 0, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1],
//    "components": [{"type": "PooledObject", "enabled": true, …fields…}],
//    "children": [ …objects… ]}
// An object may be a copy of a template: {"template": "@props/tree", "position": […]}
// (its own name, placement, layer and active flag replace the template root's; it takes
// no components or children of its own).
// References: "@path/to/asset" names an asset (a template's root object, or a record),
// "#child/path" an object of the same template ("#" alone: its root); a component field
// takes the component of its type on that object. Loading never stops at the first
// problem: every error names the file, the JSON path and what was expected.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/content/asset_ref.h"
#include "engine/content/reflect.h"

namespace engine {

class Engine;
class SceneObject;

struct ContentError {
  std::string file;  // relative to the content folder, with ".json"
  std::string path;  // JSON path, "$.root.components[0].speed"
  std::string message;
  [[nodiscard]] std::string ToString() const;
};

template <class T>
void RecordAsset<T>::Reflect(Visitor& visitor) {
  const VisitorEngineScope scope(visitor, engine_ != nullptr ? engine_ : visitor.engine());
  value.reflect(visitor);
}

class AssetDatabase {
 public:
  explicit AssetDatabase(Engine& engine);
  AssetDatabase(const AssetDatabase&) = delete;
  AssetDatabase& operator=(const AssetDatabase&) = delete;
  ~AssetDatabase();

  // Makes `typeName` loadable as a record of type T.
  template <class T>
  void RegisterRecord(std::string_view typeName) {
    recordTypes_.insert_or_assign(
        std::string(typeName),
        RecordType{typeid(T),
                   [this] { return std::unique_ptr<Asset>(new RecordAsset<T>(&engine_)); }});
  }

  // Loads every asset below `folder`. Returns all errors (empty on success). On errors
  // the database keeps what loaded, but the game must not start.
  std::vector<ContentError> LoadFolder(const std::string& folder);

  [[nodiscard]] const AssetEntry* FindEntry(std::string_view path) const;
  template <class T>
  [[nodiscard]] const T* Find(std::string_view path) const {
    const AssetEntry* e = FindEntry(path);
    if (e == nullptr || e->asset == nullptr || e->asset->type() != typeid(T))
      return nullptr;
    return static_cast<const T*>(e->asset->data());
  }
  // The first record of type T, in path order (for one-of-a-kind tuning).
  template <class T>
  [[nodiscard]] const T* FindFirst() const {
    for (const auto& [path, e] : entries_) {
      if (e->asset != nullptr && e->asset->type() == typeid(T)) {
        return static_cast<const T*>(e->asset->data());
      }
    }
    return nullptr;
  }
  // The root object of template `path`, or null.
  [[nodiscard]] SceneObject* FindTemplate(std::string_view path) const;
  // The root objects of scene `path`, in file order (empty when there is no such scene).
  [[nodiscard]] const std::vector<SceneObject*>* FindScene(std::string_view path) const;
  [[nodiscard]] const std::vector<std::string>& layerNames() const { return layerNames_; }
  [[nodiscard]] std::optional<int> LayerIndex(std::string_view name) const;
  [[nodiscard]] std::size_t size() const { return entries_.size(); }

 private:
  friend class ContentLoader;
  struct RecordType {
    std::type_index type;
    std::function<std::unique_ptr<Asset>()> create;
  };

  // Frees what a load has finished with (its parsed documents) on a thread of its own while
  // the game goes on starting; the next load and the destructor wait for it.
  template <class T>
  void ReleaseLater(T garbage) {
    WaitForRelease();
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    (void)garbage;  // no threads in this build: freed here
#else
    try {
      releaser_ = std::thread([g = std::move(garbage)]() mutable { T().swap(g); });
    } catch (const std::system_error&) {
      // No thread to be had: `garbage` is freed on the way out.
    }
#endif
  }
  void WaitForRelease();

  Engine& engine_;
  std::thread releaser_;
  std::map<std::string, RecordType, std::less<>> recordTypes_;
  std::map<std::string, std::unique_ptr<AssetEntry>, std::less<>> entries_;
  std::unordered_map<std::string, SceneObject*> templates_;
  std::unordered_map<std::string, std::vector<SceneObject*>> scenes_;
  std::vector<std::string> layerNames_;
};

}  // namespace engine
