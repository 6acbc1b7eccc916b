/*
 * Sends vibration requests through the manager and the Android layer to a bridge that writes each
 * platform call down as text, so the tests can compare plain strings. The manager turns a strength
 * into a duration and amplitude and drops a weaker or equal request that follows too soon on the
 * game clock, which is why tests run frames between requests. The Android layer picks legacy or
 * effect calls by the API level, which it reads once and keeps.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "toolkit/android_vibration_manager.h"
#include "toolkit/vibration_manager.h"

namespace {

using toolkit::VibrationManager;
using toolkit::VibrationType;

// Records the platform calls as text.
class RecordingBridge final : public toolkit::AndroidVibratorBridge {
 public:
  // The default of 30 leads to the effect calls, 25 to the legacy ones, and nullopt stands for a
  // level that cannot be read.
  std::optional<int> sdk = 30;
  std::vector<std::string> calls;
  int sdkReads = 0;
  std::optional<int> ReadSdkInt() override {
    ++sdkReads;
    return sdk;
  }
  // An unusual number, so that it is easy to recognise in a recorded call such as "oneshot 40 77".
  int ReadDefaultAmplitude() override { return 77; }
  bool hasVibrator() override { return true; }
  bool hasAmplitudeControl() override { return true; }
  void vibrate(std::int64_t ms) override { calls.push_back("legacy " + std::to_string(ms)); }
  void vibrate(const std::vector<std::int64_t>& t, int repeat) override {
    calls.push_back("legacy-wave " + std::to_string(t.size()) + " " + std::to_string(repeat));
  }
  void vibrateOneShot(std::int64_t ms, int amplitude) override {
    calls.push_back("oneshot " + std::to_string(ms) + " " + std::to_string(amplitude));
  }
  void vibrateWaveform(const std::vector<std::int64_t>& t, const std::vector<int>* a,
                       int repeat) override {
    // Two timings with amplitudes and repeat 0 read "wave 2 amp 0", while a null amplitude pointer
    // leaves out the word and gives "wave 2 0".
    calls.push_back("wave " + std::to_string(t.size()) + (a != nullptr ? " amp " : " ") +
                    std::to_string(repeat));
  }
  void cancel() override { calls.push_back("cancel"); }
};

// The order of the members matters: `android` is built on `bridge`, and both come before `engine`,
// so they outlive the manager that was given the output pointer.
struct VibrationFixture {
  VibrationFixture() : android(bridge) {
    engine.log().SetStderrEnabled(false);
    engine.log().AddSink(&capture);
    manager = engine.CreateObject("vibration")->AddComponent<VibrationManager>();
    manager->SetOutput(&android);
  }
  ~VibrationFixture() { engine.log().RemoveSink(&capture); }
  // Advances the game clock to `seconds` (frames of 1/60 s).
  void At(double seconds) {
    // The clock is a sum of many 1/60 s steps and can end a hair below the target. The small
    // margin stops that rounding from costing an extra frame. A time already passed runs no frame.
    while (engine.time().timeAsDouble() + 1e-9 < seconds)
      engine.RunFrame();
  }
  RecordingBridge bridge;
  toolkit::AndroidVibrationManager android;
  engine::CaptureSink capture;
  engine::Engine engine;
  VibrationManager* manager = nullptr;
};

TEST(VibrationManager, WeakerOrEqualRequestsWithinTheWindowAreDropped) {
  struct Case {
    VibrationType first;
    VibrationType second;
    double gap;
    bool secondPlays;
  };
  // A gap of 0.05 s falls inside the window and 0.15 s outside it. Within the window only a
  // stronger request plays, as SMALL then BIG shows, while an equal or weaker one is dropped with
  // a debug message.
  const Case cases[] = {{VibrationType::SMALL, VibrationType::SMALL, 0.05, false},
                        {VibrationType::SMALL, VibrationType::SMALL, 0.15, true},
                        {VibrationType::SMALL, VibrationType::BIG, 0.05, true},
                        {VibrationType::BIG, VibrationType::MEDIUM, 0.05, false}};
  for (const Case& c : cases) {
    // Each case gets its own fixture, since the last request of one case would otherwise count
    // against the next.
    VibrationFixture f;
    f.At(1.0);
    VibrationManager::Vibrate(f.engine, c.first);
    f.At(1.0 + c.gap);
    VibrationManager::Vibrate(f.engine, c.second);
    EXPECT_EQ(f.bridge.calls.size(), c.secondPlays ? 2u : 1u);
    EXPECT_EQ(
        f.capture.CountContaining(engine::LogLevel::Debug, "Vibration ignored (lower or equal"),
        c.secondPlays ? 0 : 1);
  }
}

TEST(VibrationManager, StrengthsMapToTheirDurationsAndTheSwitchStopsEverything) {
  VibrationFixture f;
  f.manager->Vibrate(VibrationType::SMALL);
  f.At(0.5);
  f.manager->Vibrate(VibrationType::MEDIUM);
  f.At(1.0);
  f.manager->Vibrate(VibrationType::BIG);
  // The -1 for BIG reaches the bridge unchanged and is not replaced by the bridge's default of 77.
  EXPECT_EQ(f.bridge.calls,
            (std::vector<std::string>{"oneshot 25 64", "oneshot 100 128", "oneshot 300 -1"}));
  EXPECT_EQ(f.capture.Count(engine::LogLevel::Debug, "Vibrate BIG"), 1);
  f.manager->Enabled = false;
  // A full second after the last BIG, the window can no longer be what keeps the next request
  // silent.
  f.At(2.0);
  f.manager->Vibrate(VibrationType::BIG);
  f.manager->Vibrate(VibrationType::SMALL);
  EXPECT_EQ(f.bridge.calls.size(), 3u);
  // Both requests report the switch, even the SMALL right after a BIG, so neither is logged as a
  // weaker repeat.
  EXPECT_EQ(f.capture.Count(engine::LogLevel::Debug, "Vibration disabled"), 2);
}

TEST(AndroidVibrationManager, OldApiLevelsUseTheLegacyCallsAndTheLevelIsReadOnce) {
  RecordingBridge bridge;
  bridge.sdk = 25;
  toolkit::AndroidVibrationManager android(bridge);
  // The legacy call has no amplitude, so the 200 is lost and both one-shots are recorded as
  // "legacy 40". The waveform loses its amplitudes in the same way.
  android.CreateOneShot(40, 200);
  android.CreateOneShot(40);
  android.CreateWaveform({10, 20}, {100, 200}, -1);
  // False although the bridge answers true, because the API level rules amplitude control out.
  EXPECT_FALSE(android.HasAmplituideControl());
  EXPECT_EQ(bridge.calls, (std::vector<std::string>{"legacy 40", "legacy 40", "legacy-wave 2 -1"}));
  EXPECT_EQ(bridge.sdkReads, 1);

  RecordingBridge unreadable;
  unreadable.sdk = std::nullopt;
  toolkit::AndroidVibrationManager fallback(unreadable);
  // An unreadable level becomes -1, which is treated as an old one, so the one-shot below takes
  // the legacy call.
  EXPECT_EQ(fallback.getSDKInt(), -1);
  fallback.CreateOneShot(10, 5);
  EXPECT_EQ(unreadable.calls, (std::vector<std::string>{"legacy 10"}));

  RecordingBridge modern;
  toolkit::AndroidVibrationManager effects(modern);
  // Without an amplitude the bridge's default, 77, is filled in. A waveform without amplitudes
  // gets no such default and passes a null pointer.
  effects.CreateOneShot(40);
  effects.CreateWaveform({10, 20}, 0);
  EXPECT_EQ(modern.calls, (std::vector<std::string>{"oneshot 40 77", "wave 2 0"}));
}

}  // namespace
