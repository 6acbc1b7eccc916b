#pragma once
// The game's named collision layers (content/physics/layers.json): index i of the list is
// layer i, so ray masks can be written with names ("Ground", "Wall") instead of bits.
//
//     {"type": "LayerTable", "layers": ["Default", "Ground", "Wall", "Ignore", "UI", ...]}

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

class LayerTable {
 public:
  // Layers the engine itself relies on; a table without any of them is invalid.
  static constexpr std::array<std::string_view, 5> kRequired = {"Default", "Ground", "Wall",
                                                                "Ignore", "UI"};

  LayerTable() = default;
  explicit LayerTable(std::vector<std::string> names) : layers_(std::move(names)) {}

  void reflect(Visitor& v) { v("layers", layers_); }
  // Reading content: an invalid table is an error of the read, naming the problem.
  void OnAfterDeserialize() const;

  // What makes the table unusable: more than 32 names, an empty or repeated name, or a
  // missing required layer. nullopt when the table is fine.
  [[nodiscard]] std::optional<std::string> Validate() const;

  // The layer of `name` (exact, case-sensitive match; the first one if repeated); nullopt
  // when there is none among the first 32.
  [[nodiscard]] std::optional<int> IndexOf(std::string_view name) const;
  // The bits of all `names`; an unknown name is an error naming it (mask left 0).
  [[nodiscard]] LayerMaskResult Mask(std::initializer_list<std::string_view> names) const;
  // The name of layer `index`; empty for an index without a name.
  [[nodiscard]] std::string_view NameOf(int index) const;

  [[nodiscard]] const std::vector<std::string>& names() const { return layers_; }

 private:
  std::vector<std::string> layers_;
};

}  // namespace engine::physics
