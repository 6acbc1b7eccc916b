/*
 * Turns a sound record into a live scene object, either a copy of the prepared template or a bare
 * object given a source and an SFXInstance. The record's clip and group are laid over what the
 * source already has, and playback starts last, once both are in place.
 */
#include "toolkit/audio/sfx.h"

#include <string>

#include "engine/audio_scene/audio_source.h"
#include "engine/engine.h"
#include "engine/scene/scene_object.h"
#include "toolkit/audio/sfx_instance.h"

namespace toolkit {

SFXInstance* SFX::Play(engine::Transform* parent) const {
  if (empty() || parent == nullptr || !parent->object()->activeInHierarchy())
    return nullptr;
  engine::SceneObject* owner = parent->object();
  engine::Engine& e = owner->engine();
  engine::SceneObject* made = nullptr;
  if (SFXInstance* prefab = customPrefab.Get()) {
    made = e.Instantiate(prefab->object(), parent);
  } else {
    // Built inactive so that the instance sees its source when it is created.
    made = e.CreateObject("SFX", owner);
    made->SetActive(false);
    made->AddComponent<engine::AudioSource>();
    made->AddComponent<SFXInstance>();
    made->SetActive(true);
  }
  made->transform().SetLocalPosition(glm::vec3(0.0f));
  auto* instance = made->GetComponent<SFXInstance>();
  engine::AudioSource* source = instance != nullptr ? instance->audioSource.Get() : nullptr;
  if (source == nullptr)
    source = made->GetComponent<engine::AudioSource>();
  if (source == nullptr) {
    e.log().Warning("An SFX prefab has no AudioSource: nothing is played", made);
    return instance;
  }
  // An unset clip keeps the one the template brought, which is why the object's name is taken from
  // the source's clip and not from this record.
  if (clip)
    source->clip = clip;
  if (!group.empty())
    source->outputGroup = group;
  const engine::AssetEntry* entry = source->clip.entry();
  made->SetName(entry != nullptr ? "SFX_" + entry->name : std::string("SFX_noclip"));
  source->Play();
  return instance;
}

}  // namespace toolkit
