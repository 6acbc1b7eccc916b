#pragma once
// UIInputBlockQuery: the user interface's answer to the runner's steering — a touch that
// starts on a button or an input blocker does not steer (UIUtils::IsInputBlocked). The
// application adds it to the engine as a system, next to the UI system:
//   UIInputBlockQuery blockQuery{engine};
//   engine.AddSystem(&blockQuery);

#include <glm/vec2.hpp>

#include "engine/engine.h"
#include "game/runner/input_block_query.h"

namespace game {

class UIInputBlockQuery final : public engine::EngineSystem, public IInputBlockQuery {
 public:
  explicit UIInputBlockQuery(engine::Engine& engine) : engine_(engine) {}
  [[nodiscard]] bool IsInputBlocked(const glm::vec2& screenPosition) override;

 private:
  engine::Engine& engine_;
};

}  // namespace game
