/*
 * Checks sound recipes before anything is synthesised from them and turns their waveform and sweep
 * names into enums. Validate tests the recipe's own fields, then runs CheckLayer on each layer,
 * and both add to one Problems list, so a single pass reports every fault it finds. An empty
 * result means valid; OnAfterDeserialize turns anything else into an exception. The synthesiser
 * relies on these checks for its divisions and powers.
 */
#include "engine/audio/sound_recipe.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <fmt/format.h>

namespace engine::audio {

namespace {

// Collects problems as "field must ..., got value" texts.
class Problems {
 public:
  void GreaterThanZero(std::string_view field, float value) {
    // Written as a negated comparison so that NaN, for which every comparison is false, is
    // reported too.
    if (!(value > 0.0f))
      Add(fmt::format("{} must be greater than 0, got {}", field, value));
  }
  void NotNegative(std::string_view field, float value) {
    if (!(value >= 0.0f))
      Add(fmt::format("{} must not be negative, got {}", field, value));
  }
  // Lets NaN through. Its callers pair it with GreaterThanZero or NotNegative, which already
  // report NaN, so the field is named only once for it.
  void AtMost(std::string_view field, float value, float most) {
    if (value > most)
      Add(fmt::format("{} must be at most {}, got {}", field, most, value));
  }
  void Add(std::string text) {
    if (!joined_.empty())
      joined_ += "; ";
    joined_ += std::move(text);
  }
  [[nodiscard]] const std::string& Result() const { return joined_; }

 private:
  std::string joined_;
};

void CheckLayer(const SoundLayer& layer, std::string_view path, float passSeconds,
                Problems& problems) {
  // Builds the full name of a field, such as "layers[1].duty" from the path "layers[1]".
  auto field = [&](std::string_view name) { return fmt::format("{}.{}", path, name); };
  if (!ParseWaveform(layer.waveform)) {
    problems.Add(fmt::format("{} must be one of square, sine, triangle, saw, noise, got '{}'",
                             field("waveform"), layer.waveform));
  }
  if (!ParseSweepShape(layer.sweep)) {
    problems.Add(fmt::format("{} must be one of linear, exponential, got '{}'", field("sweep"),
                             layer.sweep));
  }
  problems.GreaterThanZero(field("frequency"), layer.frequency);
  problems.AtMost(field("frequency"), layer.frequency, SoundRecipe::kMaxFrequency);
  problems.NotNegative(field("endFrequency"), layer.endFrequency);
  problems.AtMost(field("endFrequency"), layer.endFrequency, SoundRecipe::kMaxFrequency);
  problems.NotNegative(field("sweepTime"), layer.sweepTime);
  if (!(layer.duty > 0.0f && layer.duty < 1.0f)) {
    problems.Add(fmt::format("{} must be between 0 and 1 (both excluded), got {}", field("duty"),
                             layer.duty));
  }
  problems.NotNegative(field("attack"), layer.attack);
  problems.NotNegative(field("decay"), layer.decay);
  if (!(layer.sustain >= 0.0f && layer.sustain <= 1.0f)) {
    problems.Add(
        fmt::format("{} must be between 0 and 1, got {}", field("sustain"), layer.sustain));
  }
  problems.NotNegative(field("release"), layer.release);
  problems.NotNegative(field("start"), layer.start);
  // Compared only when the duration is positive; otherwise one bad duration would be reported
  // again by each layer.
  if (layer.start >= passSeconds && passSeconds > 0.0f) {
    problems.Add(fmt::format("{} must be before the end of the pass ({} s), got {}", field("start"),
                             passSeconds, layer.start));
  }
  problems.NotNegative(field("length"), layer.length);
  for (std::size_t i = 0; i < layer.arpeggio.size(); ++i) {
    const std::int32_t step = layer.arpeggio[i];
    if (step < -SoundRecipe::kMaxSemitones || step > SoundRecipe::kMaxSemitones) {
      problems.Add(fmt::format("{}[{}] must be within -{} and {} semitones, got {}",
                               field("arpeggio"), i, SoundRecipe::kMaxSemitones,
                               SoundRecipe::kMaxSemitones, step));
    }
  }
  // The step length matters only with an arpeggio: that is when synthesis divides by it, so a
  // layer without one may hold any value here.
  if (!layer.arpeggio.empty())
    problems.GreaterThanZero(field("arpeggioStep"), layer.arpeggioStep);
  // A retriggered note is held for arpeggioStep - release, which must stay above zero. A step of
  // 0.07 with a release of 0.05 holds each note for 0.02 s; a release of 0.07 would leave nothing
  // to hold.
  if (layer.retrigger) {
    if (layer.arpeggio.empty()) {
      problems.Add(
          fmt::format("{} needs an arpeggio (use [0] to repeat one note)", field("retrigger")));
    } else if (layer.release >= layer.arpeggioStep) {
      problems.Add(
          fmt::format("{} ({}) must be shorter than arpeggioStep ({}) when retrigger is on",
                      field("release"), layer.release, layer.arpeggioStep));
    }
  }
  problems.NotNegative(field("lowPass"), layer.lowPass);
  problems.AtMost(field("lowPass"), layer.lowPass, SoundRecipe::kMaxFrequency);
  problems.NotNegative(field("endLowPass"), layer.endLowPass);
  problems.AtMost(field("endLowPass"), layer.endLowPass, SoundRecipe::kMaxFrequency);
  problems.NotNegative(field("volume"), layer.volume);
}

}  // namespace

std::optional<Waveform> ParseWaveform(std::string_view name) {
  if (name == "square")
    return Waveform::Square;
  if (name == "sine")
    return Waveform::Sine;
  if (name == "triangle")
    return Waveform::Triangle;
  if (name == "saw")
    return Waveform::Saw;
  if (name == "noise")
    return Waveform::Noise;
  return std::nullopt;
}

std::optional<SweepShape> ParseSweepShape(std::string_view name) {
  if (name == "linear")
    return SweepShape::Linear;
  if (name == "exponential")
    return SweepShape::Exponential;
  return std::nullopt;
}

void SoundRecipe::OnAfterDeserialize() const {
  if (std::string problem = Validate(); !problem.empty())
    throw std::invalid_argument(problem);
}

double SoundRecipe::TotalSeconds() const {
  const double passes = std::max<std::int32_t>(repeatCount, 1);
  return passes * duration + (passes - 1) * gap;
}

std::string SoundRecipe::Validate() const {
  Problems problems;
  problems.GreaterThanZero("duration", duration);
  if (repeatCount < 1 || repeatCount > kMaxRepeatCount) {
    problems.Add(
        fmt::format("repeatCount must be between 1 and {}, got {}", kMaxRepeatCount, repeatCount));
  }
  problems.NotNegative("gap", gap);
  // Skipped when the duration or gap has already been reported. The negated test also catches an
  // infinite gap with a single pass, where 0 times infinity makes the total NaN.
  if (duration > 0.0f && gap >= 0.0f && !(TotalSeconds() <= kMaxSeconds)) {
    problems.Add(fmt::format("the sound would last {} s; at most {} s is allowed", TotalSeconds(),
                             kMaxSeconds));
  }
  problems.NotNegative("volume", volume);
  if (layers.empty())
    problems.Add("layers must list at least one layer");
  for (std::size_t i = 0; i < layers.size(); ++i) {
    CheckLayer(layers[i], fmt::format("layers[{}]", i), duration, problems);
  }
  return problems.Result();
}

}  // namespace engine::audio
