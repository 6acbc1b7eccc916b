#pragma once
// How the engine's folders split: engine/<module>/ is a back end that knows no scene
// object (audio/ the mixer and the device, render/ the GL renderer, physics/ the
// collision world). It includes only core/, its own folder, other back ends and the
// content's records (content/reflect.h, asset refs, the asset database its record
// types register with); never scene/, the components or this header. Beside it,
// engine/<module>_scene/ holds the components and the system that put that back end
// into the scene (audio_scene/, render_scene/, physics_scene/). animation/ and ui/ are
// scene modules with no back end of their own; scene/ holds objects, components and
// routines, content/ the asset database.
//
// Engine: the context every scene object lives in. One per game (tests build a fresh one
// per case). It owns the objects, the clocks, the log, the global random source, the
// registries the content is read against (components, animatable properties, state
// behaviours, UI sprites) and the routines, and runs the frame order:
//   1. platform events → input (systems' BeginFrame)
//   2. first-active callbacks of components that have not had theirs
//   3. physics steps while the scaled accumulator holds a step (at most 5 per frame):
//      per-step callbacks; then systems' AfterPhysicsCallbacks (moved transforms reach
//      the physics world, overlap pass, trigger messages); routines waiting for a step
//   4. per-frame callbacks; delayed calls; routines waiting for a frame or for seconds
//   5. after-update callbacks; systems' AfterLateUpdate (animators, camera)
//   6. systems' Render
//   7. routines waiting for the end of the frame; deferred destroys; systems' EndFrame

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/content/component_registry.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/fwd.h"
#include "engine/input/input_state.h"
#include "engine/physics/layers.h"
#include "engine/scene/component_pass_list.h"
#include "engine/scene/handle_table.h"
#include "engine/scene/routine_scheduler.h"
#include "engine/scene/scene_object.h"

namespace engine {

namespace detail {
class EngineAccess;
}  // namespace detail

// The screen orientations the game allows, and whether it turns with the device.
struct ScreenOrientations {
  bool autorotateToPortrait = true;
  bool autorotateToPortraitUpsideDown = false;
  bool autorotateToLandscapeLeft = false;
  bool autorotateToLandscapeRight = false;
  bool autoRotation = false;  // false: fixed in portrait
};

// What the platform gives the game: the player data folder and the preference store.
// Null in tests that do not need them.
struct PlatformServices {
  FileStore* files = nullptr;
  Preferences* preferences = nullptr;
  int deviceLanguage = -1;  // a SystemLanguage value, -1 before detection
  // Development overrides given at launch (the desktop command line; launch extras on
  // phones), by name: "cohort" forces an A/B cohort for this run without saving it.
  std::unordered_map<std::string, std::string> launchOverrides;
  // Whether the device lets the screen turn with it: Android's system setting
  // "accelerometer_rotation" read through the platform bridge; the desktop window follows
  // its own shape (true while it is resizable). Empty, or nullopt from it: no answer.
  std::function<std::optional<bool>()> readAutoRotation;
  // Which orientations the screen may take, as last set by the game (ScreenAutorotation).
  // Phones apply them; the desktop window keeps the shape the player gives it.
  ScreenOrientations screenOrientations;
};

struct EngineConfig {
  // Headless frames advance every clock by `fixedFrameDelta`, whatever the wall clock
  // says, so a seeded run repeats exactly.
  bool headless = true;
  double fixedFrameDelta = 1.0 / 60.0;
  int maxPhysicsStepsPerFrame = 5;
  std::optional<std::uint32_t> seed;  // the global random source and game clock seeds
};

// A back end plugged into the frame order (physics world, input, renderer, animators).
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual void BeginFrame(Engine& /*engine*/) {}
  virtual void AfterPhysicsCallbacks(Engine& /*engine*/) {}
  virtual void AfterLateUpdate(Engine& /*engine*/) {}
  virtual void Render(Engine& /*engine*/) {}
  virtual void EndFrame(Engine& /*engine*/) {}
};

class Engine {
 public:
  explicit Engine(EngineConfig config = {});
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;
  ~Engine();

  [[nodiscard]] const EngineConfig& config() const { return config_; }
  [[nodiscard]] Log& log() { return log_; }
  [[nodiscard]] Time& time() { return time_; }
  [[nodiscard]] const Time& time() const { return time_; }
  [[nodiscard]] Random& random() { return random_; }
  [[nodiscard]] ComponentRegistry& registry() { return registry_; }
  [[nodiscard]] const ComponentRegistry& registry() const { return registry_; }
  // What animation clips can drive and the behaviours animator states run, filled by the
  // type registration of every layer before content loads.
  [[nodiscard]] AnimatableProperties& animatableProperties() { return *animatableProperties_; }
  [[nodiscard]] const AnimatableProperties& animatableProperties() const {
    return *animatableProperties_;
  }
  [[nodiscard]] StateBehaviourTypes& stateBehaviours() { return *stateBehaviours_; }
  [[nodiscard]] const StateBehaviourTypes& stateBehaviours() const { return *stateBehaviours_; }
  // The sprites UI images draw: the engine's plain pieces and the icons the game hands in
  // at type registration.
  [[nodiscard]] ui::SpriteAtlas& spriteAtlas() { return *spriteAtlas_; }
  [[nodiscard]] const ui::SpriteAtlas& spriteAtlas() const { return *spriteAtlas_; }
  [[nodiscard]] RoutineScheduler& routines() { return routines_; }
  [[nodiscard]] HandleTable& handles() { return handles_; }
  [[nodiscard]] PlatformServices& platform() { return platform_; }
  // This frame's input record: filled by the window at the start of each frame, or
  // written by the steering bot and tests in headless mode.
  [[nodiscard]] InputState& input() { return input_; }
  // The named layers of the content (masks for ray casts are built from names).
  [[nodiscard]] const physics::LayerTable& layers() const { return layers_; }
  void SetLayers(physics::LayerTable layers) { layers_ = std::move(layers); }

  // Single-instance components register here (see toolkit::UniqueInstance). A destroyed
  // instance counts as absent.
  [[nodiscard]] Component* FindSingleton(std::type_index type) const;
  void RegisterSingleton(std::type_index type, Component& instance);
  // The same registry for a service interface I (publishing, analytics, ...): the
  // component registered as its implementation, cast to I; null when none.
  template <class I>
  [[nodiscard]] I* FindService() const {
    return dynamic_cast<I*>(FindSingleton(typeid(I)));
  }
  template <class I>
  void RegisterService(Component& implementation) {
    RegisterSingleton(typeid(I), implementation);
  }

  // A new live object (active unless told otherwise) below `parent` (null: a root).
  SceneObject* CreateObject(std::string name, SceneObject* parent = nullptr);
  // An object of a template tree, held by the asset database: never active.
  SceneObject* CreateTemplateObject(std::string name, SceneObject* parent = nullptr);

  // Copies `source` and its subtree below `parent` keeping the source's local placement
  // and own active flags (`active` overrides the root's flag). References inside the
  // copied tree are remapped to the copy; references outside stay. The created and
  // enabled callbacks of the active parts run before this returns.
  SceneObject* Instantiate(const SceneObject& source, Transform* parent = nullptr,
                           std::optional<bool> active = std::nullopt);
  // Copies several roots as one tree (a scene): references between them are remapped,
  // then each root is activated in order.
  std::vector<SceneObject*> InstantiateRoots(std::span<SceneObject* const> roots);
  // Content building: copies the components and children of template `source` into the
  // template object `target` (which keeps its name, flags and placement), remapping the
  // references inside the copied part.
  void CopyTemplateInto(const SceneObject& source, SceneObject& target);

  // Stops the object's callbacks, routines and delayed calls at once and removes it (and
  // its subtree) at the end of the frame; its Refs read empty from then on. Twice is
  // harmless.
  void Destroy(SceneObject* object);
  // Removes it at once: its Refs read empty immediately. Safe inside the object's own
  // callbacks (the memory is released at the end of the frame).
  void DestroyNow(SceneObject* object);

  // One frame of the frame order. `realDelta` is the wall-clock time since the last
  // frame (ignored in headless mode, which uses the fixed delta).
  void RunFrame(double realDelta = 0);

  void AddSystem(EngineSystem* system) { systems_.push_back(system); }
  void RemoveSystem(EngineSystem* system);
  template <class T>
  [[nodiscard]] T* FindSystem() const {
    for (EngineSystem* s : systems_) {
      if (auto* t = dynamic_cast<T*>(s))
        return t;
    }
    return nullptr;
  }

  // The first live component of type T on an object active in the hierarchy, in creation
  // order.
  template <class T>
  [[nodiscard]] T* FindObjectOfType() {
    for (Component* c : live_.items()) {
      if (c == nullptr || c->destroyed() || !c->object().activeInHierarchy())
        continue;
      if (auto* t = dynamic_cast<T*>(c))
        return t;
    }
    return nullptr;
  }

  // Every created, not destroyed component of type T (active or not), in creation order.
  // Cached until a component of type T is created or destroyed, so systems can walk it
  // each frame however many other components come and go. The list may change when
  // components are created; copy it to walk while creating.
  template <class T>
  [[nodiscard]] const std::vector<T*>& ComponentsOfType() {
    auto& entry = typeLists_[std::type_index(typeid(T))];
    if (!entry.list) {
      entry.list = std::make_unique<TypedList<T>>();
      entry.matches = [](const Component* c) { return dynamic_cast<const T*>(c) != nullptr; };
    }
    auto& items = static_cast<TypedList<T>&>(*entry.list).items;
    if (entry.stale) {
      items.clear();
      for (Component* c : live_.items()) {
        if (c == nullptr || c->destroyed() || !MatchesType(entry, *c))
          continue;
        if constexpr (std::is_base_of_v<Component, T>) {
          items.push_back(static_cast<T*>(c));
        } else {
          items.push_back(dynamic_cast<T*>(c));
        }
      }
      entry.stale = false;
      entry.builtInOrder = live_.sorted();
      entry.holdsDestroyed = false;
    }
    return items;
  }

  // Application notifications, sent to every active and enabled component.
  void BroadcastApplicationPause(bool paused);
  void BroadcastApplicationFocus(bool focused);
  // Sends the quit notification once, then destroys every object.
  void Shutdown();

  void RequestQuit() { quitRequested_ = true; }
  [[nodiscard]] bool quitRequested() const { return quitRequested_; }

  // Per-frame work the engine does for its components (used by SceneObject).
  void StopRoutinesOf(Component& component) { routines_.StopAllOf(&component); }
  void ScheduleDelayedCall(Component& owner, std::string name, double seconds,
                           std::function<void()> call);
  void CancelDelayedCalls(const Component& owner, std::optional<std::string_view> name);
  [[nodiscard]] bool HasDelayedCall(const Component& owner, std::string_view name) const;
  [[nodiscard]] std::size_t objectCount() const { return objects_.size(); }

 private:
  friend class SceneObject;
  friend class ObjectCopier;
  friend class detail::EngineAccess;  // the lifecycle bookkeeping below, for scene code

  void RegisterLive(Component& component);
  void QueueFirstActive(Component& component);
  void QueueComponentDestroy(Component& component);
  [[nodiscard]] std::uint64_t NextComponentSequence() { return ++componentSequence_; }

  struct DelayedCall {
    Component* owner = nullptr;
    std::string name;
    double due = 0;
    std::int64_t frame = 0;
    std::function<void()> call;
  };

  struct TypedListBase {
    virtual ~TypedListBase() = default;
  };
  template <class T>
  struct TypedList final : TypedListBase {
    std::vector<T*> items;
  };
  struct TypeListEntry {
    std::unique_ptr<TypedListBase> list;
    bool (*matches)(const Component*) = nullptr;
    // By type slot (see Component::typeSlot_): 1 when that type is a T, 0 when not, -1
    // not asked yet.
    std::vector<std::int8_t> bySlot;
    bool stale = true;
    // Built while the live list was in update order: putting the live list back in order
    // leaves this one as it is.
    bool builtInOrder = false;
    // One of its components was marked destroyed since it was built (a rebuild drops it).
    bool holdsDestroyed = false;
  };
  // Whether `c` is of the entry's type, from the entry's table (the first component of
  // each type is asked by dynamic_cast).
  static bool MatchesType(TypeListEntry& entry, const Component& c) {
    const auto slot = static_cast<std::size_t>(c.typeSlot_);
    if (slot < entry.bySlot.size() && entry.bySlot[slot] >= 0)
      return entry.bySlot[slot] != 0;
    return MatchesTypeSlow(entry, c);
  }
  static bool MatchesTypeSlow(TypeListEntry& entry, const Component& c);
  // The slot of the component's dynamic type, given once when it is created.
  [[nodiscard]] std::int32_t TypeSlotOf(const Component& c);
  // A component of these types came or went: their lists are built again when asked.
  void MarkTypeListsStale(const Component& c);
  // A created component was marked destroyed: lists that hold it drop it when rebuilt.
  void NoteMarkedDestroyed(const Component& c);

  SceneObject* NewObject(std::string name, bool isTemplate);
  void RunFirstActive();
  void RunPhysicsSteps();
  void TidyLive();
  template <class F>
  void ForEachLive(F&& f);
  // Every component of `list` that has had its first-active call and is active and enabled.
  template <class F>
  void ForEachRunning(ComponentPassList& list, F&& f);
  void RunDelayedCalls();
  void ProcessDestroy(SceneObject& object);
  void RemoveComponentNow(Component& component);
  void FlushDestroyed();
  void FreeGraveyard();

  EngineConfig config_;
  Log log_;
  Time time_;
  Random random_;
  HandleTable handles_;
  ComponentRegistry registry_;
  std::unique_ptr<AnimatableProperties> animatableProperties_;
  std::unique_ptr<StateBehaviourTypes> stateBehaviours_;
  std::unique_ptr<ui::SpriteAtlas> spriteAtlas_;
  RoutineScheduler routines_;
  std::vector<EngineSystem*> systems_;
  PlatformServices platform_;
  InputState input_;
  physics::LayerTable layers_{{"Default"}};
  std::unordered_map<std::type_index, Ref<Component>> singletons_;

  std::vector<std::unique_ptr<SceneObject>> objects_;  // index = SceneObject::ownerIndex_
  ComponentPassList live_{kLivePass};                  // created components, in update order
  // The created components whose type overrides each frame callback.
  ComponentPassList updaters_{kUpdatePass};
  ComponentPassList physicsSteppers_{kPhysicsStepPass};
  ComponentPassList lateUpdaters_{kLateUpdatePass};
  std::vector<Component*> pendingFirstActive_;
  std::vector<DelayedCall> delayed_;
  std::vector<SceneObject*> pendingDestroy_;
  std::vector<Component*> pendingComponentDestroy_;
  std::vector<std::unique_ptr<SceneObject>> graveyard_;
  std::vector<std::unique_ptr<Component>> componentGraveyard_;
  std::uint64_t objectOrder_ = 0;
  std::uint64_t componentSequence_ = 0;
  std::unordered_map<std::type_index, TypeListEntry> typeLists_;
  // Type slots by type (std::type_index compares names where type_info objects differ)
  // and, in front of it, by the type_info object's address.
  std::unordered_map<std::type_index, std::int32_t> typeSlots_;
  std::unordered_map<const std::type_info*, std::int32_t> typeSlotsByInfo_;
  bool quitRequested_ = false;
  bool shutDown_ = false;
};

}  // namespace engine
