#pragma once
// FillLoop: sweeps the fillAmount of the Image on its object between `from` and `to`
// over `period` seconds (there and back when pingPong), on the unscaled clock. A
// stand-in driver for gauges until an animation clip drives them.
//   {"type": "FillLoop", "from": 0.1, "to": 1, "period": 2.5, "pingPong": true}

#include "engine/scene/component.h"

namespace engine::ui {

class FillLoop final : public Component {
 public:
  float from = 0.0f;
  float to = 1.0f;
  float period = 2.0f;
  bool pingPong = true;

  // The fill at `seconds` into the loop.
  [[nodiscard]] float FillAt(float seconds) const;
  void Reflect(Visitor& v) override;

 protected:
  void OnUpdate() override;

 private:
  float clock_ = 0.0f;
};

}  // namespace engine::ui
