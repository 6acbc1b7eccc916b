/*
 * Builds a complete WAV image in memory, a 44-byte header followed by 16-bit samples, and writes
 * it to disk in one call. The Put helpers append each field byte by byte, and their order in
 * WriteWav is the file's layout.
 */
#include "engine/audio/wav_file.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <vector>

#include <fmt/format.h>

namespace engine::audio {

namespace {

// WAV fields are little-endian whatever the machine.
void PutU32(std::vector<char>& out, std::uint32_t value) {
  for (int i = 0; i < 4; ++i)
    out.push_back(static_cast<char>((value >> (8 * i)) & 0xFFu));
}

void PutU16(std::vector<char>& out, std::uint16_t value) {
  out.push_back(static_cast<char>(value & 0xFFu));
  out.push_back(static_cast<char>((value >> 8) & 0xFFu));
}

// The array type accepts only literals of four characters plus the terminator, which is not
// copied.
void PutTag(std::vector<char>& out, const char (&tag)[5]) {
  out.insert(out.end(), tag, tag + 4);
}

}  // namespace

bool WriteWav(std::span<const float> samples, int channels, const std::string& path,
              std::string& error) {
  // Checked before the file is opened, so a refused call leaves an existing file untouched.
  if (channels != 1 && channels != 2) {
    error = fmt::format("{}: a WAV file here has 1 or 2 channels, got {}", path, channels);
    return false;
  }
  const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  const auto blockAlign = static_cast<std::uint16_t>(channels * 2);
  std::vector<char> bytes;
  bytes.reserve(44 + dataBytes);
  PutTag(bytes, "RIFF");
  // The RIFF size leaves out its own tag and size field: 44 - 8 = 36 bytes of header, plus the
  // data.
  PutU32(bytes, 36 + dataBytes);
  PutTag(bytes, "WAVE");
  PutTag(bytes, "fmt ");
  PutU32(bytes, 16);
  PutU16(bytes, 1);  // PCM
  PutU16(bytes, static_cast<std::uint16_t>(channels));
  PutU32(bytes, kSampleRate);
  PutU32(bytes, kSampleRate * blockAlign);
  PutU16(bytes, blockAlign);
  PutU16(bytes, 16);
  PutTag(bytes, "data");
  PutU32(bytes, dataBytes);
  for (float sample : samples) {
    // std::clamp would pass NaN on, and lround has no defined result for it, so it becomes
    // silence. Full scale is 32767 both ways: -1 gives -32767 and 0.5 gives 16384.
    const float clamped = std::isnan(sample) ? 0.0f : std::clamp(sample, -1.0f, 1.0f);
    const auto value = static_cast<std::int16_t>(std::lround(clamped * 32767.0f));
    PutU16(bytes, static_cast<std::uint16_t>(value));
  }
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out || !out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()))) {
    error = fmt::format("{}: cannot write the file", path);
    return false;
  }
  return true;
}

bool WriteWav(const AudioClip& clip, const std::string& path, std::string& error) {
  return WriteWav(clip.samples(), 1, path, error);
}

}  // namespace engine::audio
