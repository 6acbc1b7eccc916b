#include "engine/physics/layers.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/physics/collision_world.h"

namespace engine::physics {

void LayerTable::OnAfterDeserialize() const {
  if (std::optional<std::string> problem = Validate())
    throw std::invalid_argument(*problem);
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
  return std::nullopt;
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
