/*
 * Checks sound synthesis by measuring the finished samples instead of comparing them with stored
 * audio. Small builders make a plain layer, wrap it in a recipe and synthesize it; each test
 * changes a few settings and then reads pitch from zero crossings and level from peaks within a
 * time window. The expected numbers follow from the recipe's times and frequencies at 48000
 * samples per second. The validation tests at the end feed in broken recipes and compare the exact
 * error text.
 */
#include "engine/audio/synth.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/content/json_reader.h"

namespace engine::audio {
namespace {

// With no attack, decay or release and a sustain of 1, the envelope stays flat at full level, so
// the samples show the bare waveform and a test sees only the settings it changes afterwards.
SoundLayer Tone(const char* waveform, float frequency) {
  SoundLayer layer;
  layer.waveform = waveform;
  layer.frequency = frequency;
  layer.attack = 0.0f;
  layer.decay = 0.0f;
  layer.sustain = 1.0f;
  layer.release = 0.0f;
  layer.volume = 1.0f;
  return layer;
}

SoundRecipe RecipeOf(std::vector<SoundLayer> layers, float duration = 0.5f) {
  SoundRecipe recipe;
  recipe.layers = std::move(layers);
  recipe.duration = duration;
  return recipe;
}

std::shared_ptr<const AudioClip> Make(const SoundRecipe& recipe) {
  std::string error;
  auto clip = Synthesize(recipe, "test", error);
  // EXPECT rather than ASSERT, because ASSERT can only be used in functions that return void. The
  // synthesizer's own error text becomes the failure message.
  EXPECT_NE(clip, nullptr) << error;
  return clip;
}

// Rising zero crossings in [from, to) seconds: about the frequency times the span.
int Crossings(const AudioClip& clip, double from, double to) {
  const auto& s = clip.samples();
  int count = 0;
  const auto first = static_cast<std::size_t>(from * kSampleRate);
  const auto last = std::min(s.size(), static_cast<std::size_t>(to * kSampleRate));
  // Starting one past the first sample keeps s[i - 1] inside the window. A wave that begins at
  // zero therefore has no crossing counted at its very start, one reason the callers allow a small
  // tolerance.
  for (std::size_t i = first + 1; i < last; ++i)
    count += (s[i - 1] < 0.0f && s[i] >= 0.0f);
  return count;
}

// The largest absolute sample in [from, to) seconds. The end is cut to the clip's length, and a
// window that holds no samples gives 0. To find the true peak of a tone, the window must span at
// least half a period.
float PeakIn(const AudioClip& clip, double from, double to) {
  const auto& s = clip.samples();
  float peak = 0.0f;
  const auto last = std::min(s.size(), static_cast<std::size_t>(to * kSampleRate));
  for (auto i = static_cast<std::size_t>(from * kSampleRate); i < last; ++i) {
    peak = std::max(peak, std::abs(s[i]));
  }
  return peak;
}

TEST(Synth, SameRecipeGivesTheSameSamplesBitForBit) {
  // Noise with a moving filter and a swept, arpeggiated square bring in much of the state that
  // could leak from one run to the next.
  SoundLayer noise = Tone("noise", 9000);
  noise.lowPass = 3000;
  noise.endLowPass = 600;
  SoundLayer square = Tone("square", 300);
  square.endFrequency = 900;
  square.duty = 0.3f;
  square.arpeggio = {0, 7, 12};
  const SoundRecipe recipe = RecipeOf({noise, square});
  const auto first = Make(recipe);
  const auto second = Make(recipe);
  ASSERT_EQ(first->samples().size(), second->samples().size());
  // Comparing bytes is stricter than ==, which would treat 0.0 and -0.0 as equal.
  EXPECT_TRUE(std::equal(first->samples().begin(), first->samples().end(),
                         second->samples().begin(),
                         [](float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }));
}

TEST(Synth, NoiseFollowsTheSeed) {
  SoundRecipe recipe = RecipeOf({Tone("noise", 24000)}, 0.05f);
  recipe.seed = 1;
  const auto one = Make(recipe);
  recipe.seed = 2;
  const auto two = Make(recipe);
  std::size_t differing = 0;
  for (std::size_t i = 0; i < one->frames(); ++i) {
    differing += one->samples()[i] != two->samples()[i];
  }
  // The clip has 2400 frames, so more than 2160 must differ. A few equal samples by chance are
  // allowed.
  EXPECT_GT(differing, one->frames() * 9 / 10);
  EXPECT_GT(PeakIn(*one, 0, 0.05), 0.9f) << "white noise spans the whole range";
}

TEST(Synth, EveryWaveformSoundsAtItsFrequency) {
  for (const char* waveform : {"square", "sine", "triangle", "saw"}) {
    const auto clip = Make(RecipeOf({Tone(waveform, 440)}, 1.0f));
    EXPECT_NEAR(Crossings(*clip, 0.0, 1.0), 440, 2) << waveform;
    EXPECT_GT(PeakIn(*clip, 0.0, 1.0), 0.7f) << waveform;
    EXPECT_LE(PeakIn(*clip, 0.0, 1.0), 1.0f) << waveform;
  }
}

TEST(Synth, LengthCoversEveryPassAndGap) {
  SoundRecipe recipe = RecipeOf({Tone("sine", 500)}, 0.1f);
  recipe.repeatCount = 3;
  recipe.gap = 0.05f;
  const auto clip = Make(recipe);
  // Gaps lie between passes only, so three passes have two: 14400 + 4800 = 19200 frames, or 0.4 s.
  ASSERT_EQ(clip->frames(), 3u * 4800u + 2u * 2400u);
  EXPECT_NEAR(clip->length(), recipe.TotalSeconds(), 1e-6);
  EXPECT_EQ(PeakIn(*clip, 0.1, 0.15), 0.0f) << "the gap is silent";
  // A pass and its gap take 4800 + 2400 = 7200 frames, so the later passes begin at 7200 and
  // 14400. Exact equality means that each pass restarts its waveform from the beginning.
  for (std::size_t i = 0; i < 4800; ++i) {
    ASSERT_EQ(clip->samples()[i], clip->samples()[i + 7200]) << i;
    ASSERT_EQ(clip->samples()[i], clip->samples()[i + 14400]) << i;
  }
}

TEST(Synth, EnvelopePeaksAtTheEndOfTheAttackAndHoldsTheSustain) {
  SoundLayer layer = Tone("sine", 1000);
  // The level climbs to 1 at 0.1 s, falls to 0.5 by 0.3 s and holds there until the length of 0.5
  // s. The release comes after the length, not inside it, and ends at 0.6 s.
  layer.attack = 0.1f;
  layer.decay = 0.2f;
  layer.sustain = 0.5f;
  layer.release = 0.1f;
  layer.length = 0.5f;
  const auto clip = Make(RecipeOf({layer}, 0.8f));
  const auto& s = clip->samples();
  const auto peak = std::max_element(s.begin(), s.end(),
                                     [](float a, float b) { return std::abs(a) < std::abs(b); });
  const double peakTime = static_cast<double>(peak - s.begin()) / kSampleRate;
  EXPECT_NEAR(peakTime, 0.1, 0.001) << "one period of 1 kHz either side";
  EXPECT_NEAR(std::abs(*peak), 1.0f, 0.01f);
  // The window of 0.001 s is one full period at 1 kHz, so it contains a crest, while the envelope
  // hardly moves within it.
  EXPECT_NEAR(PeakIn(*clip, 0.05, 0.051), 0.5f, 0.02f) << "halfway up the attack";
  EXPECT_NEAR(PeakIn(*clip, 0.35, 0.5), 0.5f, 0.01f) << "sustain";
  EXPECT_NEAR(PeakIn(*clip, 0.55, 0.551), 0.25f, 0.02f) << "halfway down the release";
  EXPECT_EQ(PeakIn(*clip, 0.6, 0.8), 0.0f) << "silent after the release";
}

TEST(Synth, SweepsMoveTheFrequency) {
  for (const char* shape : {"linear", "exponential"}) {
    SoundLayer layer = Tone("sine", 200);
    layer.endFrequency = 1800;
    layer.sweep = shape;
    const auto clip = Make(RecipeOf({layer}, 1.0f));
    // Halfway: linear is at 1000 Hz, exponential at sqrt(200 * 1800) = 600 Hz.
    const double expected = std::string(shape) == "linear" ? 1000.0 : 600.0;
    // Dividing the count by the window's length gives Hz. One crossing in 0.1 s is worth 10 Hz, so
    // the tolerance is three crossings.
    EXPECT_NEAR(Crossings(*clip, 0.45, 0.55) / 0.1, expected, 30.0) << shape;
    // Over the first 0.05 s the linear sweep averages 240 Hz and the exponential one about 211 Hz,
    // so one loose range fits both. One crossing is worth 20 Hz here.
    EXPECT_NEAR(Crossings(*clip, 0.0, 0.05) / 0.05, 220.0, 60.0) << shape;
  }
  SoundLayer quick = Tone("sine", 400);
  quick.endFrequency = 1200;
  // The sweep is over after 0.1 s instead of spanning the sound. The second half is then a steady
  // 1200 Hz, which gives 600 crossings in 0.5 s.
  quick.sweepTime = 0.1f;
  const auto clip = Make(RecipeOf({quick}, 1.0f));
  EXPECT_NEAR(Crossings(*clip, 0.5, 1.0), 600, 3) << "holds the end after the sweep time";
}

TEST(Synth, ArpeggioStepsBySemitones) {
  SoundLayer layer = Tone("sine", 440);
  // Twelve semitones double or halve the frequency: 440, 880 and 220 Hz. Steps of 0.2 s give 88,
  // 176 and 44 crossings, and the fourth step is back at the first note.
  layer.arpeggio = {0, 12, -12};
  layer.arpeggioStep = 0.2f;
  const auto clip = Make(RecipeOf({layer}, 0.8f));
  EXPECT_NEAR(Crossings(*clip, 0.0, 0.2), 88, 2);
  EXPECT_NEAR(Crossings(*clip, 0.2, 0.4), 176, 2);
  EXPECT_NEAR(Crossings(*clip, 0.4, 0.6), 44, 2);
  EXPECT_NEAR(Crossings(*clip, 0.6, 0.8), 88, 2) << "the steps cycle";
}

TEST(Synth, RetriggeredNotesStartAndEndSilentWithinTheirStep) {
  SoundLayer layer = Tone("square", 500);
  layer.attack = 0.01f;
  layer.release = 0.02f;
  layer.arpeggio = {0, 4, 7};
  layer.arpeggioStep = 0.1f;
  layer.retrigger = true;
  const auto clip = Make(RecipeOf({layer}, 0.3f));
  for (const double boundary : {0.1, 0.2}) {
    // Within 1 ms of a boundary the release is down to 0.001 / 0.02 = 0.05 and the next attack has
    // reached only 0.001 / 0.01 = 0.1, both under the limit.
    EXPECT_LT(PeakIn(*clip, boundary - 0.001, boundary + 0.001), 0.15f) << boundary;
    // The attack is over 0.01 s into the step and the release starts at 0.08 s, so this window
    // lies wholly at full level.
    EXPECT_GT(PeakIn(*clip, boundary + 0.02, boundary + 0.07), 0.9f) << boundary;
  }
  // The release lasts 960 samples, so the last one still has a level of about 1 / 960, or 0.00104,
  // and is not exactly zero.
  EXPECT_LT(std::abs(clip->samples().back()), 2e-3f) << "one sample before the release ends";
}

TEST(Synth, LowPassTakesTheEdgeOffASquare) {
  // The energy of the sample-to-sample change: what the high partials carry.
  auto roughness = [](const AudioClip& clip) {
    double sum = 0;
    for (std::size_t i = 1; i < clip.frames(); ++i) {
      const double change = clip.samples()[i] - clip.samples()[i - 1];
      sum += change * change;
    }
    return sum;
  };
  SoundLayer layer = Tone("square", 220);
  const auto plain = Make(RecipeOf({layer}));
  layer.lowPass = 400;
  const auto filtered = Make(RecipeOf({layer}));
  EXPECT_LT(roughness(*filtered), 0.2 * roughness(*plain));
  // Without this check, a filter that silenced everything would pass the comparison above.
  EXPECT_GT(PeakIn(*filtered, 0.1, 0.5), 0.3f) << "the tone itself stays";
}

TEST(Synth, LayersStartAtTheirOffsetAndAreSummed) {
  SoundLayer late = Tone("sine", 300);
  // The early layer stops at 0.2 s with no release and this one begins at 0.25 s, so the time
  // between must be exactly zero. Layer volume times recipe volume, 0.25 * 2, gives the peak of
  // 0.5.
  late.start = 0.25f;
  late.volume = 0.25f;
  SoundLayer early = Tone("sine", 300);
  early.length = 0.2f;
  early.volume = 0.25f;
  SoundRecipe recipe = RecipeOf({early, late});
  recipe.volume = 2.0f;
  const auto clip = Make(recipe);
  EXPECT_NEAR(PeakIn(*clip, 0.0, 0.2), 0.5f, 0.01f);
  EXPECT_EQ(PeakIn(*clip, 0.2, 0.25), 0.0f);
  EXPECT_NEAR(PeakIn(*clip, 0.25, 0.5), 0.5f, 0.01f);
}

TEST(Synth, ClampsToFullScale) {
  SoundLayer loud = Tone("square", 100);
  // Unclamped, the square would swing between -3 and 3; the peak must come out as exactly 1.
  loud.volume = 3.0f;
  const auto clip = Make(RecipeOf({loud}));
  EXPECT_EQ(PeakIn(*clip, 0.0, 0.5), 1.0f);
}

// Each broken recipe is named by its field, so a content author can fix it from the log.
TEST(SoundRecipeValidation, NamesEveryBrokenField) {
  struct Case {
    const char* json;
    std::string message;
  };
  // Fields left out take valid defaults, so an empty layer is enough wherever the fault lies
  // elsewhere. Several cases sit right on a limit to show that it is excluded, such as duty 1 or a
  // release as long as its step. The last case breaks two fields and expects both messages joined
  // by a semicolon.
  const Case cases[] = {
      {R"({"layers": [{"waveform": "x"}]})",
       "layers[0].waveform must be one of square, sine, triangle, saw, noise, got 'x'"},
      {R"({"layers": [{"sweep": "cubic"}]})",
       "layers[0].sweep must be one of linear, exponential, got 'cubic'"},
      {R"({"layers": [{}, {"frequency": 0}]})",
       "layers[1].frequency must be greater than 0, got 0"},
      {R"({"layers": [{"frequency": -5}]})", "layers[0].frequency must be greater than 0, got -5"},
      {R"({"layers": [{"frequency": 30000}]})",
       "layers[0].frequency must be at most 24000, got 30000"},
      {R"({"layers": [{"endFrequency": -1}]})",
       "layers[0].endFrequency must not be negative, got -1"},
      {R"({"duration": -0.5, "layers": [{}]})", "duration must be greater than 0, got -0.5"},
      {R"({"duration": 0, "layers": [{}]})", "duration must be greater than 0, got 0"},
      {R"({"layers": [{"attack": -0.1}]})", "layers[0].attack must not be negative, got -0.1"},
      {R"({"layers": [{"decay": -1}]})", "layers[0].decay must not be negative, got -1"},
      {R"({"layers": [{"release": -2}]})", "layers[0].release must not be negative, got -2"},
      {R"({"layers": [{"length": -1}]})", "layers[0].length must not be negative, got -1"},
      {R"({"layers": [{"sweepTime": -1}]})", "layers[0].sweepTime must not be negative, got -1"},
      {R"({"layers": [{"sustain": 1.5}]})", "layers[0].sustain must be between 0 and 1, got 1.5"},
      {R"({"layers": [{"duty": 1}]})",
       "layers[0].duty must be between 0 and 1 (both excluded), got 1"},
      {R"({"layers": [{"start": 0.5}]})",
       "layers[0].start must be before the end of the pass (0.5 s), got 0.5"},
      {R"({"layers": [{"arpeggio": [0, 60]}]})",
       "layers[0].arpeggio[1] must be within -48 and 48 semitones, got 60"},
      {R"({"layers": [{"arpeggio": [0], "arpeggioStep": 0}]})",
       "layers[0].arpeggioStep must be greater than 0, got 0"},
      {R"({"layers": [{"retrigger": true}]})",
       "layers[0].retrigger needs an arpeggio (use [0] to repeat one note)"},
      {R"({"layers": [{"arpeggio": [0], "arpeggioStep": 0.1, "release": 0.1, "retrigger": true}]})",
       "layers[0].release (0.1) must be shorter than arpeggioStep (0.1) when retrigger is on"},
      {R"({"layers": [{"lowPass": -1}]})", "layers[0].lowPass must not be negative, got -1"},
      {R"({"layers": [{"endLowPass": 50000}]})",
       "layers[0].endLowPass must be at most 24000, got 50000"},
      {R"({"layers": [{"volume": -1}]})", "layers[0].volume must not be negative, got -1"},
      {R"({"volume": -1, "layers": [{}]})", "volume must not be negative, got -1"},
      {R"({"layers": []})", "layers must list at least one layer"},
      {R"({"repeatCount": 0, "layers": [{}]})", "repeatCount must be between 1 and 64, got 0"},
      {R"({"gap": -1, "layers": [{}]})", "gap must not be negative, got -1"},
      {R"({"duration": 100, "repeatCount": 2, "layers": [{}]})",
       "the sound would last 200 s; at most 120 s is allowed"},
      {R"({"layers": [{"waveform": "sqare", "frequency": 0}]})",
       "layers[0].waveform must be one of square, sine, triangle, saw, noise, got 'sqare'; "
       "layers[0].frequency must be greater than 0, got 0"},
  };
  for (const Case& c : cases) {
    SoundRecipe recipe;
    const ReadResult read = FromJson(c.json, recipe);
    // One error even when two fields are broken, because the reader reports the joined text as a
    // single entry.
    ASSERT_EQ(read.errors.size(), 1u) << c.json;
    EXPECT_EQ(read.errors[0].message, c.message) << c.json;
    // The reader fills in the recipe even when it reports an error, so the broken values can be
    // validated again here. Reader, Validate and Synthesize must all give the same text.
    EXPECT_EQ(recipe.Validate(), c.message) << c.json;
    std::string error;
    EXPECT_EQ(Synthesize(recipe, "broken", error), nullptr) << c.json;
    EXPECT_EQ(error, c.message) << c.json;
  }
}

TEST(SoundRecipeValidation, RejectsNumbersThatAreNotNumbers) {
  // NaN compares false with everything, so a check written as "frequency <= 0" would let it
  // through; the test has to be "not greater than 0".
  const float nan = std::numeric_limits<float>::quiet_NaN();
  SoundRecipe recipe = RecipeOf({Tone("sine", 440)});
  recipe.layers[0].frequency = nan;
  EXPECT_EQ(recipe.Validate(), "layers[0].frequency must be greater than 0, got nan");
  recipe = RecipeOf({Tone("sine", 440)});
  // Infinity does pass the check for being greater than 0 and is caught only by the limit on the
  // total length.
  recipe.duration = std::numeric_limits<float>::infinity();
  EXPECT_EQ(recipe.Validate(), "the sound would last inf s; at most 120 s is allowed");
}

TEST(SoundRecipeValidation, ParsesNamesExactly) {
  EXPECT_EQ(ParseWaveform("saw"), Waveform::Saw);
  EXPECT_EQ(ParseWaveform("noise"), Waveform::Noise);
  // Names are case-sensitive, and an unknown one gives no value rather than a default waveform.
  EXPECT_EQ(ParseWaveform("Sine"), std::nullopt);
  EXPECT_EQ(ParseSweepShape("exponential"), SweepShape::Exponential);
  EXPECT_EQ(ParseSweepShape(""), std::nullopt);
}

}  // namespace
}  // namespace engine::audio
