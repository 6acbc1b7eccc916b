#pragma once
// Clocks of the engine. Inside a physics step the delta reads the step duration and the
// clock the step's time. Time scale 0 freezes the game clock (and so physics steps,
// game-clock waits, normal-mode animators and particles); the unscaled clock goes on.
// In headless mode the unscaled clock advances by the same fixed delta as the game, so
// seeded runs repeat.

#include <cstdint>
#include <functional>

namespace engine {

// .NET-style UTC ticks: 100-ns intervals since 0001-01-01 00:00 UTC.
inline constexpr std::int64_t kTicksAtUnixEpoch = 621355968000000000LL;
inline constexpr std::int64_t kTicksPerSecond = 10000000LL;

class Time {
 public:
  [[nodiscard]] float time() const { return static_cast<float>(timeAsDouble()); }
  [[nodiscard]] double timeAsDouble() const { return inPhysicsStep_ ? fixedTime_ : time_; }
  [[nodiscard]] float deltaTime() const {
    return static_cast<float>(inPhysicsStep_ ? fixedDeltaTime_ : deltaTime_);
  }
  [[nodiscard]] float unscaledTime() const { return static_cast<float>(unscaledTime_); }
  [[nodiscard]] double unscaledTimeAsDouble() const { return unscaledTime_; }
  [[nodiscard]] float unscaledDeltaTime() const { return static_cast<float>(unscaledDelta_); }
  [[nodiscard]] float fixedDeltaTime() const { return static_cast<float>(fixedDeltaTime_); }
  [[nodiscard]] double fixedDeltaTimeAsDouble() const { return fixedDeltaTime_; }
  // Takes effect from the next physics step. Values ≤ 0 are refused (kept as they were).
  void SetFixedDeltaTime(double seconds) {
    if (seconds > 0)
      fixedDeltaTime_ = seconds;
  }
  [[nodiscard]] float timeScale() const { return static_cast<float>(timeScale_); }
  void SetTimeScale(double scale) { timeScale_ = scale < 0 ? 0 : scale; }
  [[nodiscard]] std::int64_t frameCount() const { return frameCount_; }
  [[nodiscard]] int targetFrameRate() const { return targetFrameRate_; }
  void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
  [[nodiscard]] bool inPhysicsStep() const { return inPhysicsStep_; }

  // The UTC wall clock in ticks; tests and seeded runs install their own clock.
  [[nodiscard]] std::int64_t UtcNowTicks() const;
  void SetUtcClock(std::function<std::int64_t()> clock) { utcClock_ = std::move(clock); }

 private:
  friend class Engine;
  double time_ = 0;
  double deltaTime_ = 0;
  double unscaledTime_ = 0;
  double unscaledDelta_ = 0;
  double fixedTime_ = 0;
  double fixedDeltaTime_ = 1.0 / 60.0;
  double timeScale_ = 1;
  double accumulator_ = 0;
  std::int64_t frameCount_ = 0;
  int targetFrameRate_ = 60;
  bool inPhysicsStep_ = false;
  std::function<std::int64_t()> utcClock_;
};

}  // namespace engine
