// Sound effects, the sound switches and music, and the random clip player of footsteps.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/decibels.h"
#include "engine/audio_scene/audio_source.h"
#include "toolkit/audio/sfx.h"
#include "toolkit/toolkit_world.h"

namespace toolkit {
namespace {

using testing::ToolkitWorld;

TEST(SFX, AnEmptyRecordOrAnInactiveMakerPlaysNothing) {
  ToolkitWorld f;
  engine::SceneObject* maker = f.engine.CreateObject("Maker");
  // A default record has neither a clip nor a prepared object, so there is nothing to play even
  // for an active maker.
  EXPECT_EQ(SFX{}.Play(&maker->transform()), nullptr);
  SFX sound;
  sound.clip = f.Sound("coin");
  EXPECT_EQ(sound.Play(nullptr), nullptr);
  maker->SetActive(false);
  EXPECT_EQ(sound.Play(&maker->transform()), nullptr);
  // The refusal comes before any child is made, so no silent sound object is left under the maker.
  EXPECT_EQ(maker->childCount(), 0u);
  EXPECT_TRUE(f.TakePlays().empty());
}

TEST(SFX, PlaysInANamedChildOfTheMakerOnItsGroupAndGoesWhenTheClipEnds) {
  ToolkitWorld f;
  engine::SceneObject* maker = f.engine.CreateObject("Maker");
  maker->transform().SetPosition({3, 0, 0});
  SFX sound;
  // At 60 frames a second a quarter of a second is 15 frames: the sound is still there after 10
  // and gone after 20.
  sound.clip = f.Sound("jingle", 0.25f);
  sound.group = "Music";
  SFXInstance* instance = sound.Play(&maker->transform());
  ASSERT_NE(instance, nullptr);
  EXPECT_EQ(instance->object().name(), "SFX_jingle");
  EXPECT_EQ(instance->transform().parent(), &maker->transform());
  EXPECT_EQ(instance->transform().position(), glm::vec3(3, 0, 0));
  // Plays are recorded as clip name, then @, then mixer group.
  EXPECT_EQ(f.TakePlays(), std::vector<std::string>{"jingle@Music"});
  // The reference turns false once the instance is destroyed; the raw pointer must not be used
  // after that.
  const engine::Ref<SFXInstance> alive(instance);
  f.Frames(10);
  EXPECT_TRUE(alive);
  f.Frames(10);  // past the clip's quarter second
  EXPECT_FALSE(alive);
}

TEST(SFX, ASoundStopsAtOnceWhenItsMakerIsDeactivated) {
  ToolkitWorld f;
  engine::SceneObject* maker = f.engine.CreateObject("Maker");
  SFX sound;
  // Five seconds is far longer than the test runs, so the clip's end cannot be what stops the
  // sound.
  sound.clip = f.Sound("long", 5);
  SFXInstance* instance = sound.Play(&maker->transform());
  engine::AudioSource* source = instance->audioSource.Get();
  ASSERT_TRUE(source->isPlaying());
  const engine::Ref<SFXInstance> alive(instance);
  maker->SetActive(false);
  // The source is silent at once, but its object is still there to be asked; it is gone only after
  // the next frame.
  EXPECT_FALSE(source->isPlaying());
  f.Frames(1);
  EXPECT_FALSE(alive);
}

TEST(SFX, APreparedSoundObjectIsCopiedInsteadOfTheDefaultOne) {
  ToolkitWorld f;
  engine::SceneObject* prefab = f.engine.CreateTemplateObject("SoftVoice");
  auto* prepared = prefab->AddComponent<engine::AudioSource>();
  prepared->SetVolume(0.25f);
  // The clip belongs to the prepared object and the record has none of its own, so the sound's
  // name has to come from the copy.
  prepared->clip = f.Sound("whisper");
  SFX sound;
  sound.customPrefab = prefab->AddComponent<SFXInstance>();
  SFXInstance* instance = sound.Play(&f.engine.CreateObject("Maker")->transform());
  ASSERT_NE(instance, nullptr);
  EXPECT_EQ(instance->object().name(), "SFX_whisper");
  ASSERT_EQ(f.device().plays().size(), 1u);
  EXPECT_FLOAT_EQ(f.device().plays()[0].volume, 0.25f);
}

TEST(SFXInstance, ScaleStepsAddUpAndWrapAroundTheScale) {
  // Steps are summed from the start of the pattern: three give 2 + 2 + 1 = 5, and five wrap around
  // to add 2 + 2 again, giving 9. An empty pattern gives 0 instead of dividing by its length.
  EXPECT_EQ(SFXInstance::ScaleSemitones(3, {2, 2, 1}), 5);
  EXPECT_EQ(SFXInstance::ScaleSemitones(5, {2, 2, 1}), 9);
  EXPECT_EQ(SFXInstance::ScaleSemitones(4, {}), 0);
  EXPECT_EQ(SFXInstance::ScaleSemitones(0, {2}), 0);
}

TEST(AudioManager, TheSwitchesSetTheListenerAndBothGroups) {
  for (bool on : {false, true}) {
    ToolkitWorld f;
    engine::SceneObject* o = f.engine.CreateObject("Audio");
    // Inactive until the listener is set, so the manager does not become active without one.
    o->SetActive(false);
    auto* manager = o->AddComponent<AudioManager>();
    manager->listener = f.listener;
    o->SetActive(true);
    // Sets the opposite first, so the second call has to change every switch and cannot pass on
    // the starting state.
    manager->Setup(!on, !on, !on);
    manager->Setup(on, on, on);
    SCOPED_TRACE(on);
    EXPECT_EQ(f.listener->enabled(), on);
    EXPECT_EQ(f.audio->muted(), !on);
    // -100 dB is below the mixer's floor: it reads back as silence.
    const float expected = on ? 0.0f : engine::audio::kSilenceDb;
    EXPECT_EQ(f.audio->GetParameter("SFXVolume"), expected);
    EXPECT_EQ(f.audio->GetParameter("MusicVolume"), expected);
  }
}

TEST(AudioManager, WithoutAListenerSetTheScenesListenerIsSwitched) {
  ToolkitWorld f;
  auto* manager = f.engine.CreateObject("Audio")->AddComponent<AudioManager>();
  manager->SetMasterEnabled(false);
  // The listener that was found is also stored in the manager.
  EXPECT_EQ(manager->listener.Get(), f.listener);
  EXPECT_FALSE(f.listener->enabled());
  EXPECT_TRUE(f.audio->muted());
}

TEST(AudioManager, TheMusicGroupAndTheEffectsGroupSwitchApart) {
  ToolkitWorld f;
  auto* manager = f.engine.CreateObject("Audio")->AddComponent<AudioManager>();
  manager->SetMusicEnabled(false);
  EXPECT_EQ(f.audio->GetParameter("MusicVolume"), engine::audio::kSilenceDb);
  EXPECT_EQ(f.audio->GetParameter("SFXVolume"), 0.0f);
  // From here the two groups trade places, which shows that switching one leaves the other as it
  // was.
  manager->SetSFXEnabled(false);
  manager->SetMusicEnabled(true);
  EXPECT_EQ(f.audio->GetParameter("MusicVolume"), 0.0f);
  EXPECT_EQ(f.audio->GetParameter("SFXVolume"), engine::audio::kSilenceDb);
}

TEST(AudioManager, PlayMusicSwitchesTracksAndACrossFadeMovesTheVolumesAcross) {
  ToolkitWorld f;
  auto* manager = f.engine.CreateObject("Audio")->AddComponent<AudioManager>();
  auto MakeTrack = [&f](const std::string& name) {
    auto* source = f.engine.CreateObject(name)->AddComponent<engine::AudioSource>();
    // A long, looping clip, so a track that stops playing was stopped by the manager and did not
    // simply run out.
    source->clip = f.Sound(name, 30);
    source->loop = true;
    source->outputGroup = "Music";
    return source;
  };
  engine::AudioSource* menu = MakeTrack("menu");
  engine::AudioSource* run = MakeTrack("run");
  manager->PlayMusic(menu);
  EXPECT_TRUE(menu->isPlaying());
  EXPECT_FLOAT_EQ(menu->volume(), 1);
  manager->CrossFadeMusic(run, 1.0f);
  // The new track counts as the current one from the start of the fade, not from its end.
  EXPECT_EQ(manager->currentMusicSource.Get(), run);
  EXPECT_TRUE(run->isPlaying());
  f.Frames(30);
  // Half of the one-second fade has passed. The tolerance of 0.02 allows for about one frame,
  // since a frame moves the volume by 1/60.
  EXPECT_NEAR(menu->volume(), 0.5f, 0.02f);
  EXPECT_NEAR(run->volume(), 0.5f, 0.02f);
  // One frame more than the remaining half second, so the fade is surely over.
  f.Frames(31);
  EXPECT_FALSE(menu->isPlaying());
  EXPECT_FLOAT_EQ(run->volume(), 1);
  EXPECT_FALSE(manager->crossFading());
  manager->PlayMusic(menu);  // a plain switch stops the current track
  EXPECT_FALSE(run->isPlaying());
  EXPECT_TRUE(menu->isPlaying());
}

TEST(RandomAudioWithDelay, PlaysAtMostOnceEveryMinDelayTimesItsRatio) {
  struct Case {
    float ratio;
    int plays;  // in one second of calls every frame
  };
  // The gap is 0.25 seconds times the ratio. Ratio 1 waits 15 frames and plays at frames 0, 15, 30
  // and 45; ratio 2 waits 30 and plays twice; ratio 0.1 waits 1.5 frames, so every second call
  // plays, 30 in all.
  for (const Case c : {Case{1, 4}, Case{2, 2}, Case{0.1f, 30}}) {
    ToolkitWorld f;
    engine::SceneObject* o = f.engine.CreateObject("Feet");
    o->SetActive(false);
    auto* feet = o->AddComponent<RandomAudioWithDelay>();
    // The audio source is added after the component that plays through it, so the object stays
    // inactive until both are there.
    o->AddComponent<engine::AudioSource>();
    feet->randomClips = {f.Sound("step_a", 0.05f), f.Sound("step_b", 0.05f)};
    feet->minDelay = 0.25f;
    o->SetActive(true);
    feet->SetRatioMinDelay(c.ratio);
    for (int frame = 0; frame < 60; ++frame) {
      feet->PlayNext();
      f.Frames(1);
    }
    SCOPED_TRACE(c.ratio);
    const std::vector<std::string> plays = f.TakePlays();
    EXPECT_EQ(static_cast<int>(plays.size()), c.plays);
    for (const std::string& play : plays)
      EXPECT_TRUE(play == "step_a@SFX" || play == "step_b@SFX") << play;
  }
}

TEST(RandomAudioWithDelay, WithoutClipsNothingPlaysAndTheFirstRealCallStillPlays) {
  ToolkitWorld f;
  engine::SceneObject* o = f.engine.CreateObject("Feet");
  o->SetActive(false);
  auto* feet = o->AddComponent<RandomAudioWithDelay>();
  o->AddComponent<engine::AudioSource>();
  feet->minDelay = 10;
  o->SetActive(true);
  feet->PlayNext();
  // A call that finds no clips must not count as a play. With a delay of 10 seconds, a recorded
  // time would silence the call below.
  EXPECT_LT(feet->lastPlayTime(), 0);
  feet->randomClips = {f.Sound("step")};
  feet->PlayNext();
  EXPECT_EQ(f.TakePlays(), std::vector<std::string>{"step@SFX"});
}

}  // namespace
}  // namespace toolkit
