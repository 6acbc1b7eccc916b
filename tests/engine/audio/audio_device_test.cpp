// The device choice at start-up and the SDL back end. These open SDL's audio subsystem,
// so they run in the device test program.

#include "engine/audio/audio_device.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/audio_test_clips.h"
#include "engine/core/log.h"
#include "support/scoped_environment.h"
#include "support/temp_folder.h"

namespace engine::audio {
namespace {

using testing::ConstantClip;

// The log keeps a pointer to the sink, and members are destroyed in reverse order, so the sink
// would go before the log. The destructor therefore removes it first.
class AudioDeviceTest : public ::testing::Test {
 protected:
  AudioDeviceTest() {
    log.SetStderrEnabled(false);
    log.AddSink(&sink);
  }
  ~AudioDeviceTest() override { log.RemoveSink(&sink); }

  Log log;
  CaptureSink sink;
};

TEST_F(AudioDeviceTest, HeadlessRunsGetTheNullDevice) {
  AudioDeviceOptions options;
  options.headless = true;
  const auto device = CreateAudioDevice(options, MixerDef::Default(), log);
  ASSERT_NE(device, nullptr);
  EXPECT_EQ(device->backend(), "null");
  // Headless is a chosen mode, not a failure, so nothing is logged.
  EXPECT_EQ(sink.entries.size(), 0u);
}

TEST_F(AudioDeviceTest, FallsBackToTheNullDeviceWhenNoOutputOpens) {
  AudioDeviceOptions options;
  options.headless = false;
  // A driver name SDL does not know makes opening fail on any machine, whether or not it has sound
  // hardware.
  options.driver = "no-such-driver";
  const auto device = CreateAudioDevice(options, MixerDef::Default(), log);
  ASSERT_NE(device, nullptr);
  EXPECT_EQ(device->backend(), "null");
  EXPECT_EQ(
      sink.CountContaining(LogLevel::Warning, "no sound: the audio device could not be opened ("),
      1);
  EXPECT_EQ(sink.CountContaining(LogLevel::Warning, "no-such-driver"), 1) << "SDL's reason";
}

// SDL's "disk" driver writes what its callback mixed to a file, which shows the SDL
// back end end to end: format, callback and locking.
TEST_F(AudioDeviceTest, SdlDeviceMixesIntoItsOutput) {
  const fs_test::TempFolder folder;
  const std::string output = (folder.Path() / "out.raw").string();
  fs_test::ScopedEnvironment environment;
  // Set before the device is created, because SDL's disk driver reads these variables when it
  // opens.
  environment.Set("SDL_DISKAUDIOFILE", output);
  environment.Set("SDL_DISKAUDIODELAY", "1");

  constexpr int kBufferFrames = 256;
  std::unique_ptr<AudioDevice> device =
      CreateAudioDevice({.headless = false, .driver = "disk", .bufferFrames = kBufferFrames},
                        MixerDef::Default(), log);
  // On a fallback to the null device no file would be written, so the test stops here and shows
  // the first log entry as the reason.
  ASSERT_EQ(device->backend(), "sdl") << (sink.entries.empty() ? "" : sink.entries[0].message);
  const VoiceId voice =
      device->PlayVoice(ConstantClip(0.25f, 4800), *device->FindGroup("Music"), 1.0f, 1.0f, true);
  EXPECT_TRUE(device->IsPlaying(voice));

  // Wait for 16 more buffers than were written when the voice started.
  constexpr auto kBufferBytes = static_cast<std::uintmax_t>(kBufferFrames * 2 * sizeof(float));
  std::error_code ec;
  const std::uintmax_t before = std::filesystem::file_size(output, ec);
  // A deadline makes a stalled device fail the test instead of hanging it.
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (ec || std::filesystem::file_size(output, ec) < before + 16 * kBufferBytes) {
    ASSERT_LT(std::chrono::steady_clock::now(), giveUp) << "the device wrote nothing";
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  device.reset();  // closes the output and flushes the file

  std::ifstream in(output, std::ios::binary);
  const std::vector<char> bytes{std::istreambuf_iterator<char>(in),
                                std::istreambuf_iterator<char>()};
  // The bytes are copied into real floats rather than cast in place, which avoids alignment and
  // aliasing trouble. The division drops a partial sample at the end.
  std::vector<float> samples(bytes.size() / sizeof(float));
  std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
  // 0.25 is exact in binary floating point and the volume is 1, so samples can be compared with
  // ==.
  const auto heard = std::count(samples.begin(), samples.end(), 0.25f);
  // Asks for 8 * 2 * 256 = 4096 samples, half of the 16 buffers waited for, which leaves room for
  // buffers that were mixed before the voice was heard.
  EXPECT_GE(heard, 8 * 2 * kBufferFrames) << "float stereo at the voice's level";
  // Silence before the voice is allowed; any other value would mean a wrong sample format or a
  // damaged mix.
  EXPECT_EQ(std::count_if(samples.begin(), samples.end(),
                          [](float s) { return s != 0.0f && s != 0.25f; }),
            0);
  EXPECT_EQ(sink.CountContaining(LogLevel::Info, "sound: driver 'disk', 48000 Hz"), 1);
}

}  // namespace
}  // namespace engine::audio
