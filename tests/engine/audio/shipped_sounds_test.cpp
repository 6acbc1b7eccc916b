// Every sound the game plays is a recipe in content/audio/sounds; these checks keep the
// shipped set complete, valid and at sensible levels.

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/audio/synth.h"
#include "engine/audio/wav_file.h"
#include "engine/content/json_reader.h"

namespace engine::audio {
namespace {

namespace fs = std::filesystem;

const fs::path& SoundsFolder() {
  static const fs::path folder = fs::path(FS_SOURCE_DIR) / "content/audio/sounds";
  return folder;
}

// The clip of content/audio/sounds/NAME.json, or null after reporting why.
std::shared_ptr<const AudioClip> Synthesise(const std::string& name) {
  std::ifstream in(SoundsFolder() / (name + ".json"));
  if (!in) {
    ADD_FAILURE() << name << ".json is missing";
    return nullptr;
  }
  std::stringstream text;
  text << in.rdbuf();
  SoundRecipe recipe;
  const ReadResult read = FromJson(text.str(), recipe);
  if (!read.ok()) {
    ADD_FAILURE() << name << ": " << read.Message();
    return nullptr;
  }
  std::string error;
  auto clip = Synthesize(recipe, name, error);
  if (clip == nullptr)
    ADD_FAILURE() << name << ": " << error;
  return clip;
}

// Synthesise, once per good recipe for the whole program (the music takes a while
// unoptimised); a broken one fails every test that loads it.
std::shared_ptr<const AudioClip> Load(const std::string& name) {
  static std::map<std::string, std::shared_ptr<const AudioClip>> clips;
  if (auto it = clips.find(name); it != clips.end())
    return it->second;
  auto clip = Synthesise(name);
  if (clip != nullptr)
    clips.emplace(name, clip);
  return clip;
}

std::vector<std::string> ShippedNames() {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(SoundsFolder())) {
    if (entry.path().extension() == ".json")
      names.push_back(entry.path().stem().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

TEST(ShippedSounds, EverySoundTheGameNeedsIsThere) {
  const std::vector<std::string> shipped = ShippedNames();
  for (const char* needed :
       {"coin", "bad_item", "tier_up", "tier_down", "gate_pass", "slot_win", "slot_lose",
        "checkpoint", "key", "button_click", "win_jingle", "lose_sting", "footstep", "music_loop",
        "shop_buy", "shop_equip", "gacha_start", "gacha_step", "gacha_result"}) {
    EXPECT_TRUE(std::find(shipped.begin(), shipped.end(), needed) != shipped.end()) << needed;
  }
}

TEST(ShippedSounds, AreAudibleUnclippedAndStartAndEndSilent) {
  for (const std::string& name : ShippedNames()) {
    SCOPED_TRACE(name);
    const auto clip = Load(name);
    if (clip == nullptr)
      continue;
    const auto& s = clip->samples();
    float peak = 0.0f;
    double energy = 0.0;
    for (const float sample : s) {
      peak = std::max(peak, std::abs(sample));
      energy += static_cast<double>(sample) * sample;
    }
    const double rms = std::sqrt(energy / static_cast<double>(s.size()));
    EXPECT_LE(peak, 0.9f) << "headroom for sounds that overlap";
    EXPECT_GE(peak, 0.3f);
    EXPECT_GE(rms, 0.05);
    EXPECT_LT(std::abs(s.front()), 1e-3f) << "starts without a click";
    EXPECT_LT(std::abs(s.back()), 1e-3f) << "ends without a click";
  }
}

TEST(ShippedSounds, LengthsFitTheirUse) {
  struct Case {
    const char* name;
    double shortest;
    double longest;
  };
  const Case cases[] = {{"button_click", 0.02, 0.1}, {"footstep", 0.05, 0.2},
                        {"coin", 0.1, 0.5},          {"win_jingle", 2.0, 2.0},
                        {"lose_sting", 1.0, 1.0},    {"music_loop", 8.0, 16.0}};
  for (const Case& c : cases) {
    const auto clip = Load(c.name);
    if (clip == nullptr)
      continue;
    EXPECT_GE(clip->length(), c.shortest) << c.name;
    EXPECT_LE(clip->length(), c.longest) << c.name;
  }
}

// The music loops with no click: the jump from its last sample back to its first is no
// bigger than the ones inside it.
TEST(ShippedSounds, MusicLoopsSeamlessly) {
  const auto clip = Load("music_loop");
  ASSERT_NE(clip, nullptr);
  const auto& s = clip->samples();
  float largestStep = 0.0f;
  for (std::size_t i = 1; i < s.size(); ++i) {
    largestStep = std::max(largestStep, std::abs(s[i] - s[i - 1]));
  }
  EXPECT_LT(std::abs(s.front() - s.back()), 0.01f);
  EXPECT_LT(std::abs(s.front() - s.back()), largestStep);
}

// A listening aid, off by default: writes every shipped sound as a WAV file to
// /tmp/fortune-sprint-sounds for sox or an editor. Run it with
//   engine_tests --gtest_also_run_disabled_tests --gtest_filter='*RenderToWav*'
TEST(ShippedSounds, DISABLED_RenderToWav) {
  const fs::path folder = fs::temp_directory_path() / "fortune-sprint-sounds";
  fs::create_directories(folder);
  for (const std::string& name : ShippedNames()) {
    const auto clip = Load(name);
    if (clip == nullptr)
      continue;
    std::string error;
    EXPECT_TRUE(WriteWav(*clip, (folder / (name + ".wav")).string(), error)) << error;
  }
  std::printf("sounds written to %s\n", folder.string().c_str());
}

}  // namespace
}  // namespace engine::audio
