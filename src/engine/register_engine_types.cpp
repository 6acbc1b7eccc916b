/*
 * Binds the type names used by content to the engine's C++ classes. One call fills three tables:
 * the component registry and the animatable properties, both owned by the engine, and the record
 * types of the asset database passed in.
 */
#include "engine/register_engine_types.h"

#include "engine/animation/register_animation_types.h"
#include "engine/audio/audio_records.h"
#include "engine/audio_scene/audio_listener.h"
#include "engine/audio_scene/audio_source.h"
#include "engine/content/asset_database.h"
#include "engine/content/component_registry.h"
#include "engine/engine.h"
#include "engine/physics/layers.h"
#include "engine/physics_scene/collider.h"
#include "engine/physics_scene/rigidbody.h"
#include "engine/render_scene/graphics_components.h"
#include "engine/render_scene/graphics_properties.h"
#include "engine/ui/register_ui_types.h"

namespace engine {

// Components go to the engine's registry and records to assets. Each string is the name content
// uses, so changing one here means changing the content that mentions it.
void RegisterEngineTypes(Engine& engine, AssetDatabase& assets) {
  ComponentRegistry& components = engine.registry();
  components.Register<BoxCollider>("BoxCollider");
  components.Register<SphereCollider>("SphereCollider");
  components.Register<CapsuleCollider>("CapsuleCollider");
  components.Register<Rigidbody>("Rigidbody");
  components.Register<MeshRenderer>("MeshRenderer");
  components.Register<Camera>("Camera");
  components.Register<Light>("Light");
  components.Register<RenderSettings>("RenderSettings");
  components.Register<TextMesh>("TextMesh");
  components.Register<ParticleSystem>("ParticleSystem");
  components.Register<AudioSource>("AudioSource");
  components.Register<AudioListener>("AudioListener");
  // UI types need both tables: the registry for the components and the property table for what
  // animations may drive.
  ui::RegisterUiTypes(components, engine.animatableProperties());
  assets.RegisterRecord<render::Material>("Material");
  assets.RegisterRecord<physics::LayerTable>("LayerTable");
  audio::RegisterAudioRecords(assets);
  // Animation likewise spans two tables, adding components as well as asset records.
  RegisterAnimationTypes(components, assets);
  RegisterGraphicsAnimatableProperties(engine.animatableProperties());
}

}  // namespace engine
