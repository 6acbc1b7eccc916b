#pragma once
// SFX: the sound effect that a component embeds and plays on a game event. Playing one
// creates a short-lived sound object below the given transform (so it follows that object
// and dies with it); nothing is pooled. Content:
//   "GoodItem": {"clip": "@audio/sounds/coin", "group": "SFX"}
// or, for a prepared sound object, {"customPrefab": "@audio/sfx/soft_voice"}.

#include <string>

#include "engine/audio/sound_recipe.h"
#include "engine/content/asset_ref.h"
#include "engine/content/reflect.h"
#include "engine/scene/ref.h"
#include "toolkit/audio/sfx_instance.h"

namespace engine {
class Transform;
}

namespace toolkit {

struct SFX {
  // A template whose root carries an SFXInstance (and its AudioSource), copied instead of
  // the default sound object; optional.
  engine::Ref<SFXInstance> customPrefab;
  engine::AssetRef<engine::audio::SoundRecipe> clip;  // optional
  std::string group;  // the mixer group ("SFX", "Music"); empty keeps the source's own

  // Neither a clip nor a prepared sound object: playing it does nothing.
  [[nodiscard]] bool empty() const { return !clip && !customPrefab; }

  // Starts the sound in a new object named "SFX_<clip>" ("SFX_noclip" without one) at
  // the local origin of `parent`, and returns its instance. Returns null, playing
  // nothing, when the record is empty or `parent` is null or not active in the hierarchy
  // (an inactive object cannot make a sound).
  SFXInstance* Play(engine::Transform* parent) const;

  void reflect(engine::Visitor& v) {
    v("customPrefab", customPrefab);
    v("clip", clip);
    v("group", group);
  }
};

}  // namespace toolkit
