#include "engine/audio/null_audio_device.h"

namespace engine::audio {

void NullAudioDevice::OnPlayRequest(const AudioClip* clip, GroupId group, float volume, float pitch,
                                    bool loop, VoiceId voice) {
  plays_.push_back({clip == nullptr ? std::string() : clip->name(), std::string(GroupName(group)),
                    volume, pitch, loop, voice});
}

}  // namespace engine::audio
