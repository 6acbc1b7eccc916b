#pragma once
// ButtonTapper: taps on-screen buttons for the bot the way a finger does: a press on the
// button's centre, the release there the next frame, then a frame with the finger up.
// Only a button a player could tap is tapped: shown, interactable, and the topmost thing
// under its centre (not covered by a popup or an ad).

#include <string_view>

#include <glm/vec2.hpp>

#include "engine/scene/ref.h"

namespace engine {
class Engine;
class InputState;
namespace ui {
class Button;
}
}  // namespace engine

namespace game::bot {

class ButtonTapper {
 public:
  // The first button a player could tap now whose click calls operation `call` of a
  // `component` (type name) — the way the bot finds "the play button" whatever the
  // screen's layout. Null when none can be tapped.
  [[nodiscard]] static engine::ui::Button* FindCalling(engine::Engine& engine,
                                                       std::string_view component,
                                                       std::string_view call);
  // Whether `button` can be tapped now (after this frame's layout).
  [[nodiscard]] static bool Tappable(engine::Engine& engine, const engine::ui::Button& button);

  // Starts a tap on `button`; false (and nothing starts) when it is not tappable or a tap
  // is under way.
  bool Start(engine::Engine& engine, engine::ui::Button& button);
  // This frame's touch while a tap is under way. True while it goes on; false once it
  // has ended (the frame after the release).
  bool Step(engine::InputState& input);
  [[nodiscard]] bool busy() const { return stage_ != Stage::Idle; }

 private:
  enum class Stage { Idle, Press, Release, Up };
  Stage stage_ = Stage::Idle;
  glm::vec2 point_{0.0f};
};

}  // namespace game::bot
