#pragma once
// The game's named collision layers (content/physics/layers.json): index i of the list is
// layer i, so ray masks can be written with names ("Ground", "Wall") instead of bits.
//
//     {"type": "LayerTable", "layers": ["Default", "Ground", "Wall", "Ignore", "UI", ...],
//      "ignoredCollisions": [{"layer": "Player", "ignores": ["Ground", "Wall"]}, ...]}
//
// "ignoredCollisions" (optional) is the collision matrix, written as what it leaves out:
// a pair of layers named there (from either side) is never tested and its trigger
// messages are never delivered; every other pair meets. A new layer therefore meets
// everything until someone says otherwise, so adding one never silently loses contacts.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/reflect.h"

namespace engine::physics {

// A mask built from names, or the reason it could not be built.
struct LayerMaskResult {
  std::uint32_t mask = 0;
  std::string error;  // empty on success; otherwise names the unknown layer
  [[nodiscard]] bool ok() const { return error.empty(); }
  explicit operator bool() const { return ok(); }
};

// One entry of the collision matrix: a layer and the layers it never meets.
struct LayerCollisions {
  std::string layer;
  std::vector<std::string> ignores;
  void reflect(Visitor& v) {
    v("layer", layer);
    v("ignores", ignores);
  }
};

class LayerTable {
 public:
  // Layers the engine itself relies on; a table without any of them is invalid.
  static constexpr std::array<std::string_view, 5> kRequired = {"Default", "Ground", "Wall",
                                                                "Ignore", "UI"};

  // Per layer, the layers it meets (bit j of entry i: layer i meets layer j).
  using CollisionMasks = std::array<std::uint32_t, 32>;

  LayerTable() = default;
  explicit LayerTable(std::vector<std::string> names, std::vector<LayerCollisions> collisions = {})
      : layers_(std::move(names)), collisions_(std::move(collisions)), masks_(Symmetric()) {}

  void reflect(Visitor& v) {
    v("layers", layers_);
    v("ignoredCollisions", collisions_);
  }
  // Reading content: an invalid table is an error of the read, naming the problem.
  void OnAfterDeserialize() const;

  // What makes the table unusable: more than 32 names, an empty or repeated name, a
  // missing required layer, or an ignored-collisions entry that names an unknown layer,
  // lists a layer twice or names a layer twice. nullopt when the table is fine.
  [[nodiscard]] std::optional<std::string> Validate() const;

  // The layer of `name` (exact, case-sensitive match; the first one if repeated); nullopt
  // when there is none among the first 32.
  [[nodiscard]] std::optional<int> IndexOf(std::string_view name) const;
  // The bits of all `names`; an unknown name is an error naming it (mask left 0).
  [[nodiscard]] LayerMaskResult Mask(std::initializer_list<std::string_view> names) const;
  // The name of layer `index`; empty for an index without a name.
  [[nodiscard]] std::string_view NameOf(int index) const;

  [[nodiscard]] const std::vector<std::string>& names() const { return layers_; }
  [[nodiscard]] const std::vector<LayerCollisions>& collisions() const { return collisions_; }
  // The matrix of a valid table (every pair meets unless it is ignored); names that do
  // not resolve are skipped (Validate reports them).
  [[nodiscard]] const CollisionMasks& Collisions() const { return masks_; }
  // The matrix where every layer meets every layer.
  [[nodiscard]] static CollisionMasks AllMeet();

 private:
  [[nodiscard]] std::optional<std::string> CollisionProblem() const;
  [[nodiscard]] CollisionMasks Symmetric() const;

  std::vector<std::string> layers_;
  std::vector<LayerCollisions> collisions_;
  mutable CollisionMasks masks_ = AllMeet();  // Symmetric(), kept from construction or reading
};

}  // namespace engine::physics
