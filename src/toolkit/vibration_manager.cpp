/*
 * Turns a vibration request into at most one output pulse. The static Vibrate looks up the
 * instance and forwards to it; the member one checks the switch, then the throttle, then records
 * time and strength before picking length and amplitude. The next request is judged against those
 * two records.
 */
#include "toolkit/vibration_manager.h"

#include <fmt/format.h>

#include "engine/content/reflect.h"

namespace toolkit {

std::string_view VibrationTypeName(VibrationType type) {
  switch (type) {
    case VibrationType::SMALL:
      return "SMALL";
    case VibrationType::MEDIUM:
      return "MEDIUM";
    case VibrationType::BIG:
      return "BIG";
  }
  // Catches a value outside the three enumerators, such as one cast from an integer.
  return "UNKNOWN";
}

void VibrationManager::Vibrate(engine::Engine& engine, VibrationType type) {
  if (VibrationManager* manager = Instance(engine))
    manager->Vibrate(type);
}

void VibrationManager::Vibrate(VibrationType type) {
  engine::Log& log = engine().log();
  if (!Enabled) {
    if (LogEnabled)
      log.Debug("Vibration disabled", this);
    return;
  }
  const float now = engine().time().time();
  const float elapsed = now - lastVibrationFrameTime_;
  // Both conditions are needed to drop a request. With MinDelay 0.1 and a MEDIUM at 10.00, a SMALL
  // or MEDIUM at 10.05 is dropped while a BIG plays.
  if (elapsed < MinDelay && lastVibrationType_ >= type) {
    if (LogEnabled) {
      log.Debug(
          fmt::format("Vibration ignored (lower or equal type {0} / {1} and delay not done {2}) ",
                      VibrationTypeName(type), VibrationTypeName(lastVibrationType_), elapsed),
          this);
    }
    return;
  }
  // Reached only by accepted requests, so dropped ones do not lengthen the window. It is recorded
  // even with no output set.
  lastVibrationFrameTime_ = now;
  lastVibrationType_ = type;
  std::int64_t duration = 0;
  int amplitude = -1;
  switch (type) {
    case VibrationType::BIG:
      duration = AndroidBigLen;
      amplitude = AndroidBigAmplitude;
      break;
    case VibrationType::MEDIUM:
      duration = AndroidMediumLen;
      amplitude = AndroidMediumAmplitude;
      break;
    case VibrationType::SMALL:
      duration = AndroidSmallLen;
      amplitude = AndroidSmallAmplitude;
      break;
  }
  if (output_ != nullptr)
    output_->CreateOneShot(duration, amplitude);
  if (LogEnabled)
    log.Debug(fmt::format("Vibrate {0}", VibrationTypeName(type)), this);
}

void VibrationManager::Reflect(engine::Visitor& v) {
  v("Enabled", Enabled);
  v("MinDelay", MinDelay);
  v("AndroidSmallLen", AndroidSmallLen);
  v("AndroidSmallAmplitude", AndroidSmallAmplitude);
  v("AndroidMediumLen", AndroidMediumLen);
  v("AndroidMediumAmplitude", AndroidMediumAmplitude);
  v("AndroidBigLen", AndroidBigLen);
  v("AndroidBigAmplitude", AndroidBigAmplitude);
  v("LogEnabled", LogEnabled);
}

}  // namespace toolkit
