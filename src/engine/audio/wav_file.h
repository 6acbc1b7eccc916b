#pragma once
// Writing sounds as WAV files (16-bit PCM at kSampleRate), for listening to and measuring
// recipes and mixes outside the game (sox, an audio editor). The game never reads them.

#include <span>
#include <string>

#include "engine/audio/clip.h"

namespace engine::audio {

// Writes interleaved `samples` with `channels` channels (1 or 2); values are clamped to
// [-1, 1] and rounded to 16 bits. False, with `error` naming the file and the reason, when
// the file cannot be written or `channels` is neither 1 nor 2.
bool WriteWav(std::span<const float> samples, int channels, const std::string& path,
              std::string& error);
// A clip as a mono file.
bool WriteWav(const AudioClip& clip, const std::string& path, std::string& error);

}  // namespace engine::audio
