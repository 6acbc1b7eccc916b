#pragma once
// DebugAmbianceList: what the debug panel needs of the ambiances, and nothing more: their
// names in order, and forcing one of them. The ambiance controller implements it and
// registers itself as the scene's list (Register); without one the panel's list is empty.

#include <cstddef>
#include <string>
#include <vector>

namespace engine {
class Component;
class Engine;
}  // namespace engine

namespace game {

class DebugAmbianceList {
 public:
  // The ambiance definitions' names, in their authored order.
  [[nodiscard]] virtual std::vector<std::string> AmbianceNames() const = 0;
  // Plays the ambiance at `index` of AmbianceNames() from now on, whatever the level.
  virtual void ForceAmbianceAt(std::size_t index) = 0;

  // The registered list, or null when the scene has none.
  [[nodiscard]] static DebugAmbianceList* Find(engine::Engine& engine);
  // Makes `list` (a component implementing this interface) the scene's list.
  static void Register(engine::Engine& engine, engine::Component& list);

 protected:
  DebugAmbianceList() = default;
  DebugAmbianceList(const DebugAmbianceList&) = default;
  ~DebugAmbianceList() = default;
};

}  // namespace game
