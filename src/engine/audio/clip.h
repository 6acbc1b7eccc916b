#pragma once
// A sound ready to play: mono float samples at the engine's one sample rate. Clips are
// immutable once made and shared by pointer between the game thread and the audio
// thread, so neither ever sees a clip change under it.

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace engine::audio {

// Every clip and every mix runs at this rate; the desktop device converts if it must.
inline constexpr int kSampleRate = 48000;

class AudioClip {
 public:
  // `samples` are mono, at kSampleRate, nominally within [-1, 1].
  AudioClip(std::string name, std::vector<float> samples)
      : name_(std::move(name)), samples_(std::move(samples)) {}

  [[nodiscard]] const std::string& name() const { return name_; }
  [[nodiscard]] const std::vector<float>& samples() const { return samples_; }
  [[nodiscard]] std::size_t frames() const { return samples_.size(); }
  // Length in seconds.
  [[nodiscard]] double length() const { return static_cast<double>(samples_.size()) / kSampleRate; }

 private:
  std::string name_;
  std::vector<float> samples_;
};

}  // namespace engine::audio
