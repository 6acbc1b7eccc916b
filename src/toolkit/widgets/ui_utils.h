#pragma once
// Helpers of the screens over the touch input.

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {
class Engine;
class Transform;
namespace ui {
class RectTransform;
}
}  // namespace engine

namespace toolkit {

struct UIUtils {
  // Whether a touch at `inputPos` (screen pixels, origin bottom-left) falls on a button
  // or an input blocker: every UI graphic under the point is looked at, topmost first.
  // False without a UI system. The runner's steering ignores touches that start there.
  [[nodiscard]] static bool IsInputBlocked(engine::Engine& engine, const glm::vec2& inputPos);
  // Moves `uiObjectToAlign` (through its anchored position) so that its pivot lies over
  // the main camera's view of `targetWorldPosition`. A point behind the camera, no main
  // camera or an element without a parent rectangle leaves it where it was.
  static void AlignToWorldPosition(const glm::vec3& targetWorldPosition,
                                   engine::ui::RectTransform& uiObjectToAlign);
  // The same over `worldObject`'s position.
  static void AlignToWorldObject(const engine::Transform& worldObject,
                                 engine::ui::RectTransform& uiObjectToAlign);
};

}  // namespace toolkit
