// Voices of the mixer: one-shots and loops, pitch, stopping and stealing.

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/audio_test_clips.h"
#include "engine/audio/mixer.h"

namespace engine::audio {
namespace {

using testing::ConstantClip;
using testing::MixLeft;
using testing::RampClip;

class MixerVoices : public ::testing::Test {
 protected:
  // Plays at full volume in SFX, which the default tree leaves at unity gain, so mixed samples can
  // be compared with the clip's own.
  VoiceId Play(const std::shared_ptr<const AudioClip>& clip, bool loop = false,
               float pitch = 1.0f) {
    return mixer.PlayVoice(clip, sfx, 1.0f, pitch, loop);
  }

  Mixer mixer;
  // Initialised from the mixer, so it must stay declared after it.
  GroupId sfx = mixer.FindGroup("SFX").value();
};

TEST_F(MixerVoices, OneShotPlaysItsSamplesAndEndsWithTheLast) {
  const auto clip = RampClip(1000);
  const VoiceId voice = Play(clip);
  ASSERT_TRUE(voice.valid());
  // Stops one frame short of the end: the voice must still be live with a single sample left, and
  // end within the very Mix call that plays it.
  const std::vector<float> first = MixLeft(mixer, 999);
  for (std::size_t i = 0; i < first.size(); ++i)
    ASSERT_EQ(first[i], clip->samples()[i]) << i;
  EXPECT_TRUE(mixer.IsPlaying(voice));
  EXPECT_EQ(MixLeft(mixer, 1)[0], clip->samples()[999]);
  EXPECT_FALSE(mixer.IsPlaying(voice));
  EXPECT_EQ(mixer.liveVoiceCount(), 0);
  for (const float sample : MixLeft(mixer, 16))
    EXPECT_EQ(sample, 0.0f);
}

TEST_F(MixerVoices, LoopWrapsAroundAndKeepsPlaying) {
  const auto clip = RampClip(100);
  const VoiceId voice = Play(clip, true);
  const std::vector<float> out = MixLeft(mixer, 350);
  // 350 frames are three and a half passes over the 100 samples, so the wrap is met three times
  // without a gap or a repeated sample.
  for (std::size_t i = 0; i < out.size(); ++i)
    ASSERT_EQ(out[i], clip->samples()[i % 100]) << i;
  EXPECT_TRUE(mixer.IsPlaying(voice));
}

TEST_F(MixerVoices, PitchResamplesWithLinearInterpolation) {
  const auto clip = RampClip(100);
  const VoiceId up = Play(clip, false, 2.0f);
  // At pitch 2 output frame i reads sample 2i, so 50 frames use up the whole clip.
  const std::vector<float> octaveUp = MixLeft(mixer, 50);
  for (std::size_t i = 0; i < octaveUp.size(); ++i) {
    ASSERT_FLOAT_EQ(octaveUp[i], clip->samples()[2 * i]) << i;
  }
  EXPECT_FALSE(mixer.IsPlaying(up)) << "twice the pitch lasts half as long";

  Play(clip, false, 0.5f);
  const std::vector<float> octaveDown = MixLeft(mixer, 200);
  // At pitch 0.5 frame i reads position i / 2, where the ramp is i / 200. The end is left out
  // because frame 199 lies at position 99.5, past the last sample, and is checked on its own
  // below.
  for (std::size_t i = 0; i + 2 < octaveDown.size(); ++i) {
    ASSERT_FLOAT_EQ(octaveDown[i], static_cast<float>(i) / 200.0f) << i;
  }
  EXPECT_FLOAT_EQ(octaveDown[199], 0.5f * clip->samples()[99]);
}

TEST_F(MixerVoices, OneShotFadesIntoSilenceAfterItsLastSample) {
  // At half pitch the positions are 0, 0.5, 1 and 1.5, giving 1, 0.75, 0.5 and 0.25. Blending the
  // last with the first sample, as a loop does, would give 0.75 instead.
  const auto clip = std::make_shared<const AudioClip>("step", std::vector<float>{1.0f, 0.5f});
  Play(clip, false, 0.5f);
  const std::vector<float> out = MixLeft(mixer, 5);
  EXPECT_FLOAT_EQ(out[1], 0.75f);
  EXPECT_FLOAT_EQ(out[3], 0.25f) << "halfway to silence, not back to the first sample";
  EXPECT_EQ(out[4], 0.0f);
}

TEST_F(MixerVoices, LoopInterpolatesAcrossTheSeam) {
  const auto clip = RampClip(4);  // 0, 0.25, 0.5, 0.75
  Play(clip, true, 0.5f);
  const std::vector<float> out = MixLeft(mixer, 10);
  // Frame 7 is at position 3.5, between 0.75 and the first sample 0, so 0.375. Frame 8 lands on
  // position 4, which wraps to 0, and frame 9 on 0.5, giving 0.125.
  EXPECT_FLOAT_EQ(out[7], 0.375f) << "halfway from the last sample back to the first";
  EXPECT_FLOAT_EQ(out[8], 0.0f);
  EXPECT_FLOAT_EQ(out[9], 0.125f);
}

TEST_F(MixerVoices, OverlappingOneShotsAreSeparateVoices) {
  const auto clip = ConstantClip(0.25f, 200);
  const VoiceId first = Play(clip);
  MixLeft(mixer, 100);
  const VoiceId second = Play(clip);
  EXPECT_NE(first, second);
  EXPECT_EQ(mixer.liveVoiceCount(), 2);
  // The first voice has 100 of its 200 frames left: both sum to 0.5 up to frame 99, then the
  // second plays alone at 0.25 and ends with this buffer.
  const std::vector<float> out = MixLeft(mixer, 200);
  EXPECT_EQ(out[0], 0.5f);
  EXPECT_EQ(out[99], 0.5f);
  EXPECT_EQ(out[100], 0.25f) << "the first ended, the second goes on";
  EXPECT_FALSE(mixer.IsPlaying(first));
  EXPECT_FALSE(mixer.IsPlaying(second));
}

TEST_F(MixerVoices, StopEndsAtOnceForTheGameAndFadesOut) {
  // A long loop cannot end by itself here, so whatever ends it is the Stop call.
  const VoiceId voice = Play(ConstantClip(0.5f, 48000), true);
  MixLeft(mixer, 10);
  mixer.Stop(voice);
  EXPECT_FALSE(mixer.IsPlaying(voice));
  EXPECT_EQ(mixer.liveVoiceCount(), 0);
  // Once stopped, the id is dead to the setters even though the voice is still heard fading.
  EXPECT_FALSE(mixer.SetVolume(voice, 0.2f));
  EXPECT_FALSE(mixer.SetPitch(voice, 2.0f));
  const std::vector<float> out = MixLeft(mixer, Mixer::kRampFrames + 10);
  EXPECT_GT(out[0], 0.49f) << "no jump to silence";
  // Halfway through the ramp the level has fallen from 0.5 to about 0.25.
  EXPECT_LT(out[Mixer::kRampFrames / 2], 0.26f);
  EXPECT_EQ(out[Mixer::kRampFrames - 1], 0.0f);
  EXPECT_EQ(out.back(), 0.0f);
}

TEST_F(MixerVoices, SettersChangeOnlyTheirOwnVoice) {
  const auto clip = ConstantClip(0.5f, 100000);
  const VoiceId quiet = Play(clip, true);
  const VoiceId other = Play(ConstantClip(0.125f, 100000), true);
  EXPECT_TRUE(mixer.SetVolume(quiet, 0.5f));
  EXPECT_TRUE(mixer.SetPitch(quiet, 1.5f));
  // A volume change glides like a group level, so a whole ramp is mixed before the exact check.
  // The sum is 0.25 + 0.125 = 0.375; the pitch change does not show, as the clip is constant.
  MixLeft(mixer, Mixer::kRampFrames);
  EXPECT_EQ(MixLeft(mixer, 1)[0], 0.5f * 0.5f + 0.125f);
  mixer.Stop(other);
  // The stopped voice has to fade out before the other can be measured alone.
  MixLeft(mixer, Mixer::kRampFrames);
  EXPECT_EQ(MixLeft(mixer, 1)[0], 0.25f);
}

TEST_F(MixerVoices, CleansVolumeAndPitch) {
  struct Case {
    float volume;
    float pitch;
    // The ramp starts at 0, so the first frame is 0 in each case. The second is volume times pitch
    // times 1/64, which shows both cleaned values at once.
    float expectedFirstTwo[2];
  };
  const auto clip = RampClip(64);  // step 1/64 per sample
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const Case cases[] = {
      {2.0f, 1.0f, {0.0f, 1.0f / 64}},                // volume at most 1
      {nan, 1.0f, {0.0f, 0.0f}},                      // NaN volume is silence
      {1.0f, nan, {0.0f, 1.0f / 64}},                 // NaN pitch is 1
      {1.0f, -3.0f, {0.0f, Mixer::kMinPitch / 64}},   // pitch at least kMinPitch
      {1.0f, 100.0f, {0.0f, Mixer::kMaxPitch / 64}},  // and at most kMaxPitch
  };
  for (const Case& c : cases) {
    // A new mixer per case keeps earlier voices out of the sum. The fixture's group id fits it
    // because both use the default tree.
    Mixer fresh;
    fresh.PlayVoice(clip, sfx, c.volume, c.pitch);
    const std::vector<float> out = MixLeft(fresh, 2);
    EXPECT_FLOAT_EQ(out[0], c.expectedFirstTwo[0]) << c.volume << " " << c.pitch;
    EXPECT_FLOAT_EQ(out[1], c.expectedFirstTwo[1]) << c.volume << " " << c.pitch;
  }
}

TEST_F(MixerVoices, RefusesRequestsItCannotPlay) {
  const auto empty = std::make_shared<const AudioClip>("empty", std::vector<float>{});
  EXPECT_FALSE(mixer.PlayVoice(nullptr, sfx).valid());
  EXPECT_FALSE(mixer.PlayVoice(empty, sfx).valid());
  // The default tree has three groups, so 3 names none of them.
  EXPECT_FALSE(mixer.PlayVoice(ConstantClip(0.5f, 10), static_cast<GroupId>(3)).valid());
  EXPECT_EQ(mixer.liveVoiceCount(), 0);
  EXPECT_FALSE(mixer.IsPlaying(VoiceId{}));
}

TEST_F(MixerVoices, StealsTheOldestOneShotWhenEverySlotIsBusy) {
  const auto clip = ConstantClip(0.01f, 48000);
  std::vector<VoiceId> voices;
  // Only the first voice loops, which makes the oldest voice and the oldest one-shot two different
  // ones.
  for (int i = 0; i < Mixer::kDefaultMaxVoices; ++i)
    voices.push_back(Play(clip, i == 0));
  EXPECT_EQ(mixer.liveVoiceCount(), Mixer::kDefaultMaxVoices);

  const VoiceId newest = Play(clip);
  ASSERT_TRUE(newest.valid());
  EXPECT_TRUE(mixer.IsPlaying(voices[0])) << "the oldest voice loops, so it stays";
  EXPECT_FALSE(mixer.IsPlaying(voices[1])) << "the oldest one-shot is stolen";
  for (std::size_t i = 2; i < voices.size(); ++i)
    EXPECT_TRUE(mixer.IsPlaying(voices[i])) << i;
  EXPECT_TRUE(mixer.IsPlaying(newest));
  EXPECT_EQ(mixer.liveVoiceCount(), Mixer::kDefaultMaxVoices);
  EXPECT_FALSE(mixer.SetVolume(voices[1], 1.0f)) << "a stolen id must not reach the new voice";
}

TEST_F(MixerVoices, ReplacesStoppingVoicesBeforeStealing) {
  const auto clip = ConstantClip(0.01f, 48000);
  std::vector<VoiceId> voices;
  for (int i = 0; i < Mixer::kDefaultMaxVoices; ++i)
    voices.push_back(Play(clip));
  // The stopping voice no longer counts as playing but still holds its slot for the fade. The new
  // voice must take that slot, so voices[0], the oldest one-shot, survives.
  mixer.Stop(voices[5]);
  ASSERT_TRUE(Play(clip).valid());
  EXPECT_TRUE(mixer.IsPlaying(voices[0]));
}

TEST_F(MixerVoices, RefusesWhenEverySlotLoops) {
  const auto clip = ConstantClip(0.01f, 480);
  std::vector<VoiceId> loops;
  for (int i = 0; i < Mixer::kDefaultMaxVoices; ++i)
    loops.push_back(Play(clip, true));
  // Loops are not stolen, so with no other slot to take the request gets an invalid id and the
  // running loops stay untouched.
  EXPECT_FALSE(Play(clip).valid());
  for (const VoiceId loop : loops)
    EXPECT_TRUE(mixer.IsPlaying(loop));
}

TEST(MixerCapacity, HonoursASmallerVoiceLimit) {
  // With two slots the third one-shot must push out the first, the oldest, just as at the default
  // limit.
  Mixer mixer(MixerDef::Default(), 2);
  const GroupId sfx = *mixer.FindGroup("SFX");
  const auto clip = ConstantClip(0.1f, 480);
  const VoiceId a = mixer.PlayVoice(clip, sfx);
  const VoiceId b = mixer.PlayVoice(clip, sfx);
  const VoiceId c = mixer.PlayVoice(clip, sfx);
  EXPECT_EQ(mixer.maxVoices(), 2);
  EXPECT_FALSE(mixer.IsPlaying(a));
  EXPECT_TRUE(mixer.IsPlaying(b));
  EXPECT_TRUE(mixer.IsPlaying(c));
}

}  // namespace
}  // namespace engine::audio

namespace engine::audio {
namespace {

// Advance stands for Mix where nobody listens: each voice ends on the very frame it would
// have ended heard, whatever its pitch, and a looping voice keeps the same place.
struct UnheardCase {
  // Becomes the suffix of the test's name, so GoogleTest needs it unique and made of letters,
  // digits or underscores.
  const char* name;
  float pitch;
  bool loop;
};

class MixerAdvance : public ::testing::TestWithParam<UnheardCase> {};

// Runs two mixers with the same voice side by side, one mixed and one only advanced, and compares
// the frame at which each voice ends.
TEST_P(MixerAdvance, VoicesMoveAndEndExactlyAsWhenMixed) {
  Mixer heard;
  Mixer unheard;
  const GroupId sfx = heard.FindGroup("SFX").value();
  // Each ramp position has its own value, so equal samples at the end mean equal places in the
  // clip.
  const auto clip = testing::RampClip(997);
  const VoiceId a = heard.PlayVoice(clip, sfx, 1.0f, GetParam().pitch, GetParam().loop);
  const VoiceId b = unheard.PlayVoice(clip, sfx, 1.0f, GetParam().pitch, GetParam().loop);
  // Frame by frame, so the end is seen to the frame.
  std::vector<float> scratch(2);
  // Holds the first frame after which the voice was no longer playing; -1 means that it never
  // ended.
  int heardEnd = -1;
  int unheardEnd = -1;
  // Long enough for the slowest one-shot, which needs about 1425 frames (997 / 0.7), and for the
  // loop to wrap once: 3000 * 0.61 is 1830 samples.
  for (int frame = 0; frame < 3000; ++frame) {
    heard.Mix(scratch.data(), 1);
    unheard.Advance(1);
    if (heardEnd < 0 && !heard.IsPlaying(a))
      heardEnd = frame;
    if (unheardEnd < 0 && !unheard.IsPlaying(b))
      unheardEnd = frame;
  }
  EXPECT_EQ(unheardEnd, heardEnd);
  // Without this, two one-shots that both failed to end would pass the comparison above as -1 and
  // -1.
  EXPECT_EQ(heardEnd < 0, GetParam().loop);
  // Where a loop has got to: the next heard frame of both is the same sample.
  if (GetParam().loop) {
    Mixer& advanced = unheard;
    EXPECT_EQ(testing::MixLeft(advanced, 1), testing::MixLeft(heard, 1));
  }
}

// Apart from Unit, the pitches are fractional, so positions fall between samples and any
// difference in how the two ways add them up could shift the end by a frame.
INSTANTIATE_TEST_SUITE_P(Pitches, MixerAdvance,
                         ::testing::Values(UnheardCase{"Unit", 1.0f, false},
                                           UnheardCase{"Slow", 0.7f, false},
                                           UnheardCase{"Fast", 1.37f, false},
                                           UnheardCase{"SlowLoop", 0.61f, true}),
                         [](const auto& tested) { return std::string(tested.param.name); });

}  // namespace
}  // namespace engine::audio
