#pragma once
// AndroidVibrationManager: vibrations through the phone's vibrator service. Below API
// level 26 the legacy calls are used (amplitudes dropped); from 26 on, vibration effects.
// The platform calls go through a bridge (JNI on Android, a recorder in tests). The API
// level, the default amplitude and the two capabilities are asked once and cached.

#include <cstdint>
#include <optional>
#include <vector>

#include "toolkit/vibration_output.h"

namespace toolkit {

// The Android calls, by their platform names.
class AndroidVibratorBridge {
 public:
  virtual ~AndroidVibratorBridge() = default;
  // "android.os.Build$VERSION" field "SDK_INT"; nullopt when it cannot be read.
  virtual std::optional<int> ReadSdkInt() = 0;
  // "android.os.VibrationEffect" field "DEFAULT_AMPLITUDE".
  virtual int ReadDefaultAmplitude() = 0;
  virtual bool hasVibrator() = 0;
  virtual bool hasAmplitudeControl() = 0;
  // Legacy vibrate(long) and vibrate(long[], int).
  virtual void vibrate(std::int64_t milliseconds) = 0;
  virtual void vibrate(const std::vector<std::int64_t>& timings, int repeat) = 0;
  // vibrate(VibrationEffect.createOneShot(ms, amplitude)).
  virtual void vibrateOneShot(std::int64_t milliseconds, int amplitude) = 0;
  // vibrate(VibrationEffect.createWaveform(timings[, amplitudes], repeat)).
  virtual void vibrateWaveform(const std::vector<std::int64_t>& timings,
                               const std::vector<int>* amplitudes, int repeat) = 0;
  virtual void cancel() = 0;
};

class AndroidVibrationManager final : public VibrationOutput {
 public:
  static constexpr int kEffectsApiLevel = 26;

  // `bridge` must outlive the manager.
  explicit AndroidVibrationManager(AndroidVibratorBridge& bridge) : bridge_(bridge) {}

  void CreateOneShot(std::int64_t milliseconds);
  void CreateOneShot(std::int64_t milliseconds, int amplitude) override;
  void CreateWaveform(const std::vector<std::int64_t>& timings, int repeat);
  void CreateWaveform(const std::vector<std::int64_t>& timings, const std::vector<int>& amplitudes,
                      int repeat);
  bool HasVibrator();
  bool HasAmplituideControl();
  void Cancel() { bridge_.cancel(); }
  [[nodiscard]] static bool IsSupport() { return true; }
  int GetDefaultAmplitude();
  // The API level, -1 when it cannot be read (every level test then takes the legacy way).
  int getSDKInt();

 private:
  bool UseEffects() { return getSDKInt() >= kEffectsApiLevel; }

  AndroidVibratorBridge& bridge_;
  std::optional<int> defaultAmplitude_;
  std::optional<bool> hasVibrator_;
  std::optional<bool> hasAmplitudeControl_;
  std::optional<int> sdkInt_;
};

// The iOS taptic operations: they do nothing in this build.
struct IosTapticManager {
  enum class NotificationFeedback { Success = 0, Warning = 1, Error = 2 };
  enum class ImpactFeedback { Light = 0, Medium = 1, Heavy = 2 };
  static void Notification(NotificationFeedback /*feedback*/) {}
  static void Impact(ImpactFeedback /*feedback*/) {}
  static void Selection() {}
  [[nodiscard]] static bool IsSupport() { return false; }
};

}  // namespace toolkit
