// The audio system: listeners and the master mute, mixer parameters, the clip cache,
// sounds from code, and audio that runs on the wall clock.

#include "engine/audio_scene/audio_system.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/decibels.h"
#include "engine/audio_scene/audio_listener.h"
#include "engine/audio_scene/audio_scene_fixture.h"

namespace engine::testing {
namespace {

using AudioSystemTest = AudioSceneTest;

// Checks the audio system as the link between scene and device: it mutes the mix by the enabled
// listeners, forwards mixer parameters, keeps one synthesised clip per recipe asset and plays
// sounds that have no source. Most checks compare the system's answer with the null device's
// voices, play log or rendered samples. Muting and volume changes glide, so tests mix some frames
// before expecting silence. Several tests end the fixture's system and start another, to see what
// carries over.
TEST_F(AudioSystemTest, TheMixIsHeardOnlyWhileAListenerIsEnabled) {
  AudioSource* source = MakeSource(Recipe("audio/sounds/music_loop"), "Music");
  source->loop = true;
  source->Play();
  EXPECT_TRUE(system->muted());
  // The source has a live voice, so the silence comes from the mute and not from a sound that
  // never started.
  EXPECT_FALSE(Audible(device()));

  AudioListener* ears = Listen();
  AudioListener* spare = Listen();
  EXPECT_FALSE(system->muted());
  EXPECT_TRUE(Audible(device()));

  spare->SetEnabled(false);
  EXPECT_FALSE(system->muted()) << "one listener is enough";
  // Deactivating the object must count like disabling the listener; the spare is already off, so
  // none is left.
  ears->object().SetActive(false);
  EXPECT_TRUE(system->muted());
  Advance(device());  // the glide down
  EXPECT_FALSE(Audible(device()));
  EXPECT_TRUE(source->isPlaying()) << "muting stops nothing";

  ears->object().SetActive(true);
  EXPECT_FALSE(system->muted());
  engine.Destroy(&ears->object());
  engine.RunFrame();
  EXPECT_TRUE(system->muted());
}

// The listener becomes enabled while no system exists, so no system could note it at that moment.
// The new one has to find it when it starts, or the mix would stay muted.
TEST_F(AudioSystemTest, ListenersEnabledBeforeTheSystemAreCounted) {
  system.reset();
  Listen();
  StartSystem();
  EXPECT_FALSE(system->muted());
}

TEST_F(AudioSystemTest, WarnsOnceWhenSoundsPlayBeforeAnyListenerWasEnabled) {
  const auto coin = Recipe("audio/sounds/coin");
  system->PlayOneShot(coin);
  system->PlayOneShot(coin);
  EXPECT_EQ(sink.Count(LogLevel::Warning,
                       "sound 'audio/sounds/coin' plays unheard: no AudioListener is enabled "
                       "(put one on the camera)"),
            1);
  EXPECT_EQ(device().plays().size(), 2u) << "the sounds still run";

  // Muting by disabling the listener is deliberate: no warning.
  system.reset();
  sink.Clear();
  // A new system is needed because the old one has already given its warning and would stay quiet
  // in either case.
  StartSystem();
  // The listener is enabled for a moment first, which is what separates a deliberate mute from a
  // forgotten listener.
  Listen()->SetEnabled(false);
  system->PlayOneShot(coin);
  EXPECT_TRUE(system->muted());
  EXPECT_TRUE(sink.entries.empty());
}

TEST_F(AudioSystemTest, SetsTheExposedMixerVolumesByName) {
  for (const char* name : {"MasterVolume", "SFXVolume", "MusicVolume"}) {
    SCOPED_TRACE(name);
    // Volumes are in decibels, so a default of 0 leaves the level unchanged.
    EXPECT_EQ(system->GetParameter(name), 0.0f);
    EXPECT_TRUE(system->SetParameter(name, -6.0f));
    EXPECT_EQ(system->GetParameter(name), -6.0f);
    EXPECT_EQ(device().GetParameter(name), -6.0f) << "the system drives the device's mixer";
  }
  // The value is accepted, but reads back as kSilenceDb.
  EXPECT_TRUE(system->SetParameter("MusicVolume", -100.0f));
  EXPECT_EQ(system->GetParameter("MusicVolume"), audio::kSilenceDb);

  EXPECT_FALSE(system->SetParameter("Volume", 0.0f));
  // An empty optional, since 0 would be a real volume.
  EXPECT_EQ(system->GetParameter("Volume"), std::nullopt);
  // The set and the get both miss, yet one warning is expected for the two together.
  EXPECT_EQ(sink.Count(LogLevel::Warning, "no mixer parameter named 'Volume'"), 1);
}

TEST_F(AudioSystemTest, TheMusicVolumeSilencesMusicButNotEffects) {
  Listen();
  AudioSource* music = MakeSource(Recipe("audio/sounds/music_loop"), "Music");
  music->loop = true;
  music->Play();
  system->SetParameter("MusicVolume", audio::kSilenceDb);
  Advance(device());  // the glide down
  EXPECT_FALSE(Audible(device()));
  // Goes to the SFX group by default, so it must come through while the looping music stays
  // silent.
  system->PlayOneShot(Recipe("audio/sounds/coin"));
  EXPECT_TRUE(Audible(device()));
}

TEST_F(AudioSystemTest, SynthesisesEachRecipeAssetOnce) {
  const auto coin = Recipe("audio/sounds/coin");
  AudioSource* left = MakeSource(coin);
  AudioSource* right = MakeSource(coin);
  left->Play();
  // Looked up by the full asset path, while the clip itself is named after the last part, "coin".
  const auto clip = system->clips().Find("audio/sounds/coin");
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->name(), "coin");
  right->Play();
  right->PlayOneShot(coin);
  system->PlayOneShot(coin);
  EXPECT_EQ(system->clips().size(), 1u);
  EXPECT_EQ(system->clips().Find("audio/sounds/coin"), clip) << "every play shares the clip";
  // One play from the left source, two from the right and one from the system, all from a single
  // synthesis.
  EXPECT_EQ(device().plays().size(), 4u);

  // The cache is per asset: an equal recipe stored elsewhere is a clip of its own.
  system->PlayOneShot(Recipe("audio/sounds/coin_again"));
  EXPECT_EQ(system->clips().size(), 2u);
  EXPECT_EQ(device().plays().back().clip, "coin_again");
}

TEST_F(AudioSystemTest, OneShotsFromCodeNeedNoSource) {
  const auto click = Recipe("audio/sounds/button_click");
  const audio::VoiceId first = system->PlayOneShot(click);
  // Same clip, but with group and volume given; the call above relies on the defaults, SFX and 1.
  const audio::VoiceId second = system->PlayOneShot(click, "Music", 0.3f);
  ASSERT_TRUE(first.valid());
  ASSERT_TRUE(second.valid());
  EXPECT_NE(first, second);
  EXPECT_TRUE(device().IsPlaying(first)) << "one-shots overlap";
  const std::vector<audio::PlayRecord>& plays = device().plays();
  ASSERT_EQ(plays.size(), 2u);
  EXPECT_EQ(plays[0].clip, "button_click");
  EXPECT_EQ(plays[0].group, "SFX");
  EXPECT_EQ(plays[0].volume, 1.0f);
  EXPECT_FALSE(plays[0].loop);
  EXPECT_EQ(plays[1].group, "Music");
  EXPECT_EQ(plays[1].volume, 0.3f);

  // A refused play returns an invalid voice as well as logging, so callers can tell without
  // reading the log.
  EXPECT_FALSE(system->PlayOneShot(click, "Voice").valid());
  EXPECT_EQ(sink.Count(LogLevel::Warning,
                       "sound 'audio/sounds/button_click' was not played: the mixer has no "
                       "group 'Voice'"),
            1);
  EXPECT_FALSE(system->PlayOneShot({}).valid());
  EXPECT_EQ(sink.Count(LogLevel::Warning, "nothing was played: no sound recipe is set"), 1);
}

TEST_F(AudioSystemTest, HeadlessFramesEndOneShotsOnTime) {
  // 0.05 s is 2400 frames: three frames of 1/60 s.
  AudioSource* source = MakeSource({});
  source->PlayOneShot(Recipe("audio/sounds/coin", 0.05f));
  engine.RunFrame();
  engine.RunFrame();
  // Two frames have mixed 1600 of 2400 samples. The third reaches exactly 2400, and the voice must
  // be over by then.
  EXPECT_TRUE(source->isPlaying());
  engine.RunFrame();
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSystemTest, TimeScaleZeroLeavesSoundsPlayingOnTheWallClock) {
  AudioSource* music = MakeSource(Recipe("audio/sounds/music_loop", 0.05f), "Music");
  music->loop = true;
  music->Play();
  AudioSource* sting = MakeSource(Recipe("audio/sounds/lose_sting", 0.05f));
  sting->Play();
  // Set after both sounds have started, so it would freeze them if audio followed the game clock.
  engine.time().SetTimeScale(0);
  for (int frame = 0; frame < 3; ++frame)
    engine.RunFrame();
  EXPECT_EQ(engine.time().time(), 0.0f) << "the game clock stood still";
  EXPECT_FALSE(sting->isPlaying()) << "the one-shot ended on time";
  EXPECT_TRUE(music->isPlaying());
  // Sixty frames are 48000 samples, twenty rounds of the 2400-sample loop.
  for (int frame = 0; frame < 60; ++frame)
    engine.RunFrame();
  EXPECT_TRUE(music->isPlaying()) << "the loop goes round";
}

TEST_F(AudioSystemTest, SourcesForgetTheVoicesOfAnEndedSystem) {
  AudioSource* source = MakeSource(Recipe("audio/sounds/music_loop"), "Music");
  source->loop = true;
  source->Play();
  system.reset();
  EXPECT_FALSE(source->isPlaying());

  // The new device numbers its voices afresh; the old source must not reach them.
  StartSystem();
  // May get the same number as the voice the old source once held, which is what makes a stale
  // handle dangerous here.
  const audio::VoiceId fresh = system->PlayOneShot(Recipe("audio/sounds/coin"));
  EXPECT_FALSE(source->isPlaying());
  // Neither call may touch the new voice, although the source was playing when its system ended.
  source->Stop();
  source->SetVolume(0.1f);
  EXPECT_TRUE(device().IsPlaying(fresh));
  EXPECT_EQ(engine.FindSystem<AudioSystem>(), system.get()) << "one system in the frame";
}

TEST_F(AudioSystemTest, AMissingDeviceFallsBackToSilence) {
  // Ended first on purpose: the assignment below builds the new system before it deletes the old,
  // so two would exist at once.
  system.reset();
  system = std::make_unique<AudioSystem>(engine, nullptr);
  EXPECT_EQ(sink.Count(LogLevel::Error, "the audio system was given no device; sound goes nowhere"),
            1);
  EXPECT_EQ(system->device().backend(), "null");
  EXPECT_TRUE(system->PlayOneShot(Recipe("audio/sounds/coin")).valid());
}

}  // namespace
}  // namespace engine::testing
