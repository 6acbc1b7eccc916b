/*
 * Sends vibration requests to either the effect calls or the legacy calls of the bridge, depending
 * on the API level. Each value asked of the phone is read on first use and kept in an optional for
 * the manager's lifetime. The caches have no locking, so calls from several threads need outside
 * synchronization.
 */
#include "toolkit/android_vibration_manager.h"

namespace toolkit {

void AndroidVibrationManager::CreateOneShot(std::int64_t milliseconds) {
  if (UseEffects()) {
    // The default amplitude is read only on this branch, because VibrationEffect does not exist
    // below API level 26.
    bridge_.vibrateOneShot(milliseconds, GetDefaultAmplitude());
  } else {
    bridge_.vibrate(milliseconds);
  }
}

void AndroidVibrationManager::CreateOneShot(std::int64_t milliseconds, int amplitude) {
  if (UseEffects()) {
    bridge_.vibrateOneShot(milliseconds, amplitude);
  } else {
    bridge_.vibrate(milliseconds);
  }
}

void AndroidVibrationManager::CreateWaveform(const std::vector<std::int64_t>& timings, int repeat) {
  if (UseEffects()) {
    // A null amplitude list asks for the waveform form that takes timings only.
    bridge_.vibrateWaveform(timings, nullptr, repeat);
  } else {
    bridge_.vibrate(timings, repeat);
  }
}

void AndroidVibrationManager::CreateWaveform(const std::vector<std::int64_t>& timings,
                                             const std::vector<int>& amplitudes, int repeat) {
  if (UseEffects()) {
    bridge_.vibrateWaveform(timings, &amplitudes, repeat);
  } else {
    bridge_.vibrate(timings, repeat);
  }
}

bool AndroidVibrationManager::HasVibrator() {
  // Tests whether the answer is known, not what it is: a cached false is not asked again.
  if (!hasVibrator_)
    hasVibrator_ = bridge_.hasVibrator();
  return *hasVibrator_;
}

bool AndroidVibrationManager::HasAmplituideControl() {
  if (!hasAmplitudeControl_)
    hasAmplitudeControl_ = UseEffects() && bridge_.hasAmplitudeControl();
  return *hasAmplitudeControl_;
}

int AndroidVibrationManager::GetDefaultAmplitude() {
  if (!defaultAmplitude_)
    defaultAmplitude_ = bridge_.ReadDefaultAmplitude();
  return *defaultAmplitude_;
}

int AndroidVibrationManager::getSDKInt() {
  if (!sdkInt_)
    sdkInt_ = bridge_.ReadSdkInt().value_or(-1);
  return *sdkInt_;
}

}  // namespace toolkit
