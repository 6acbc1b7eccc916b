#pragma once
// Button: raises onClick when a press and its release both land on it while it is
// interactable. Content binds calls to the click:
//   {"type": "Button", "onClick": [{"target": "#Counter", "component": "CounterText",
//                                   "call": "Add", "arg": 1}]}
// Every click also reaches UISystem::clicked (the shared click sound goes there).

#include "engine/core/event.h"
#include "engine/ui/selectable.h"

namespace engine::ui {

class Button final : public Selectable {
 public:
  Event<> onClick;

  // Clicks it from code (as a tap would), when it is interactable.
  void Click();
  void OnPointerClick(const PointerEvent& event) override;

  static void DescribeOperations(OperationsBuilder<Button>& b);
  void Reflect(Visitor& v) override;
};

}  // namespace engine::ui
