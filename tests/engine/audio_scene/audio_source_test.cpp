// Audio sources: what they start on the device, how their voices end, and their settings.

#include "engine/audio_scene/audio_source.h"

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio_scene/audio_scene_fixture.h"
#include "engine/scene/ref.h"

namespace engine::testing {
namespace {

using audio::PlayRecord;

using AudioSourceTest = AudioSceneTest;

// Drives audio sources against a null device and checks both sides: what the source reports, and
// what the device logged or still holds as live voices. The device keeps a record of each play
// with its clip, group, volume, pitch and loop flag, while live voices run down as frames are
// mixed. Tests mix those frames directly through Advance and Peak, or let the engine run a frame.
// Refusals are read from the captured log, and each test starts with a fresh engine, system and
// sink.
TEST_F(AudioSourceTest, PlayStartsTheClipOnItsGroupAndRestartsWhenCalledAgain) {
  AudioSource* source = MakeSource(Recipe("audio/sounds/music_loop"), "Music");
  source->SetVolume(0.5f);
  source->SetPitch(1.25f);
  source->loop = true;
  EXPECT_FALSE(source->isPlaying());

  source->Play();
  ASSERT_EQ(device().plays().size(), 1u);
  // A copy, not a reference: the second Play appends to this vector, which may move its elements.
  const PlayRecord first = device().plays()[0];
  EXPECT_EQ(first.clip, "music_loop");
  EXPECT_EQ(first.group, "Music");
  EXPECT_EQ(first.volume, 0.5f);
  EXPECT_EQ(first.pitch, 1.25f);
  EXPECT_TRUE(first.loop);
  EXPECT_TRUE(source->isPlaying());

  source->Play();
  ASSERT_EQ(device().plays().size(), 2u);
  EXPECT_FALSE(device().IsPlaying(first.voice)) << "a second Play replaces the first voice";
  EXPECT_TRUE(device().IsPlaying(device().plays()[1].voice));
  // The first voice is gone at once, with no frame mixed between the two calls.
  EXPECT_EQ(device().liveVoiceCount(), 1);
}

TEST_F(AudioSourceTest, OneShotsAreVoicesOfTheirOwnAndStopEndsEveryVoice) {
  const auto coin = Recipe("audio/sounds/coin");
  AudioSource* source = MakeSource(Recipe("audio/sounds/footstep"));
  source->SetVolume(0.8f);
  source->loop = true;
  source->Play();
  source->PlayOneShot(coin, 0.5f);
  source->PlayOneShot(coin);

  // Index 0 is the looping footstep, 1 the scaled coin and 2 the coin at the default scale.
  const std::vector<PlayRecord>& plays = device().plays();
  ASSERT_EQ(plays.size(), 3u);
  EXPECT_EQ(plays[1].clip, "coin");
  EXPECT_EQ(plays[1].group, "SFX");
  // Source volume 0.8 times scale 0.5 gives 0.4; the next one-shot leaves the scale out and gets
  // the full 0.8.
  EXPECT_FLOAT_EQ(plays[1].volume, 0.4f) << "one-shots play at the source volume times the scale";
  EXPECT_FALSE(plays[1].loop) << "a one-shot never loops, whatever the source says";
  EXPECT_FLOAT_EQ(plays[2].volume, 0.8f);
  // The same clip twice still needs two voices, since a one-shot must not cut off the one before
  // it.
  EXPECT_NE(plays[1].voice, plays[2].voice);
  EXPECT_EQ(device().liveVoiceCount(), 3);

  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(device().liveVoiceCount(), 0);
}

TEST_F(AudioSourceTest, IsPlayingFollowsOneShotsUntilTheirLastSample) {
  // Without a clip of its own, the source can count as playing through the one-shot alone.
  AudioSource* source = MakeSource({});
  source->PlayOneShot(Recipe("audio/sounds/coin", 0.1f));  // 4800 frames
  EXPECT_TRUE(source->isPlaying());
  // 4700 of 4800 frames leaves 100 to go; the 200 mixed next run past the end.
  Advance(device(), 4700);
  EXPECT_TRUE(source->isPlaying());
  Advance(device(), 200);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysEachTimeTheSourceBecomesEnabled) {
  SceneObject* holder = engine.CreateObject("holder");
  // The holder must be inactive before the sources are added. On an active object a source would
  // be enabled as it is added, before playOnAwake could be set.
  holder->SetActive(false);
  AudioSource* source = MakeSource(Recipe("audio/sounds/music_loop"), "Music", holder);
  source->playOnAwake = true;
  source->loop = true;
  // Keeps the default playOnAwake, so becoming enabled along with its neighbour must not start it.
  AudioSource* quiet = MakeSource(Recipe("audio/sounds/coin"), "SFX", holder);
  EXPECT_TRUE(device().plays().empty()) << "nothing plays on an inactive object";

  holder->SetActive(true);
  ASSERT_EQ(device().plays().size(), 1u);
  EXPECT_EQ(device().plays()[0].clip, "music_loop");
  EXPECT_TRUE(source->isPlaying());
  EXPECT_FALSE(quiet->isPlaying());

  source->SetEnabled(false);
  EXPECT_FALSE(source->isPlaying());
  source->SetEnabled(true);
  // Enabling again starts a new play, so the log grows to two records; it does not resume the
  // stopped voice.
  EXPECT_EQ(device().plays().size(), 2u);
  EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioSourceTest, DisablingDeactivatingOrDestroyingTheSourceStopsItsVoices) {
  struct Case {
    const char* what;
    std::function<void(Engine&, AudioSource&)> act;
  };
  // Each way a source can go quiet: by itself, through its object, through an ancestor, or by
  // being destroyed at any of those levels.
  const std::vector<Case> cases = {
      {"disabling the source", [](Engine&, AudioSource& s) { s.SetEnabled(false); }},
      {"deactivating its object", [](Engine&, AudioSource& s) { s.object().SetActive(false); }},
      {"deactivating its parent",
       [](Engine&, AudioSource& s) { s.object().parent()->SetActive(false); }},
      {"destroying its object", [](Engine& e, AudioSource& s) { e.Destroy(&s.object()); }},
      {"destroying its parent", [](Engine& e, AudioSource& s) { e.Destroy(s.object().parent()); }},
      {"removing the source", [](Engine&, AudioSource& s) { s.object().DestroyComponent(&s); }},
  };
  const auto song = Recipe("audio/sounds/music_loop");
  const auto coin = Recipe("audio/sounds/coin");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Held as a Ref rather than a bare pointer because one case destroys the parent, and the
    // cleanup below asks for it again.
    const Ref<SceneObject> parent = engine.CreateObject("parent");
    AudioSource* source = MakeSource(song, "Music", parent.Get());
    source->loop = true;
    source->Play();
    source->PlayOneShot(coin);
    source->PlayOneShot(coin);
    AudioSource* bystander = MakeSource(coin);
    bystander->Play();
    // One loop, two one-shots and the bystander's voice make four.
    ASSERT_EQ(device().liveVoiceCount(), 4);

    c.act(engine, *source);
    engine.RunFrame();
    // A frame mixes 800 samples and the coin lasts 48000, so the missing voices were stopped and
    // did not simply run out.
    EXPECT_EQ(device().liveVoiceCount(), 1);
    EXPECT_TRUE(bystander->isPlaying()) << "other sources play on";

    engine.Destroy(parent.Get());  // unless the case destroyed it
    engine.Destroy(&bystander->object());
    engine.RunFrame();
    // An assertion rather than an expectation: a voice left over here would falsify the counts of
    // the next case.
    ASSERT_EQ(device().liveVoiceCount(), 0);
  }
}

TEST_F(AudioSourceTest, VolumeAndPitchChangesReachVoicesAlreadyPlaying) {
  // With no listener the mix is muted, and the peaks measured below would be zero.
  Listen();
  AudioSource* source = MakeSource(Recipe("audio/sounds/music_loop"), "Music");
  source->loop = true;
  source->Play();
  Advance(device(), 480);  // past the attack
  const float full = Peak(device(), 480);
  // Guards the division below: against a near-silent reference the ratio would mean nothing.
  ASSERT_GT(full, 0.1f);
  source->SetVolume(0.5f);
  Advance(device(), 480);  // past the glide
  // Comparing with the earlier peak tests the volume change without depending on the recipe's own
  // level.
  EXPECT_NEAR(Peak(device(), 480) / full, 0.5f, 0.02f);

  // A 0.1 s one-shot raised an octave halfway through ends after the other half's half.
  source->PlayOneShot(Recipe("audio/sounds/coin", 0.1f));
  // 2400 of the 4800 frames pass at pitch 1. At pitch 2 the other 2400 take 1200, so 1300 is
  // enough, while at the old pitch 1100 would remain.
  Advance(device(), 2400);
  source->SetPitch(2.0f);
  Advance(device(), 1300);
  EXPECT_FALSE(device().IsPlaying(device().plays().back().voice));
  EXPECT_TRUE(source->isPlaying()) << "the loop goes on";
}

TEST_F(AudioSourceTest, SettersClampAndSemitonesStepByTheGamesRatio) {
  struct Case {
    const char* what;
    std::function<void(AudioSource&)> set;
    float volume;
    float pitch;
  };
  // NaN fails every ordered comparison, so a clamp built on comparisons alone can let it through.
  // The cases expect silence for the volume and normal speed for the pitch.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // A semitone is a factor of 1.06, not the twelfth root of 2, so twelve steps give 1.06^12 =
  // 2.0122 and not exactly 2. A hundred steps would be about 339, which ends at kMaxPitch.
  const std::vector<Case> cases = {
      {"defaults", [](AudioSource&) {}, 1.0f, 1.0f},
      {"volume above 1", [](AudioSource& s) { s.SetVolume(2.0f); }, 1.0f, 1.0f},
      {"negative volume", [](AudioSource& s) { s.SetVolume(-1.0f); }, 0.0f, 1.0f},
      {"NaN volume", [nan](AudioSource& s) { s.SetVolume(nan); }, 0.0f, 1.0f},
      {"NaN pitch", [nan](AudioSource& s) { s.SetPitch(nan); }, 1.0f, 1.0f},
      {"zero pitch", [](AudioSource& s) { s.SetPitch(0.0f); }, 1.0f, audio::Mixer::kMinPitch},
      {"one semitone up", [](AudioSource& s) { s.SetPitchSemitones(1); }, 1.0f, 1.06f},
      {"an octave up", [](AudioSource& s) { s.SetPitchSemitones(12); }, 1.0f, 2.0121964f},
      {"an octave down", [](AudioSource& s) { s.SetPitchSemitones(-12); }, 1.0f, 0.4969694f},
      {"far too high", [](AudioSource& s) { s.SetPitchSemitones(100); }, 1.0f,
       audio::Mixer::kMaxPitch},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AudioSource* source = MakeSource({});
    c.set(*source);
    EXPECT_EQ(source->volume(), c.volume);
    // Compared with a small tolerance because the semitone pitches come from a rounded power; the
    // volumes above must match exactly.
    EXPECT_FLOAT_EQ(source->pitch(), c.pitch);
  }
}

TEST_F(AudioSourceTest, RefusedPlaysSayWhy) {
  struct Case {
    const char* what;
    std::function<void(AudioSource&)> prepare;
    std::string warning;
  };
  const auto coin = Recipe("audio/sounds/coin");
  const std::vector<Case> cases = {
      {"no clip", [](AudioSource& s) { s.clip = {}; },
       "nothing was played: no sound recipe is set"},
      {"unknown group", [](AudioSource& s) { s.outputGroup = "Musik"; },
       "sound 'audio/sounds/coin' was not played: the mixer has no group 'Musik'"},
      {"disabled", [](AudioSource& s) { s.SetEnabled(false); },
       "AudioSource cannot play while it is disabled or its object is inactive"},
      {"inactive object", [](AudioSource& s) { s.object().SetActive(false); },
       "AudioSource cannot play while it is disabled or its object is inactive"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // All cases share one sink and one device. Two of them expect the same text, so without
    // clearing, the second would count the first one's warning too.
    sink.Clear();
    device().ClearPlays();
    AudioSource* source = MakeSource(coin);
    c.prepare(*source);
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(device().plays().empty());
    EXPECT_EQ(sink.Count(LogLevel::Warning, c.warning), 1);
    // Stops the test before back() is called on an empty list.
    ASSERT_FALSE(sink.entries.empty());
    EXPECT_EQ(sink.entries.back().context, "speaker") << "the warning names the object";
  }
}

// The recipe's misspelt waveform makes synthesis fail. Both plays hit the same failure, yet the
// log must hold one error, so the failed result has to be remembered between attempts.
TEST_F(AudioSourceTest, ARecipeThatCannotBeSynthesisedIsReportedOnceAndPlaysNothing) {
  AudioSource* source = MakeSource(Recipe("audio/sounds/broken", 1.0f, false));
  source->Play();
  source->PlayOneShot(source->clip);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(device().plays().empty());
  // Counts errors of whatever text, so a second report in other words would fail as well.
  EXPECT_EQ(sink.CountLevel(LogLevel::Error), 1);
  EXPECT_EQ(sink.CountContaining(LogLevel::Error,
                                 "sound recipe 'audio/sounds/broken' cannot be synthesised: "
                                 "layers[0].waveform"),
            1);
}

TEST_F(AudioSourceTest, ACopyTakesTheSettingsButNotTheVoices) {
  AudioSource* original = MakeSource(Recipe("audio/sounds/music_loop"), "Music");
  original->loop = true;
  original->SetVolume(0.3f);
  original->SetPitchSemitones(2);
  original->Play();

  SceneObject* copy = engine.Instantiate(original->object());
  auto* twin = copy->GetComponent<AudioSource>();
  ASSERT_NE(twin, nullptr);
  // The same asset entry, not merely an equal recipe: the copy refers to the shared asset.
  EXPECT_EQ(twin->clip.entry(), original->clip.entry());
  EXPECT_EQ(twin->outputGroup, "Music");
  EXPECT_TRUE(twin->loop);
  EXPECT_EQ(twin->volume(), 0.3f);
  EXPECT_EQ(twin->pitch(), original->pitch());
  // playOnAwake is off, so the copy has no reason to start by itself; a playing twin would mean it
  // took over the original's voice.
  EXPECT_FALSE(twin->isPlaying());
  // Had the copy kept the original's voice handle, this call would end the original's sound.
  twin->Stop();
  EXPECT_TRUE(original->isPlaying()) << "stopping the copy leaves the original alone";
}

TEST_F(AudioSourceTest, WithoutAnAudioSystemSourcesDoNothing) {
  // Ends the system before the source exists, so the source never has one to play through.
  system.reset();
  AudioSource* source = MakeSource(Recipe("audio/sounds/coin"));
  source->playOnAwake = true;
  // Switching off and on takes the playOnAwake path as well, which must also cope without a
  // system.
  source->SetEnabled(false);
  source->SetEnabled(true);
  source->Play();
  source->PlayOneShot(source->clip);
  source->SetVolume(0.5f);
  EXPECT_FALSE(source->isPlaying());
  source->Stop();
  // The setting is stored even though there is no voice to pass it to.
  EXPECT_EQ(source->volume(), 0.5f);
  EXPECT_TRUE(sink.entries.empty());
}

}  // namespace
}  // namespace engine::testing
