#pragma once
// FpsCounter: the frame rate, measured over windows of `refreshRate` seconds of real time
// and written to `targetText` (the number as frames / seconds). Hidden at start unless
// `startVisible`; ToggleVisibility shows or hides it (the debug panel's button). Content:
//   {"type": "FpsCounter", "refreshRate": 0.5, "targetText": "#Text", "startVisible": false}

#include <string>

#include "engine/content/operations.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "toolkit/widgets/text_wrapper.h"

namespace toolkit {

class FpsCounter final : public engine::Component {
 public:
  float refreshRate = 0.5f;             // seconds of real time
  engine::Ref<TextWrapper> targetText;  // optional
  bool startVisible = false;

  // The last value written, "" before the first window ends.
  [[nodiscard]] const std::string& lastFpsValueStr() const { return lastFpsValueStr_; }
  void ToggleVisibility();

  static void DescribeOperations(engine::OperationsBuilder<FpsCounter>& ops);
  void Reflect(engine::Visitor& v) override;

 protected:
  void OnFirstActive() override;
  void OnUpdate() override;

 private:
  int frameCount_ = 0;
  float accum_ = 0;
  std::string lastFpsValueStr_;
};

}  // namespace toolkit
