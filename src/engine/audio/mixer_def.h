#pragma once
// The mixer's group tree, from content/audio/mixer.json:
//
//   {"type": "MixerDef", "groups": [
//     {"name": "Master", "parameter": "MasterVolume", "defaultDb": 0},
//     {"name": "SFX", "parent": "Master", "parameter": "SFXVolume", "defaultDb": 0},
//     {"name": "Music", "parent": "Master", "parameter": "MusicVolume", "defaultDb": -4}]}
//
// A voice in a group is heard at the product of the gains of its group and every group
// above it, so the master level and each bus are set independently (the settings screen
// drives the exposed parameters).

#include <cstddef>
#include <string>
#include <vector>

#include "engine/content/reflect.h"

namespace engine::audio {

struct MixerGroupDef {
  std::string name;
  // The group above this one; empty for the root.
  std::string parent;
  // The name the group's volume is set by (SetParameter); empty keeps it at defaultDb.
  std::string parameter;
  float defaultDb = 0.0f;

  void reflect(Visitor& v) {
    v("name", name);
    v("parent", parent);
    v("parameter", parameter);
    v("defaultDb", defaultDb);
  }
};

struct MixerDef {
  static constexpr std::size_t kMaxGroups = 16;

  // The first group is the root; every other names a parent listed before it, which
  // keeps the tree free of cycles.
  std::vector<MixerGroupDef> groups;

  void reflect(Visitor& v) { v("groups", groups); }
  // Reading content: an invalid tree is an error of the read, naming the problem.
  void OnAfterDeserialize() const;

  // The first problem: no groups, too many, an empty or repeated name, a root with a
  // parent, a parent that is not listed before its child, a repeated parameter name or
  // a default level that is not a number. Empty when the tree is fine. The content loader
  // reports it with the file's name.
  [[nodiscard]] std::string Validate() const;

  // Master → SFX and Music, exposed as MasterVolume, SFXVolume and MusicVolume, all at
  // 0 dB: what the game uses when its content has no mixer.
  [[nodiscard]] static MixerDef Default();
};

}  // namespace engine::audio
