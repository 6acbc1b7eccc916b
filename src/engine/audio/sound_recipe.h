#pragma once
// Sound recipes: every sound of the game is synthesised at load from one of these
// records (content/audio/sounds/*.json), so the repository holds no recorded audio.
//
//   {"type": "SoundRecipe", "duration": 0.35, "volume": 0.9, "seed": 3,
//    "repeatCount": 1, "gap": 0,
//    "layers": [{"waveform": "square", "frequency": 987.8, "duty": 0.25,
//                "attack": 0.002, "decay": 0.2, "sustain": 0, "release": 0.05,
//                "arpeggio": [0, 5], "arpeggioStep": 0.07, "lowPass": 9000}]}
//
// One pass lasts `duration` seconds; layers are summed into it, each starting `start`
// seconds in. The pass plays `repeatCount` times with `gap` seconds of silence between.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/reflect.h"

namespace engine::audio {

enum class Waveform : std::uint8_t { Square, Sine, Triangle, Saw, Noise };
enum class SweepShape : std::uint8_t { Linear, Exponential };

// "square", "sine", "triangle", "saw", "noise" (exact, lower case); nullopt otherwise.
[[nodiscard]] std::optional<Waveform> ParseWaveform(std::string_view name);
// "linear" or "exponential"; nullopt otherwise.
[[nodiscard]] std::optional<SweepShape> ParseSweepShape(std::string_view name);

// One oscillator with its envelope. Times are in seconds, frequencies in Hz.
struct SoundLayer {
  std::string waveform = "square";
  // Noise holds each random value for one period, so its frequency sets how bright it is
  // (24000 is white noise).
  float frequency = 440.0f;
  // The sweep goes from `frequency` to `endFrequency` over `sweepTime` (0: the whole
  // note) and then holds. 0 means no sweep.
  float endFrequency = 0.0f;
  std::string sweep = "exponential";
  float sweepTime = 0.0f;
  // Fraction of the period a square wave spends high, strictly between 0 and 1.
  float duty = 0.5f;
  // Linear ADSR: up to 1 over `attack`, down to `sustain` (a level 0..1) over `decay`,
  // held until the note is released, then to 0 over `release`.
  float attack = 0.005f;
  float decay = 0.1f;
  float sustain = 0.5f;
  float release = 0.05f;
  // Offset into the pass, and how long the note is held before its release; a length of
  // 0 holds it until the release ends exactly with the pass.
  float start = 0.0f;
  float length = 0.0f;
  // Semitone offsets, one per `arpeggioStep` seconds, cycling. With `retrigger` every
  // step is a note of its own: the envelope and both sweeps restart, and each note is
  // released so that it ends with its step (which keeps loops free of clicks).
  std::vector<std::int32_t> arpeggio;
  float arpeggioStep = 0.1f;
  bool retrigger = false;
  // One-pole low-pass cutoff, swept to `endLowPass` like the frequency (0 on either:
  // no filter, or no sweep of it).
  float lowPass = 0.0f;
  float endLowPass = 0.0f;
  float volume = 0.5f;

  void reflect(Visitor& v) {
    v("waveform", waveform);
    v("frequency", frequency);
    v("endFrequency", endFrequency);
    v("sweep", sweep);
    v("sweepTime", sweepTime);
    v("duty", duty);
    v("attack", attack);
    v("decay", decay);
    v("sustain", sustain);
    v("release", release);
    v("start", start);
    v("length", length);
    v("arpeggio", arpeggio);
    v("arpeggioStep", arpeggioStep);
    v("retrigger", retrigger);
    v("lowPass", lowPass);
    v("endLowPass", endLowPass);
    v("volume", volume);
  }
};

struct SoundRecipe {
  // Limits that keep a typo from allocating minutes of audio.
  static constexpr float kMaxSeconds = 120.0f;
  static constexpr std::int32_t kMaxRepeatCount = 64;
  static constexpr float kMaxFrequency = 24000.0f;  // half the sample rate
  static constexpr std::int32_t kMaxSemitones = 48;

  std::vector<SoundLayer> layers;
  float duration = 0.5f;
  std::int32_t repeatCount = 1;  // passes in total: 1 plays once
  float gap = 0.0f;
  float volume = 1.0f;
  // Seeds the noise: the same recipe always gives the same samples, bit for bit.
  std::int32_t seed = 1;

  void reflect(Visitor& v) {
    v("layers", layers);
    v("duration", duration);
    v("repeatCount", repeatCount);
    v("gap", gap);
    v("volume", volume);
    v("seed", seed);
  }
  // Reading content: an invalid recipe is an error of the read, naming every problem.
  void OnAfterDeserialize() const;

  // Every problem of the recipe, joined by "; " and each naming its field
  // ("layers[1].waveform must be one of square, sine, triangle, saw, noise, got 'x'");
  // empty when the recipe can be synthesised. The content loader reports it with the
  // file's name.
  [[nodiscard]] std::string Validate() const;
  // Length of the whole sound in seconds (all passes and gaps).
  [[nodiscard]] double TotalSeconds() const;
};

}  // namespace engine::audio
