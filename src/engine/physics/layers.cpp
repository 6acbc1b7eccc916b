#include "engine/physics/layers.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/physics/collision_world.h"

namespace engine::physics {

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
  return CollisionProblem();
}

std::optional<std::string> LayerTable::CollisionProblem() const {
  std::uint32_t listed = 0;
  for (const auto& [layer, meets] : collisions_) {
    const std::optional<int> index = IndexOf(layer);
    if (!index)
      return fmt::format("collisions: unknown layer \"{}\"", layer);
    if ((listed >> *index) & 1u)
      return fmt::format("collisions: layer \"{}\" is listed twice", layer);
    listed |= 1u << *index;
    std::uint32_t named = 0;
    for (const std::string& other : meets) {
      const std::optional<int> otherIndex = IndexOf(other);
      if (!otherIndex) {
        return fmt::format("collisions of \"{}\": unknown layer \"{}\"", layer, other);
      }
      if ((named >> *otherIndex) & 1u)
        return fmt::format("collisions of \"{}\": \"{}\" is named twice", layer, other);
      named |= 1u << *otherIndex;
    }
  }
  const CollisionMasks masks = AuthoredMasks();
  for (int a = 0; a < kLayerCount; ++a) {
    for (int b = a + 1; b < kLayerCount; ++b) {
      const bool aMeetsB = ((masks[a] >> b) & 1u) != 0;
      const bool bMeetsA = ((masks[b] >> a) & 1u) != 0;
      if (aMeetsB == bMeetsA || ((listed >> a) & 1u) == 0 || ((listed >> b) & 1u) == 0)
        continue;
      const std::string_view says = aMeetsB ? NameOf(a) : NameOf(b);
      const std::string_view other = aMeetsB ? NameOf(b) : NameOf(a);
      return fmt::format(
          "collisions: \"{}\" names \"{}\" but \"{}\" does not name \"{}\"; a pair is "
          "listed on both sides or on neither",
          says, other, other, says);
    }
  }
  return std::nullopt;
}

LayerTable::CollisionMasks LayerTable::AuthoredMasks() const {
  CollisionMasks masks = AllMeet();
  for (const auto& [layer, meets] : collisions_) {
    const std::optional<int> index = IndexOf(layer);
    if (!index)
      continue;
    std::uint32_t mask = 0;
    for (const std::string& other : meets) {
      if (const std::optional<int> otherIndex = IndexOf(other))
        mask |= 1u << *otherIndex;
    }
    masks[static_cast<std::size_t>(*index)] = mask;
  }
  return masks;
}

LayerTable::CollisionMasks LayerTable::AllMeet() {
  CollisionMasks masks;
  masks.fill(0xFFFFFFFFu);
  return masks;
}

LayerTable::CollisionMasks LayerTable::Symmetric() const {
  CollisionMasks masks = AuthoredMasks();
  // A pair is met only when both sides allow it.
  for (int a = 0; a < kLayerCount; ++a) {
    for (int b = 0; b < kLayerCount; ++b) {
      if (((masks[b] >> a) & 1u) == 0)
        masks[a] &= ~(1u << b);
    }
  }
  return masks;
}

std::optional<int> LayerTable::IndexOf(std::string_view name) const {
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
