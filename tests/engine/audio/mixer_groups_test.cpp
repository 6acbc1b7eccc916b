// The group tree of the mixer: parameters, chain gains and the listener switch, checked on
// the mixed output.

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "engine/audio/audio_test_clips.h"
#include "engine/audio/decibels.h"
#include "engine/audio/mixer.h"

namespace engine::audio {
namespace {

using testing::ConstantClip;
using testing::MixLeft;

// Gives each test a fresh mixer with the default tree, and a constant clip at 0.5, so that an
// output sample divided by 0.5 is the total gain applied to it.
class MixerGroups : public ::testing::Test {
 protected:
  // ASSERT macros cannot be used in a function that returns a value, so a missing group is
  // recorded as a failure and a default id is returned.
  GroupId Group(const char* name) const {
    const std::optional<GroupId> group = mixer.FindGroup(name);
    EXPECT_TRUE(group.has_value()) << name;
    return group.value_or(GroupId{});
  }

  Mixer mixer;
  std::shared_ptr<const AudioClip> clip = ConstantClip(0.5f, 4800);
};

TEST_F(MixerGroups, FindsTheGroupsOfItsTree) {
  EXPECT_EQ(mixer.groupCount(), 3u);
  EXPECT_EQ(mixer.GroupName(Group("Master")), "Master");
  EXPECT_EQ(mixer.GroupName(Group("Music")), "Music");
  EXPECT_EQ(mixer.FindGroup("Voices"), std::nullopt);
  // The tree has three groups, so 7 names none of them: the name comes back empty and the gain
  // zero.
  EXPECT_EQ(mixer.GroupName(static_cast<GroupId>(7)), "");
  EXPECT_EQ(mixer.GroupGain(static_cast<GroupId>(7)), 0.0f);
}

TEST_F(MixerGroups, StoresParametersClampedToTheirRange) {
  struct Case {
    float set;
    float stored;
  };
  // Levels outside the range are stored at its nearest end and still accepted: -100 becomes -80,
  // and 35 becomes kMaxDb.
  const Case cases[] = {{0.0f, 0.0f},     {-6.0f, -6.0f},    {6.0f, 6.0f},
                        {-80.0f, -80.0f}, {-100.0f, -80.0f}, {35.0f, kMaxDb}};
  for (const Case& c : cases) {
    EXPECT_TRUE(mixer.SetParameter("SFXVolume", c.set));
    EXPECT_EQ(mixer.GetParameter("SFXVolume"), c.stored) << c.set;
  }
  // NaN is refused instead of clamped, and the stored level stays what the last case left, kMaxDb.
  EXPECT_FALSE(mixer.SetParameter("SFXVolume", std::numeric_limits<float>::quiet_NaN()));
  EXPECT_EQ(mixer.GetParameter("SFXVolume"), kMaxDb);
  EXPECT_FALSE(mixer.SetParameter("VoiceVolume", -3.0f));
  EXPECT_FALSE(mixer.SetParameter("", -3.0f));
  EXPECT_EQ(mixer.GetParameter("VoiceVolume"), std::nullopt);
}

TEST_F(MixerGroups, ChainGainMultipliesEveryGroupAbove) {
  // -6.0206 dB is a gain of 0.5. SFX gets its own 0.5 times 0.5 from Master, which makes 0.25,
  // while Music is lowered by Master alone.
  mixer.SetParameter("MasterVolume", -6.0206f);
  mixer.SetParameter("SFXVolume", -6.0206f);
  EXPECT_NEAR(mixer.GroupGain(Group("Master")), 0.5f, 1e-4f);
  EXPECT_NEAR(mixer.GroupGain(Group("SFX")), 0.25f, 1e-4f);
  EXPECT_NEAR(mixer.GroupGain(Group("Music")), 0.5f, 1e-4f);

  // Clip 0.5, voice volume 0.5 and chain 0.25 give 0.0625. It holds from the first sample, because
  // levels set before a voice starts need no glide.
  mixer.PlayVoice(clip, Group("SFX"), 0.5f);
  for (const float sample : MixLeft(mixer, 64))
    EXPECT_NEAR(sample, 0.5f * 0.5f * 0.25f, 1e-5f);
}

// The comparison is exact: a silent root has to give true zeros, not merely tiny samples.
TEST_F(MixerGroups, SilentMasterSilencesItsChildrenExactly) {
  mixer.SetParameter("MasterVolume", -100.0f);
  mixer.PlayVoice(clip, Group("SFX"));
  mixer.PlayVoice(clip, Group("Music"), 1.0f, 1.0f, true);
  for (const float sample : MixLeft(mixer, 480))
    ASSERT_EQ(sample, 0.0f);
}

TEST_F(MixerGroups, MusicAtZeroUnderMasterAtZeroPlaysTheClipAsItIs) {
  mixer.SetParameter("MasterVolume", 0.0f);
  mixer.SetParameter("MusicVolume", 0.0f);
  const VoiceId voice = mixer.PlayVoice(clip, Group("Music"), 1.0f, 1.0f, true);
  EXPECT_TRUE(mixer.IsPlaying(voice));
  for (const float sample : MixLeft(mixer, 480))
    ASSERT_EQ(sample, 0.5f);
}

TEST_F(MixerGroups, StereoChannelsMatch) {
  // An uneven volume and pitch on a ramp give varied, interpolated samples, so a difference
  // between the channels would show. The clip runs out after about 197 frames (256 / 1.3), so the
  // silent tail is compared too.
  mixer.PlayVoice(testing::RampClip(256), Group("SFX"), 0.7f, 1.3f);
  std::vector<float> stereo(512);
  mixer.Mix(stereo.data(), 256);
  for (std::size_t i = 0; i < 256; ++i)
    ASSERT_EQ(stereo[2 * i], stereo[2 * i + 1]) << i;
}

// A level change while a voice plays glides over Mixer::kRampFrames instead of jumping,
// which would click; the glide is the same whatever the buffer sizes.
TEST_F(MixerGroups, LevelChangesGlideWithoutJumps) {
  // Looping keeps the voice from ending during the test, and with a constant clip the wrap cannot
  // be heard, so only the level moves the output.
  mixer.PlayVoice(clip, Group("SFX"), 1.0f, 1.0f, true);
  MixLeft(mixer, 100);
  mixer.SetParameter("SFXVolume", kSilenceDb);
  std::vector<float> glide;
  // Uneven parts, 320 frames in all, so that the glide has to carry on across buffer borders.
  for (int part : {7, 100, 200, 13}) {
    const std::vector<float> block = MixLeft(mixer, part);
    glide.insert(glide.end(), block.begin(), block.end());
  }
  ASSERT_EQ(glide.size(), 320u);
  // The fall from 0.5 to zero is spread evenly over kRampFrames frames; the small extra allows for
  // rounding.
  const float largestStep = 0.5f / Mixer::kRampFrames + 1e-6f;
  float previous = 0.5f;
  for (std::size_t i = 0; i < glide.size(); ++i) {
    ASSERT_LE(glide[i], previous) << i;
    ASSERT_LE(previous - glide[i], largestStep) << i;
    previous = glide[i];
  }
  // The glide reaches zero on its last frame and not one frame sooner.
  EXPECT_GT(glide[Mixer::kRampFrames - 2], 0.0f);
  EXPECT_EQ(glide[Mixer::kRampFrames - 1], 0.0f);
  EXPECT_EQ(glide.back(), 0.0f);
}

TEST_F(MixerGroups, MutedListenerSilencesEverythingButVoicesRunOn) {
  const VoiceId oneShot = mixer.PlayVoice(ConstantClip(0.5f, 1000), Group("SFX"));
  const VoiceId loop = mixer.PlayVoice(clip, Group("Music"), 1.0f, 1.0f, true);
  mixer.SetMuted(true);
  EXPECT_TRUE(mixer.muted());
  const std::vector<float> fading = MixLeft(mixer, Mixer::kRampFrames);
  EXPECT_EQ(fading.back(), 0.0f);
  // With the fade before it, this runs past the 1000 frames of the one-shot, which must end
  // although nobody hears it.
  for (const float sample : MixLeft(mixer, 1000))
    ASSERT_EQ(sample, 0.0f);
  EXPECT_FALSE(mixer.IsPlaying(oneShot));
  EXPECT_TRUE(mixer.IsPlaying(loop));

  mixer.SetMuted(false);
  // The first half of this buffer glides back up, so its last sample is at full level. Only the
  // loop is left to sound there.
  EXPECT_EQ(MixLeft(mixer, 2 * Mixer::kRampFrames).back(), 0.5f);
}

TEST_F(MixerGroups, ClampsTheSumToFullScale) {
  // Two voices at 0.8 sum to 1.6, which must come out as 1; the negative pair checks the other
  // end.
  const auto loud = ConstantClip(0.8f, 64);
  const auto low = ConstantClip(-0.8f, 64);
  std::vector<float> stereo(128);
  mixer.PlayVoice(loud, Group("SFX"));
  mixer.PlayVoice(loud, Group("SFX"));
  mixer.Mix(stereo.data(), 32);
  EXPECT_EQ(stereo[0], 1.0f);
  mixer.StopAll();
  // Stopped voices still sound while they fade, so they are mixed out first; otherwise they would
  // add to the negative pair.
  MixLeft(mixer, Mixer::kRampFrames);
  mixer.PlayVoice(low, Group("SFX"));
  mixer.PlayVoice(low, Group("SFX"));
  mixer.Mix(stereo.data(), 32);
  EXPECT_EQ(stereo[0], -1.0f);
}

TEST(MixerTree, UsesTheDefaultTreeForAnInvalidDefinition) {
  MixerDef broken;
  // The root names a parent, which validation rejects, so the mixer is expected to come up with
  // the three default groups.
  broken.groups = {{"Master", "Elsewhere", "", 0}};
  const Mixer mixer(broken);
  EXPECT_EQ(mixer.groupCount(), 3u);
  EXPECT_TRUE(mixer.FindGroup("SFX").has_value());
}

TEST(MixerTree, HonoursDefaultLevelsOfADeeperTree) {
  MixerDef def;
  def.groups = {{"Master", "", "MasterVolume", -6.0206f},
                {"SFX", "Master", "", 0.0f},
                {"UI", "SFX", "UIVolume", -6.0206f}};
  Mixer mixer(def);
  // Master 0.5, SFX 1 and UI 0.5 multiply to 0.25 through three levels. Raising Master to 0 dB
  // below leaves UI's own 0.5.
  EXPECT_NEAR(mixer.GroupGain(*mixer.FindGroup("UI")), 0.25f, 1e-4f);
  EXPECT_EQ(mixer.GetParameter("UIVolume"), -6.0206f);
  // SFX is a group name, and that group has no parameter, so the lookup by parameter finds
  // nothing.
  EXPECT_EQ(mixer.GetParameter("SFX"), std::nullopt);
  mixer.SetParameter("MasterVolume", 0.0f);
  EXPECT_NEAR(mixer.GroupGain(*mixer.FindGroup("UI")), 0.5f, 1e-4f);
}

}  // namespace
}  // namespace engine::audio
