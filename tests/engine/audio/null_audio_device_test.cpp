/*
 * Exercises the audio device that makes no sound of its own: it records play requests, mixes into
 * a buffer when asked and passes voice and level controls on. The fixture gives each test a fresh
 * log, sink and device, so records and warnings never carry over between tests. A request goes in
 * through PlayVoice and is checked from two sides, the play record and the log lines the sink
 * captured. Refused requests and unusable mixer definitions take the same route, with the log text
 * compared word for word.
 */
#include "engine/audio/null_audio_device.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/audio_test_clips.h"
#include "engine/core/log.h"

namespace engine::audio {
namespace {

using testing::ConstantClip;

class NullDeviceTest : public ::testing::Test {
 protected:
  // Members are built in declaration order before this body runs: the device needs the log, and
  // the group ids need the device. The sink is attached last, so it misses anything logged while
  // the fixture's own device was being built. The destructor detaches it while both log and sink
  // still exist.
  NullDeviceTest() {
    log.SetStderrEnabled(false);
    log.AddSink(&sink);
  }
  ~NullDeviceTest() override { log.RemoveSink(&sink); }

  Log log;
  CaptureSink sink;
  NullAudioDevice device{MixerDef::Default(), log};
  GroupId sfx = device.FindGroup("SFX").value();
  GroupId music = device.FindGroup("Music").value();
};

TEST_F(NullDeviceTest, RecordsEveryPlayRequest) {
  const auto coin = ConstantClip(0.5f, 4800, "coin");
  const auto song = ConstantClip(0.5f, 4800, "music_loop");
  const VoiceId first = device.PlayVoice(coin, sfx, 0.8f, 1.25f);
  const VoiceId second = device.PlayVoice(coin, sfx, 0.5f);
  const VoiceId loop = device.PlayVoice(song, music, 1.0f, 1.0f, true);
  EXPECT_EQ(device.backend(), "null");

  const std::vector<PlayRecord>& plays = device.plays();
  ASSERT_EQ(plays.size(), 3u);
  EXPECT_EQ(plays[0].clip, "coin");
  EXPECT_EQ(plays[0].group, "SFX");
  EXPECT_EQ(plays[0].volume, 0.8f);
  EXPECT_EQ(plays[0].pitch, 1.25f);
  EXPECT_FALSE(plays[0].loop);
  EXPECT_EQ(plays[0].voice, first);
  EXPECT_EQ(plays[1].voice, second);
  EXPECT_EQ(plays[1].volume, 0.5f);
  EXPECT_EQ(plays[2].clip, "music_loop");
  EXPECT_EQ(plays[2].group, "Music");
  EXPECT_TRUE(plays[2].loop);
  EXPECT_TRUE(device.IsPlaying(loop));
  EXPECT_EQ(device.liveVoiceCount(), 3);

  device.ClearPlays();
  EXPECT_TRUE(device.plays().empty());
  EXPECT_TRUE(device.IsPlaying(first)) << "clearing the record stops nothing";
}

// A headless bot plays for hours: the record keeps the recent requests and counts all.
TEST_F(NullDeviceTest, KeepsABoundedRecordAndCountsEveryRequest) {
  const auto coin = ConstantClip(0.5f, 1, "coin");
  const auto step = ConstantClip(0.5f, 1, "step");
  constexpr int kRequests = 5000;
  for (int i = 0; i < kRequests; ++i) {
    // Every fifth request is a step: 0, 5, up to 4995, so 1000 steps and 4000 coins. The volume i
    // / 5000 doubles as a serial number that identifies the request later.
    device.PlayVoice(i % 5 == 0 ? step : coin, sfx, static_cast<float>(i) / kRequests);
    ASSERT_LE(device.plays().size(), NullAudioDevice::kRecentPlays) << "after " << i + 1;
  }
  // The lower bound of half the limit leaves the device room to drop old entries in blocks rather
  // than one at a time.
  EXPECT_GE(device.plays().size(), NullAudioDevice::kRecentPlays / 2);
  EXPECT_EQ(device.playCount(), kRequests);
  EXPECT_EQ(device.PlayCount("step"), kRequests / 5);
  EXPECT_EQ(device.PlayCount("coin"), kRequests - kRequests / 5);
  EXPECT_EQ(device.PlayCount("music_loop"), 0);
  // The newest requests, in order.
  const std::vector<PlayRecord>& plays = device.plays();
  for (std::size_t i = 0; i < plays.size(); ++i) {
    // With n entries kept, entry 0 must be request 5000 - n and the last one request 4999, which
    // has volume 0.9998.
    const auto request = kRequests - plays.size() + i;
    EXPECT_EQ(plays[i].volume, static_cast<float>(request) / kRequests);
  }
  device.ClearPlays();
  EXPECT_EQ(device.playCount(), 0);
  EXPECT_EQ(device.PlayCount("coin"), 0);
}

TEST_F(NullDeviceTest, RecordsAndWarnsAboutRefusedRequests) {
  EXPECT_FALSE(device.PlayVoice(nullptr, sfx).valid());
  EXPECT_FALSE(device.PlayVoice(ConstantClip(0.1f, 10, "coin"), static_cast<GroupId>(9)).valid());
  ASSERT_EQ(device.plays().size(), 2u);
  // A refused request still takes a place in the record, with an invalid voice. The missing clip
  // name is empty here but appears as '?' in the warning.
  EXPECT_EQ(device.plays()[0].clip, "");
  EXPECT_FALSE(device.plays()[0].voice.valid());
  EXPECT_EQ(device.plays()[1].group, "");
  EXPECT_EQ(sink.Count(LogLevel::Warning, "sound '?' was not played: there is no clip"), 1);
  EXPECT_EQ(
      sink.Count(LogLevel::Warning, "sound 'coin' was not played: mixer group 9 does not exist"),
      1);
}

TEST_F(NullDeviceTest, RendersWhatWouldBeHeardOnDemand) {
  const VoiceId voice = device.PlayVoice(ConstantClip(0.5f, 100), sfx, 0.5f);
  // Room for 120 frames of two interleaved channels. The clip fills the first 100 frames, samples
  // 0 to 199, at 0.5 * 0.5 = 0.25; from sample 200 on there is silence, and the voice has ended.
  std::vector<float> stereo(2 * 120);
  device.Render(stereo.data(), 120);
  EXPECT_EQ(stereo[0], 0.25f);
  EXPECT_EQ(stereo[199], 0.25f);
  EXPECT_EQ(stereo[200], 0.0f);
  EXPECT_FALSE(device.IsPlaying(voice));
}

TEST_F(NullDeviceTest, ForwardsVoiceAndLevelControls) {
  const VoiceId voice = device.PlayVoice(ConstantClip(0.5f, 48000), sfx, 1.0f, 1.0f, true);
  EXPECT_TRUE(device.SetVolume(voice, 0.5f));
  EXPECT_TRUE(device.SetPitch(voice, 2.0f));
  EXPECT_TRUE(device.SetParameter("SFXVolume", -6.0f));
  EXPECT_EQ(device.GetParameter("SFXVolume"), -6.0f);
  device.SetMuted(true);
  EXPECT_TRUE(device.muted());
  device.Stop(voice);
  EXPECT_FALSE(device.IsPlaying(voice));
  const VoiceId other = device.PlayVoice(ConstantClip(0.5f, 48000), sfx);
  device.StopAll();
  EXPECT_FALSE(device.IsPlaying(other));
  EXPECT_EQ(sink.CountLevel(LogLevel::Warning), 0);
}

TEST_F(NullDeviceTest, WarnsAboutUnknownOrBrokenParameters) {
  EXPECT_FALSE(device.SetParameter("VoiceVolume", -3.0f));
  EXPECT_FALSE(device.SetParameter("MusicVolume", std::nanf("")));
  EXPECT_EQ(sink.Count(LogLevel::Warning, "no mixer parameter named 'VoiceVolume'"), 1);
  EXPECT_EQ(sink.Count(LogLevel::Warning,
                       "mixer parameter 'MusicVolume' was not changed: the level is not a number"),
            1);
  // The refused NaN must leave the earlier level in place.
  EXPECT_EQ(device.GetParameter("MusicVolume"), 0.0f);
}

TEST_F(NullDeviceTest, ReplacesAnInvalidMixerWithTheDefaultTree) {
  MixerDef broken;
  // The repeated name makes the whole definition unusable. The device is still constructed: it
  // logs one error and takes the default tree, which is why Music can be found although this
  // definition never lists it.
  broken.groups = {{"Master", "", "", 0}, {"Master", "Master", "", 0}};
  NullAudioDevice replaced(broken, log);
  EXPECT_EQ(sink.Count(LogLevel::Error,
                       "mixer definition is invalid (group name 'Master' is used twice); using "
                       "Master, SFX and Music"),
            1);
  EXPECT_TRUE(replaced.FindGroup("Music").has_value());
}

}  // namespace
}  // namespace engine::audio
