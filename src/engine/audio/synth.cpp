#include "engine/audio/synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/random.h"

namespace engine::audio {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kRate = kSampleRate;
// Oscillators stay below this so arpeggios on high notes never fold over.
constexpr double kMaxOscillatorFrequency = 0.45 * kRate;

double Fraction(double x) {
  return x - std::floor(x);
}

// The band-limiting correction for a step at phase 0 (square and saw edges), which keeps
// high notes from buzzing with aliases.
double PolyBlep(double phase, double dt) {
  if (phase < dt) {
    const double t = phase / dt;
    return t + t - t * t - 1.0;
  }
  if (phase > 1.0 - dt) {
    const double t = (phase - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

double Sweep(SweepShape shape, double from, double to, double progress) {
  if (from == to) return from;
  if (shape == SweepShape::Exponential) return from * std::pow(to / from, progress);
  return from + (to - from) * progress;
}

struct Envelope {
  double attack;
  double decay;
  double sustain;
  double release;

  // The level while the note is held, `t` seconds after it started.
  [[nodiscard]] double Held(double t) const {
    if (t < attack) return t / attack;
    if (t < attack + decay) return 1.0 - (1.0 - sustain) * (t - attack) / decay;
    return sustain;
  }
  // The level `t` seconds into a note held for `gate` seconds.
  [[nodiscard]] double At(double t, double gate) const {
    if (t < gate) return Held(t);
    const double since = t - gate;
    if (since >= release) return 0.0;
    return Held(gate) * (1.0 - since / release);
  }
};

class Oscillator {
 public:
  Oscillator(Waveform wave, double duty, std::uint64_t seed)
      : wave_(wave), duty_(duty), noise_(seed) {
    held_ = NextNoise();
  }

  // The current sample; then the phase advances by one sample at `frequency`.
  double Next(double frequency) {
    const double dt = frequency / kRate;
    double value = 0.0;
    switch (wave_) {
      case Waveform::Sine:
        value = std::sin(2.0 * kPi * phase_);
        break;
      case Waveform::Triangle:
        // Starts at 0 and rises, like the sine, so notes begin without a jump.
        value = 4.0 * std::abs(Fraction(phase_ + 0.75) - 0.5) - 1.0;
        break;
      case Waveform::Saw:
        value = 2.0 * phase_ - 1.0 - PolyBlep(phase_, dt);
        break;
      case Waveform::Square:
        // The last term removes the offset an uneven duty cycle would add.
        value = (phase_ < duty_ ? 1.0 : -1.0) + PolyBlep(phase_, dt) -
                PolyBlep(Fraction(phase_ + 1.0 - duty_), dt) - (2.0 * duty_ - 1.0);
        break;
      case Waveform::Noise:
        value = held_;
        break;
    }
    phase_ += dt;
    if (phase_ >= 1.0) {
      phase_ -= std::floor(phase_);
      if (wave_ == Waveform::Noise) held_ = NextNoise();
    }
    return value;
  }

 private:
  double NextNoise() { return 2.0 * noise_.NextUnit() - 1.0; }

  Waveform wave_;
  double duty_;
  RandomBits noise_;
  double phase_ = 0.0;
  double held_ = 0.0;
};

// Adds one layer into `pass` (one pass of `passSeconds`). The layer must be valid.
void AddLayer(const SoundLayer& layer, double passSeconds, std::uint64_t seed,
              std::vector<double>& pass) {
  const Waveform wave = ParseWaveform(layer.waveform).value_or(Waveform::Sine);
  const SweepShape shape = ParseSweepShape(layer.sweep).value_or(SweepShape::Linear);
  const Envelope envelope{layer.attack, layer.decay, layer.sustain, layer.release};
  const double release = layer.release;
  const double gateEnd =
      layer.length > 0.0f ? layer.length : std::max(0.0, passSeconds - layer.start - release);
  const double step = layer.arpeggioStep;
  const bool arpeggio = !layer.arpeggio.empty();
  const bool retrigger = arpeggio && layer.retrigger;
  std::vector<double> ratios;
  ratios.reserve(layer.arpeggio.size());
  for (std::int32_t semitones : layer.arpeggio) ratios.push_back(std::exp2(semitones / 12.0));

  const double endFrequency = layer.endFrequency > 0.0f ? layer.endFrequency : layer.frequency;
  const bool filtered = layer.lowPass > 0.0f;
  const double endCutoff = layer.endLowPass > 0.0f ? layer.endLowPass : layer.lowPass;
  auto filterCoefficient = [](double cutoff) { return 1.0 - std::exp(-2.0 * kPi * cutoff / kRate); };
  const double fixedCoefficient = filterCoefficient(layer.lowPass);

  const auto first = static_cast<std::size_t>(std::llround(layer.start * kRate));
  const auto count = static_cast<std::size_t>(std::ceil((gateEnd + release) * kRate));
  const std::size_t end = std::min(pass.size(), first + count);
  Oscillator oscillator(wave, layer.duty, seed);
  double filterState = 0.0;
  for (std::size_t n = first; n < end; ++n) {
    const double t = static_cast<double>(n - first) / kRate;
    const std::size_t index = arpeggio ? static_cast<std::size_t>(t / step) : 0;
    double noteTime = t;
    double noteGate = gateEnd;
    bool sounding = true;
    if (retrigger) {
      const double noteStart = static_cast<double>(index) * step;
      noteTime = t - noteStart;
      sounding = noteStart < gateEnd;
      noteGate = std::max(0.0, std::min(step - release, gateEnd - noteStart));
    }
    const double sweepSpan = layer.sweepTime > 0.0f ? layer.sweepTime : noteGate + release;
    const double progress = sweepSpan > 0.0 ? std::min(1.0, noteTime / sweepSpan) : 1.0;
    double frequency = Sweep(shape, layer.frequency, endFrequency, progress);
    if (arpeggio) frequency *= ratios[index % ratios.size()];
    double value = oscillator.Next(std::min(frequency, kMaxOscillatorFrequency));
    if (filtered) {
      const double coefficient =
          endCutoff == layer.lowPass
              ? fixedCoefficient
              : filterCoefficient(Sweep(shape, layer.lowPass, endCutoff, progress));
      filterState += coefficient * (value - filterState);
      value = filterState;
    }
    const double level = sounding ? envelope.At(noteTime, noteGate) : 0.0;
    pass[n] += value * level * layer.volume;
  }
}

}  // namespace

std::shared_ptr<const AudioClip> Synthesize(const SoundRecipe& recipe, std::string name,
                                            std::string& error) {
  if (std::optional<std::string> problem = recipe.Validate()) {
    error = *problem;
    return nullptr;
  }
  error.clear();
  const auto passFrames = static_cast<std::size_t>(std::llround(recipe.duration * kRate));
  const auto gapFrames = static_cast<std::size_t>(std::llround(recipe.gap * kRate));
  std::vector<double> pass(passFrames, 0.0);
  const std::uint64_t seedBits = static_cast<std::uint64_t>(static_cast<std::uint32_t>(recipe.seed))
                                 << 32;
  for (std::size_t i = 0; i < recipe.layers.size(); ++i) {
    AddLayer(recipe.layers[i], recipe.duration, seedBits | i, pass);
  }

  const auto passes = static_cast<std::size_t>(recipe.repeatCount);
  std::vector<float> samples(passes * passFrames + (passes - 1) * gapFrames, 0.0f);
  for (std::size_t n = 0; n < passFrames; ++n) {
    const float value = static_cast<float>(std::clamp(pass[n] * recipe.volume, -1.0, 1.0));
    for (std::size_t p = 0; p < passes; ++p) samples[p * (passFrames + gapFrames) + n] = value;
  }
  return std::make_shared<const AudioClip>(std::move(name), std::move(samples));
}

}  // namespace engine::audio
