/*
 * Plays an effect on a copy of its template: PlayInstance settles spawner and parent, takes a copy
 * from the pools, places and activates it, then runs PlayCopy on the copy's own FX. PlayCopy
 * starts the animator, particles, sound and camera trigger, skipping whichever is not set. PlayNow
 * takes the same path with no spawner or parent named.
 */
#include "toolkit/fx/fx.h"

#include "engine/content/operations.h"
#include "engine/content/reflect.h"
#include "engine/engine.h"
#include "engine/scene/scene_object.h"
#include "toolkit/fx/fx_cam_animator.h"
#include "toolkit/pools_manager.h"

namespace toolkit {

FX* FX::PlayInstance(engine::Transform* spawnerObj, engine::Transform* otherParent) {
  engine::Transform* spawner = spawnerObj != nullptr ? spawnerObj : defaultSpawningCont.Get();
  engine::Transform* parent = otherParent != nullptr ? otherParent : spawner;
  engine::SceneObject* copy = PoolsManager::InstantiateObject(
      object(), parent, glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f), false);
  if (copy == nullptr)
    return nullptr;
  // With a separate parent the copy belongs to one object but appears where the spawner stands.
  // Without a spawner it stays at the parent's origin.
  if (parent != nullptr && spawner != nullptr)
    copy->transform().SetPositionAndRotation(spawner->position(), spawner->rotation());
  // Activation has to come before PlayCopy, because SFX::Play returns null for a transform that is
  // not active in the hierarchy. Below an inactive parent the copy therefore still gets no sound.
  copy->SetActive(true);
  FX* played = copy->GetComponent<FX>();
  if (played != nullptr)
    played->PlayCopy();
  return played;
}

FX* FX::TryPlayInstance(FX* fx, engine::Transform* spawnerObj, engine::Transform* otherParent) {
  return fx != nullptr ? fx->PlayInstance(spawnerObj, otherParent) : nullptr;
}

void FX::PlayNow() {
  PlayInstance(nullptr, nullptr);
}

void FX::PlayCopy() {
  if (engine::Animator* a = animator.Get())
    a->SetTrigger("Play");
  PlayParticles();
  if (!soundFx.empty())
    sfxInstance_ = soundFx.Play(&transform());
  if (!cameraTrigger.empty()) {
    if (FXCamAnimator* cam = FXCamAnimator::OnMainCamera(engine()))
      cam->Trigger(cameraTrigger);
  }
}

void FX::PlayParticles() {
  if (engine::ParticleSystem* p = particles.Get())
    p->Play();
  for (const auto& element : particlesArray) {
    if (engine::ParticleSystem* p = element.Get())
      p->Play();
  }
}

void FX::StopParticles() {
  if (engine::ParticleSystem* p = particles.Get())
    p->Stop();
  for (const auto& element : particlesArray) {
    if (engine::ParticleSystem* p = element.Get())
      p->Stop();
  }
}

void FX::DescribeOperations(engine::OperationsBuilder<FX>& ops) {
  ops.Add("PlayNow", &FX::PlayNow);
  ops.Add("PlayParticles", &FX::PlayParticles);
  ops.Add("StopParticles", &FX::StopParticles);
}

void FX::Reflect(engine::Visitor& v) {
  v("animator", animator);
  v("particles", particles);
  v("particlesArray", particlesArray);
  v("soundFx", soundFx);
  v("cameraTrigger", cameraTrigger);
  v("defaultSpawningCont", defaultSpawningCont);
}

}  // namespace toolkit
