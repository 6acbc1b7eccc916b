#pragma once
// VibrationManager: the one entry point for vibrations, in three strengths. A global switch
// (the player's setting) and a throttle: a vibration weaker than or equal to the last one,
// asked within MinDelay seconds of game time, is dropped. Every decision is logged at debug
// level while LogEnabled. The single instance lives in the scene; its output is the
// device's (SDL haptics: a game controller's rumble on the desktop, the phone's vibrator),
// and without one the decisions are only logged.

#include <cstdint>
#include <string_view>

#include "engine/engine.h"
#include "toolkit/unique_instance.h"
#include "toolkit/vibration_output.h"

namespace toolkit {

// A higher value is a stronger vibration.
enum class VibrationType : std::int32_t { SMALL = 0, MEDIUM = 1, BIG = 2 };

[[nodiscard]] std::string_view VibrationTypeName(VibrationType type);

class VibrationManager final : public UniqueInstance<VibrationManager> {
 public:
  bool Enabled = true;
  float MinDelay = 0.1f;              // seconds of game time
  std::int64_t AndroidSmallLen = 25;  // ms
  int AndroidSmallAmplitude = 64;
  std::int64_t AndroidMediumLen = 100;
  int AndroidMediumAmplitude = 128;
  std::int64_t AndroidBigLen = 300;
  int AndroidBigAmplitude = -1;  // the platform's default amplitude
  bool LogEnabled = true;

  // The registered manager's Vibrate; nothing without a manager.
  static void Vibrate(engine::Engine& engine, VibrationType type);
  void Vibrate(VibrationType type);
  // Not owned; null plays nothing (decisions are still logged).
  void SetOutput(VibrationOutput* output) { output_ = output; }

  [[nodiscard]] float lastVibrationFrameTime() const { return lastVibrationFrameTime_; }
  [[nodiscard]] VibrationType lastVibrationType() const { return lastVibrationType_; }

  void Reflect(engine::Visitor& v) override;

 private:
  VibrationOutput* output_ = nullptr;
  float lastVibrationFrameTime_ = -1;
  VibrationType lastVibrationType_ = VibrationType::SMALL;
};

}  // namespace toolkit
