/*
 * Resolves layer names to indices and bit masks, and turns the list of ignored pairs into a matrix
 * with one 32-bit row per layer. After a read, OnAfterDeserialize must validate before it rebuilds
 * the cached matrix, because building skips unknown names silently. Name lookups go through
 * IndexOf, a linear search bounded by the layer count.
 */
#include "engine/physics/layers.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/physics/collision_world.h"

namespace engine::physics {

// Can be const because masks_ is mutable. Throws before touching masks_, so a rejected table keeps
// its earlier matrix.
void LayerTable::OnAfterDeserialize() const {
  if (std::optional<std::string> problem = Validate())
    throw std::invalid_argument(*problem);
  masks_ = Symmetric();
}

std::optional<std::string> LayerTable::Validate() const {
  if (layers_.size() > static_cast<std::size_t>(kLayerCount)) {
    return fmt::format("layer table has {} names; there are only {} layers", layers_.size(),
                       kLayerCount);
  }
  for (std::size_t i = 0; i < layers_.size(); ++i) {
    if (layers_[i].empty())
      return fmt::format("layer {} has an empty name", i);
    const auto first = std::find(layers_.begin(), layers_.end(), layers_[i]);
    const auto index = static_cast<std::size_t>(first - layers_.begin());
    // The search returns the first match, so a different index means this name already appeared
    // earlier.
    if (index != i) {
      return fmt::format("layer name \"{}\" is used twice (layers {} and {})", layers_[i], index,
                         i);
    }
  }
  for (const std::string_view required : kRequired) {
    if (!IndexOf(required)) {
      return fmt::format("layer table is missing the required layer \"{}\"", required);
    }
  }
  // Checked last, once the names are known to be unique and few enough for each index to have its
  // own bit.
  return CollisionProblem();
}

std::optional<std::string> LayerTable::CollisionProblem() const {
  // One bit per layer that already has an entry; `named` does the same for the names inside one
  // entry.
  std::uint32_t listed = 0;
  for (const auto& [layer, ignores] : collisions_) {
    const std::optional<int> index = IndexOf(layer);
    if (!index)
      return fmt::format("ignoredCollisions: unknown layer \"{}\"", layer);
    if ((listed >> *index) & 1u)
      return fmt::format("ignoredCollisions: layer \"{}\" is listed twice", layer);
    listed |= 1u << *index;
    std::uint32_t named = 0;
    for (const std::string& other : ignores) {
      const std::optional<int> otherIndex = IndexOf(other);
      if (!otherIndex) {
        return fmt::format("ignoredCollisions of \"{}\": unknown layer \"{}\"", layer, other);
      }
      if ((named >> *otherIndex) & 1u) {
        return fmt::format("ignoredCollisions of \"{}\": \"{}\" is named twice", layer, other);
      }
      named |= 1u << *otherIndex;
    }
  }
  return std::nullopt;
}

LayerTable::CollisionMasks LayerTable::AllMeet() {
  CollisionMasks masks;
  masks.fill(0xFFFFFFFFu);
  return masks;
}

LayerTable::CollisionMasks LayerTable::Symmetric() const {
  CollisionMasks masks = AllMeet();
  for (const auto& [layer, ignores] : collisions_) {
    const std::optional<int> index = IndexOf(layer);
    // The constructor builds the matrix without validating, so unknown names can get here.
    if (!index)
      continue;
    for (const std::string& other : ignores) {
      if (const std::optional<int> otherIndex = IndexOf(other)) {
        // Clears both directions, so naming the pair on one side is enough. If layer 5 ignores
        // layer 1, row 5 loses bit 1 and row 1 loses bit 5; a layer that ignores itself loses its
        // own bit.
        masks[static_cast<std::size_t>(*index)] &= ~(1u << *otherIndex);
        masks[static_cast<std::size_t>(*otherIndex)] &= ~(1u << *index);
      }
    }
  }
  return masks;
}

std::optional<int> LayerTable::IndexOf(std::string_view name) const {
  // Stopping at the layer count keeps the result valid as a shift amount and a row index, even for
  // an unvalidated table with too many names.
  const std::size_t count = std::min(layers_.size(), static_cast<std::size_t>(kLayerCount));
  for (std::size_t i = 0; i < count; ++i) {
    if (layers_[i] == name)
      return static_cast<int>(i);
  }
  return std::nullopt;
}

LayerMaskResult LayerTable::Mask(std::initializer_list<std::string_view> names) const {
  LayerMaskResult result;
  for (const std::string_view name : names) {
    const std::optional<int> index = IndexOf(name);
    if (!index) {
      return {0, fmt::format("unknown layer \"{}\" in a layer mask", name)};
    }
    result.mask |= 1u << *index;
  }
  return result;
}

std::string_view LayerTable::NameOf(int index) const {
  if (index < 0 || index >= kLayerCount || static_cast<std::size_t>(index) >= layers_.size()) {
    return {};
  }
  return layers_[static_cast<std::size_t>(index)];
}

}  // namespace engine::physics
