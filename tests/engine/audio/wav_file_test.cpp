/*
 * Writes short WAV files and reads their bytes back, checking header fields at fixed offsets and
 * the conversion from float to 16-bit samples. Two small readers decode the little-endian numbers
 * independently of the writer. Failures must return false with a message that begins with the
 * path.
 */
#include "engine/audio/wav_file.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/temp_folder.h"

namespace engine::audio {
namespace {

std::uint32_t U32At(const std::string& bytes, std::size_t at) {
  std::uint32_t value = 0;
  // Goes from the highest byte down: 80 BB 00 00 becomes 0xBB80, which is 48000. The cast to
  // unsigned char stops bytes above 7F from being sign-extended.
  for (int i = 3; i >= 0; --i)
    value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

std::int16_t I16At(const std::string& bytes, std::size_t at) {
  const auto low = static_cast<unsigned char>(bytes[at]);
  const auto high = static_cast<unsigned char>(bytes[at + 1]);
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(low | (high << 8)));
}

TEST(WavFile, WritesPcmThatPlayersRead) {
  const fs_test::TempFolder folder;
  const AudioClip clip("tick", {0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 2.0f});
  std::string error;
  ASSERT_TRUE(WriteWav(clip, (folder.Path() / "tick.wav").string(), error)) << error;
  const std::string bytes = folder.ReadFile("tick.wav");
  ASSERT_EQ(bytes.size(), 44u + 12u);
  EXPECT_EQ(bytes.substr(0, 4), "RIFF");
  // The RIFF size leaves out its own first 8 bytes, hence 36 rather than 44.
  EXPECT_EQ(U32At(bytes, 4), 36u + 12u);
  EXPECT_EQ(bytes.substr(8, 8), "WAVEfmt ");
  EXPECT_EQ(U32At(bytes, 24), 48000u);
  EXPECT_EQ(I16At(bytes, 22), 1) << "mono";
  EXPECT_EQ(I16At(bytes, 34), 16) << "bits per sample";
  EXPECT_EQ(bytes.substr(36, 4), "data");
  EXPECT_EQ(U32At(bytes, 40), 12u);
  // Full scale is 32767 on both sides. 0.5 gives 16383.5, which rounds away from zero, and 2.0 is
  // clamped.
  const std::int16_t expected[] = {0, 16384, -16384, 32767, -32767, 32767};
  for (std::size_t i = 0; i < 6; ++i)
    EXPECT_EQ(I16At(bytes, 44 + 2 * i), expected[i]) << i;
}

TEST(WavFile, ReportsWhatCannotBeWritten) {
  const std::vector<float> stereo(8, 0.0f);
  std::string error;
  EXPECT_FALSE(WriteWav(stereo, 3, "/tmp/never.wav", error));
  EXPECT_EQ(error, "/tmp/never.wav: a WAV file here has 1 or 2 channels, got 3");
  EXPECT_FALSE(WriteWav(stereo, 2, "/no/such/folder/x.wav", error));
  EXPECT_EQ(error, "/no/such/folder/x.wav: cannot write the file");
}

}  // namespace
}  // namespace engine::audio
