// The audio callback mixes every live voice once per buffer on the audio thread; it must
// stay a small part of the buffer's length (target: 32 voices into one 10 ms buffer at
// 48 kHz in at most 0.2 ms). Synthesis runs once at load, but the music loop is the
// longest recipe and sits on the start-up path.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/audio/mixer.h"
#include "engine/audio/synth.h"
#include "engine/content/json_reader.h"

namespace {

using engine::audio::AudioClip;
using engine::audio::Mixer;

constexpr int kBufferFrames = engine::audio::kSampleRate / 100;  // 10 ms

std::shared_ptr<const AudioClip> NoiseClip(std::size_t frames) {
  std::vector<float> samples(frames);
  std::uint32_t state = 12345;
  for (float& s : samples) {
    state = state * 1664525u + 1013904223u;
    s = static_cast<float>(state >> 8) / 16777216.0f * 0.05f - 0.025f;
  }
  return std::make_shared<const AudioClip>("noise", std::move(samples));
}

// 32 voices as a busy run has them: a few loops, the rest one-shots at assorted pitches
// (state.range(0) == 1 plays them all at pitch 1).
void BM_Mix32Voices(benchmark::State& state) {
  const bool pitched = state.range(0) == 0;
  Mixer mixer;
  const auto sfx = *mixer.FindGroup("SFX");
  const auto music = *mixer.FindGroup("Music");
  const auto clip = NoiseClip(engine::audio::kSampleRate * 4);
  for (int i = 0; i < Mixer::kDefaultMaxVoices; ++i) {
    const float pitch = pitched ? 0.75f + 0.05f * static_cast<float>(i % 10) : 1.0f;
    mixer.PlayVoice(clip, i < 4 ? music : sfx, 0.8f, pitch, true);
  }
  std::vector<float> buffer(2 * kBufferFrames);
  for (auto _ : state) {
    mixer.Mix(buffer.data(), kBufferFrames);
    benchmark::DoNotOptimize(buffer.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kBufferFrames * Mixer::kDefaultMaxVoices);
}
BENCHMARK(BM_Mix32Voices)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_SynthesizeMusicLoop(benchmark::State& state) {
  std::ifstream in(std::filesystem::path(FS_SOURCE_DIR) / "content/audio/sounds/music_loop.json");
  std::stringstream text;
  text << in.rdbuf();
  engine::audio::SoundRecipe recipe;
  if (!engine::FromJson(text.str(), recipe).ok()) {
    state.SkipWithError("content/audio/sounds/music_loop.json does not read");
    return;
  }
  std::string error;
  for (auto _ : state) {
    auto clip = engine::audio::Synthesize(recipe, "music_loop", error);
    benchmark::DoNotOptimize(clip);
  }
}
BENCHMARK(BM_SynthesizeMusicLoop)->Unit(benchmark::kMillisecond);

}  // namespace
