/*
 * Records play requests instead of sound: a trimmed list of recent ones, plus totals overall and
 * per clip name that trimming leaves alone.
 */
#include "engine/audio/null_audio_device.h"

namespace engine::audio {

std::int64_t NullAudioDevice::PlayCount(std::string_view clip) const {
  const auto it = countsByClip_.find(std::string(clip));
  return it == countsByClip_.end() ? 0 : it->second;
}

void NullAudioDevice::ClearPlays() {
  plays_.clear();
  playCount_ = 0;
  countsByClip_.clear();
}

void NullAudioDevice::OnPlayRequest(const AudioClip* clip, GroupId group, float volume, float pitch,
                                    bool loop, VoiceId voice) {
  if (plays_.size() >= kRecentPlays) {
    // Dropping the older half at once avoids shifting the list on every request once it is full.
    plays_.erase(plays_.begin(), plays_.begin() + static_cast<std::ptrdiff_t>(kRecentPlays / 2));
  }
  // A request without a clip is counted under the empty name.
  std::string name = clip == nullptr ? std::string() : clip->name();
  ++playCount_;
  ++countsByClip_[name];
  plays_.push_back({std::move(name), std::string(GroupName(group)), volume, pitch, loop, voice});
}

}  // namespace engine::audio
