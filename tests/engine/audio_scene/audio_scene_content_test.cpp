// Sources and listeners as content names them, and the shipped sounds played through
// them.

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/mixer_def.h"
#include "engine/audio/null_audio_device.h"
#include "engine/audio_scene/audio_listener.h"
#include "engine/audio_scene/audio_source.h"
#include "engine/audio_scene/audio_system.h"
#include "engine/content/asset_database.h"
#include "engine/engine.h"
#include "engine/register_engine_types.h"
#include "support/temp_folder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// A content folder of the shipped audio plus the files a test writes, removed afterwards.
class AudioContentTest : public ::testing::Test {
 protected:
  // The types must be registered before Load can read any content that uses them. The shipped
  // files are copied under "audio", so ids such as audio/mixer and @audio/sounds/music_loop
  // resolve as they do in the real content folder.
  AudioContentTest() {
    engine.log().SetStderrEnabled(false);
    RegisterEngineTypes(engine, assets);
    fs::copy(fs::path(FS_SOURCE_DIR) / "content" / "audio", folder_ / "audio",
             fs::copy_options::recursive);
  }

  // The name is relative to the temporary folder. Writing loads nothing, so a test must write its
  // files before it calls Load.
  void Write(const std::string& name, const std::string& text) { folder_.WriteFile(name, text); }
  // Loads the whole folder, shipped audio included, and returns one line per error; an empty list
  // means that everything loaded.
  std::vector<std::string> Load() {
    std::vector<std::string> lines;
    for (const ContentError& e : assets.LoadFolder(folder_.Str()))
      lines.push_back(e.ToString());
    return lines;
  }

  Engine engine;
  AssetDatabase assets{engine};

 private:
  fs_test::TempFolder folder_;
};

TEST_F(AudioContentTest, ASceneWithAListenerPlaysItsMusicOnAwake) {
  Write("scenes/menu.json", R"({"type": "Scene", "objects": [
      {"name": "Camera", "components": [{"type": "AudioListener"}]},
      {"name": "Music", "components": [{"type": "AudioSource",
          "clip": "@audio/sounds/music_loop", "volume": 0.7, "pitch": 1.5, "loop": true,
          "playOnAwake": true, "outputGroup": "Music"}]},
      {"name": "Clicks", "components": [{"type": "AudioSource",
          "clip": "@audio/sounds/button_click"}]}]})");
  ASSERT_EQ(Load(), std::vector<std::string>{});
  const auto* mixer = assets.Find<audio::MixerDef>("audio/mixer");
  ASSERT_NE(mixer, nullptr);
  // The system must exist before the scene is instantiated, because the music source asks for
  // playback during InstantiateRoots, with no update afterwards. The system takes ownership of the
  // device.
  AudioSystem system(engine, std::make_unique<audio::NullAudioDevice>(*mixer, engine.log()));
  const std::vector<SceneObject*> roots = engine.InstantiateRoots(*assets.FindScene("scenes/menu"));
  ASSERT_EQ(roots.size(), 3u);

  EXPECT_FALSE(system.muted());
  EXPECT_EQ(system.GetParameter("MusicVolume"), -4.0f) << "the shipped mixer's level";
  // The cast holds because the system was given a NullAudioDevice above.
  const auto& device = static_cast<audio::NullAudioDevice&>(system.device());
  // Two sources exist, but only Music sets playOnAwake, so there is exactly one request.
  ASSERT_EQ(device.plays().size(), 1u);
  EXPECT_EQ(device.plays()[0].clip, "music_loop");
  EXPECT_EQ(device.plays()[0].group, "Music");
  EXPECT_EQ(device.plays()[0].volume, 0.7f);
  EXPECT_EQ(device.plays()[0].pitch, 1.5f);
  EXPECT_TRUE(device.plays()[0].loop);

  // Roots come in the order of the scene's objects, so index 2 is Clicks. It sets nothing but its
  // clip, which makes its other fields show the defaults.
  auto* clicks = roots[2]->GetComponent<AudioSource>();
  ASSERT_NE(clicks, nullptr);
  EXPECT_EQ(clicks->outputGroup, "SFX") << "the default group";
  EXPECT_EQ(clicks->volume(), 1.0f);
  EXPECT_FALSE(clicks->loop);
  EXPECT_FALSE(clicks->isPlaying()) << "playOnAwake is off by default";
  clicks->PlayOneShot(clicks->clip);
  EXPECT_EQ(device.plays().back().clip, "button_click");
  EXPECT_EQ(device.plays().back().group, "SFX");
}

TEST_F(AudioContentTest, BadSourceSettingsAreErrorsNamingTheField) {
  struct Case {
    const char* name;
    const char* fields;
    std::string error;
  };
  // Each entry breaks one field of an otherwise valid source. The last one points to an asset that
  // exists but has the wrong type, which is a different fault from a missing asset.
  const std::vector<Case> cases = {
      {"loud", R"("volume": 1.5)",
       "$.root.components[0].volume: volume must be between 0 and 1, got 1.5"},
      {"still", R"("pitch": 0)",
       "$.root.components[0].pitch: pitch must be between 0.0625 and 8, got 0"},
      {"nowhere", R"("outputGroup": "")",
       "$.root.components[0].outputGroup: outputGroup must name a mixer group (\"SFX\", "
       "\"Music\")"},
      {"mixed_up", R"("clip": "@audio/mixer")",
       "$.root.components[0].clip: '@audio/mixer' is a MixerDef, not the expected type"},
  };
  for (const Case& c : cases) {
    // The pieces join into a template with a single AudioSource. The case name becomes the file
    // name, which ties each error to its case.
    Write(std::string("props/") + c.name + ".json",
          std::string(R"({"type": "Template", "root": {"name": "Radio", "components": [)") +
              R"({"type": "AudioSource", )" + c.fields + "}]}}");
  }
  const std::vector<std::string> errors = Load();
  // One error per file also shows that a broken file does not stop the rest from loading.
  ASSERT_EQ(errors.size(), cases.size()) << ::testing::PrintToString(errors);
  for (const Case& c : cases) {
    const std::string prefix = std::string("props/") + c.name + ".json: " + c.error;
    // Counting matches by prefix leaves the order of the errors open and allows more text after
    // the expected part.
    EXPECT_EQ(std::count_if(errors.begin(), errors.end(),
                            [&](const std::string& e) { return e.starts_with(prefix); }),
              1)
        << prefix;
  }
}

}  // namespace
}  // namespace engine
