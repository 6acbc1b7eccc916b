#pragma once
// Clips and buffers for the mixer and device tests: shapes whose mixed output is easy to
// predict sample by sample.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/clip.h"
#include "engine/audio/mixer.h"

namespace engine::audio::testing {

// Every sample equal to `value`.
inline std::shared_ptr<const AudioClip> ConstantClip(float value, std::size_t frames,
                                                     std::string name = "constant") {
  return std::make_shared<const AudioClip>(std::move(name), std::vector<float>(frames, value));
}

// Sample i is i / frames: rising from 0, so each position in the clip is recognisable.
inline std::shared_ptr<const AudioClip> RampClip(std::size_t frames, std::string name = "ramp") {
  std::vector<float> samples(frames);
  for (std::size_t i = 0; i < frames; ++i) {
    samples[i] = static_cast<float>(i) / static_cast<float>(frames);
  }
  return std::make_shared<const AudioClip>(std::move(name), std::move(samples));
}

// `frames` frames mixed by `mixer`, as the left channel only (both channels are equal
// for the mono clips of the game; StereoChannelsMatch checks that once).
inline std::vector<float> MixLeft(Mixer& mixer, int frames) {
  std::vector<float> stereo(2 * static_cast<std::size_t>(frames));
  mixer.Mix(stereo.data(), frames);
  std::vector<float> left(static_cast<std::size_t>(frames));
  for (std::size_t i = 0; i < left.size(); ++i)
    left[i] = stereo[2 * i];
  return left;
}

}  // namespace engine::audio::testing
