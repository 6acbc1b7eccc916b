/*
 * Renders a recipe into the samples of a clip. Synthesize validates the recipe, has AddLayer sum
 * each layer into one buffer of doubles holding a single pass, then scales, clamps and copies that
 * pass to every repeat. Within a layer each sample goes from the Oscillator through the optional
 * low-pass to the Envelope. Oscillator phase and filter state run on across arpeggio notes, while
 * the note's start, gate and sweep rate are refreshed when the step changes.
 */
#include "engine/audio/synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/core/random.h"

namespace engine::audio {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kRate = kSampleRate;
constexpr double kSecondsPerFrame = 1.0 / kRate;
// Oscillators stay below this so arpeggios on high notes never fold over.
constexpr double kMaxOscillatorFrequency = 0.45 * kRate;

double Fraction(double x) {
  return x - std::floor(x);
}

// The band-limiting correction for a step at phase 0 (square and saw edges), which keeps
// high notes from buzzing with aliases.
double PolyBlep(double phase, double dt) {
  // Just after the edge the correction climbs from -1 to 0, and just before it from 0 to 1, each
  // over one sample's worth of phase. A saw therefore passes through 0 at its jump instead of
  // leaping from 1 to -1. The two windows stay apart only while dt is below 0.5, which AddLayer's
  // frequency cap ensures.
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

// `progress` runs from 0 to 1. Halfway from 200 to 800 is 400 when exponential and 500 when
// linear. The exponential form needs both ends above 0, so AddLayer replaces an end of 0 with the
// start value.
double Sweep(SweepShape shape, double from, double to, double progress) {
  if (from == to)
    return from;
  if (shape == SweepShape::Exponential)
    return from * std::pow(to / from, progress);
  return from + (to - from) * progress;
}

// A linear ADSR; multiplies by reciprocals, computed once, because it runs per sample.
class Envelope {
 public:
  explicit Envelope(const SoundLayer& layer)
      : attack_(layer.attack),
        decay_(layer.decay),
        sustain_(layer.sustain),
        release_(layer.release),
        perAttack_(Reciprocal(layer.attack)),
        perDecay_(Reciprocal(layer.decay)),
        perRelease_(Reciprocal(layer.release)) {}

  // The level `t` seconds into a note held for `gate` seconds.
  [[nodiscard]] double At(double t, double gate) const {
    if (t < gate)
      return Held(t);
    const double since = t - gate;
    if (since >= release_)
      return 0.0;
    // The release fades from the level reached at the gate, not from `sustain`. With an attack of
    // 0.1 s and a gate of 0.05 s the fade starts at 0.5, so a short note does not jump.
    return Held(gate) * (1.0 - since * perRelease_);
  }

 private:
  // The 0 for an empty segment is never multiplied in: with a length of 0, the comparisons in At
  // and Held skip that segment.
  static double Reciprocal(float seconds) { return seconds > 0.0f ? 1.0 / seconds : 0.0; }

  // The level while the note is held, `t` seconds after it started.
  [[nodiscard]] double Held(double t) const {
    if (t < attack_)
      return t * perAttack_;
    if (t < attack_ + decay_)
      return 1.0 - (1.0 - sustain_) * (t - attack_) * perDecay_;
    return sustain_;
  }

  double attack_;
  double decay_;
  double sustain_;
  double release_;
  double perAttack_;
  double perDecay_;
  double perRelease_;
};

class Oscillator {
 public:
  Oscillator(Waveform wave, double duty, std::uint64_t seed)
      : wave_(wave), duty_(duty), noise_(seed) {
    // Drawn up front so that noise has a value for its first period instead of starting with
    // silence.
    held_ = NextNoise();
  }

  // The current sample; then the phase advances by one sample at `frequency`.
  double Next(double frequency) {
    const double dt = frequency * kSecondsPerFrame;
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
      if (wave_ == Waveform::Noise)
        held_ = NextNoise();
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
  // Validation has already made sure that both names parse, so the fallbacks are not reached from
  // Synthesize.
  const Waveform wave = ParseWaveform(layer.waveform).value_or(Waveform::Sine);
  const SweepShape shape = ParseSweepShape(layer.sweep).value_or(SweepShape::Linear);
  const Envelope envelope(layer);
  const double release = layer.release;
  // With no length given, the gate closes early enough for the release to end with the pass: a
  // pass of 0.35 s, a start of 0 and a release of 0.05 s give a gate of 0.3 s.
  const double gateEnd =
      layer.length > 0.0f ? layer.length : std::max(0.0, passSeconds - layer.start - release);
  const double step = layer.arpeggioStep;
  const bool arpeggio = !layer.arpeggio.empty();
  const bool retrigger = arpeggio && layer.retrigger;
  std::vector<double> ratios;
  ratios.reserve(layer.arpeggio.size());
  // Twelve semitones double the frequency; an offset of 5 gives a ratio of about 1.335.
  for (std::int32_t semitones : layer.arpeggio)
    ratios.push_back(std::exp2(semitones / 12.0));

  const double endFrequency = layer.endFrequency > 0.0f ? layer.endFrequency : layer.frequency;
  const bool filtered = layer.lowPass > 0.0f;
  const double endCutoff = layer.endLowPass > 0.0f ? layer.endLowPass : layer.lowPass;
  auto filterCoefficient = [](double cutoff) {
    // The share of the distance to the input that the filter covers per sample. At 48000 samples a
    // second a 9000 Hz cutoff gives about 0.69; a lower cutoff gives less and so smooths more.
    return 1.0 - std::exp(-2.0 * kPi * cutoff / kRate);
  };
  const double fixedCoefficient = filterCoefficient(layer.lowPass);

  const auto first = static_cast<std::size_t>(std::llround(layer.start * kRate));
  const auto count = static_cast<std::size_t>(std::llround((gateEnd + release) * kRate));
  // Whatever would sound past the end of the pass is cut off, so a layer never spills into the gap
  // or the next repeat.
  const std::size_t end = std::min(pass.size(), first + count);
  Oscillator oscillator(wave, layer.duty, seed);
  double filterState = 0.0;
  // What stays the same for a whole note, refreshed when the arpeggio steps.
  std::size_t note = std::numeric_limits<std::size_t>::max();
  double noteStart = 0.0;
  double noteGate = gateEnd;
  double perSweepSecond = 0.0;  // 1 / the sweep's span; 0 when the sweep is instant
  double ratio = 1.0;
  bool sounding = true;
  const double perStep = arpeggio ? 1.0 / step : 0.0;
  for (std::size_t n = first; n < end; ++n) {
    const double t = static_cast<double>(n - first) * kSecondsPerFrame;
    const std::size_t index = arpeggio ? static_cast<std::size_t>(t * perStep) : 0;
    if (index != note) {
      note = index;
      if (arpeggio)
        ratio = ratios[index % ratios.size()];
      if (retrigger) {
        noteStart = static_cast<double>(index) * step;
        // A note that would begin once the layer's gate has closed is silenced, and one that
        // begins shortly before has its gate shortened to fit. Without retrigger, steps change
        // only the pitch ratio and a single envelope spans them all.
        sounding = noteStart < gateEnd;
        noteGate = std::max(0.0, std::min(step - release, gateEnd - noteStart));
      }
      const double sweepSpan = layer.sweepTime > 0.0f ? layer.sweepTime : noteGate + release;
      perSweepSecond = sweepSpan > 0.0 ? 1.0 / sweepSpan : 0.0;
    }
    const double noteTime = t - noteStart;
    const double progress = perSweepSecond > 0.0 ? std::min(1.0, noteTime * perSweepSecond) : 1.0;
    const double frequency = Sweep(shape, layer.frequency, endFrequency, progress) * ratio;
    double value = oscillator.Next(std::min(frequency, kMaxOscillatorFrequency));
    if (filtered) {
      const double coefficient =
          endCutoff == layer.lowPass
              ? fixedCoefficient
              : filterCoefficient(Sweep(shape, layer.lowPass, endCutoff, progress));
      filterState += coefficient * (value - filterState);
      value = filterState;
    }
    // Applied after the filter, so the filter's memory cannot ring on past the release.
    const double level = sounding ? envelope.At(noteTime, noteGate) : 0.0;
    pass[n] += value * level * layer.volume;
  }
}

}  // namespace

std::shared_ptr<const AudioClip> Synthesize(const SoundRecipe& recipe, std::string name,
                                            std::string& error) {
  // A recipe built in code has not been through OnAfterDeserialize, and AddLayer depends on valid
  // values.
  if (std::string problem = recipe.Validate(); !problem.empty()) {
    error = std::move(problem);
    return nullptr;
  }
  error.clear();
  const auto passFrames = static_cast<std::size_t>(std::llround(recipe.duration * kRate));
  const auto gapFrames = static_cast<std::size_t>(std::llround(recipe.gap * kRate));
  std::vector<double> pass(passFrames, 0.0);
  // The recipe's seed fills the upper 32 bits and the layer index the lower ones, so two noise
  // layers of one recipe are seeded differently.
  const std::uint64_t seedBits = static_cast<std::uint64_t>(static_cast<std::uint32_t>(recipe.seed))
                                 << 32;
  for (std::size_t i = 0; i < recipe.layers.size(); ++i) {
    AddLayer(recipe.layers[i], recipe.duration, seedBits | i, pass);
  }

  const auto passes = static_cast<std::size_t>(recipe.repeatCount);
  // Validation guarantees at least one pass, so `passes - 1` cannot wrap. At 48000 Hz, 3 passes of
  // 0.5 s with gaps of 0.1 s need 72000 + 9600 = 81600 samples, and the passes begin at 0, 28800
  // and 57600. The gaps keep the initial zeros.
  std::vector<float> samples(passes * passFrames + (passes - 1) * gapFrames, 0.0f);
  for (std::size_t n = 0; n < passFrames; ++n) {
    // Clamping waits until the layers are summed and the volume applied, so a peak of 1.5 at
    // volume 0.5 comes out as 0.75, unclipped.
    const float value = static_cast<float>(std::clamp(pass[n] * recipe.volume, -1.0, 1.0));
    for (std::size_t p = 0; p < passes; ++p)
      samples[p * (passFrames + gapFrames) + n] = value;
  }
  return std::make_shared<const AudioClip>(std::move(name), std::move(samples));
}

}  // namespace engine::audio
