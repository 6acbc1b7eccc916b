/*
 * Drives the scene's frame: advances the clocks, runs component callbacks, routines and systems in
 * a fixed order, and tears objects down in stages. Components enter through RegisterLive, which
 * puts them in the live list and in the pass lists of the callbacks they have, and
 * QueueFirstActive lines them up for the call the update passes require. Destruction first marks
 * and queues, then a flush runs the last callbacks and unlinks, and the memory waits in graveyards
 * until FreeGraveyard. Callbacks may create, cancel or destroy while a pass is running, so queues
 * are walked by index or swapped out first.
 */
#include "engine/engine.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/animatable_properties.h"
#include "engine/animation/state_behaviour.h"
#include "engine/scene/component_callbacks.h"
#include "engine/ui/sprite_atlas.h"

namespace engine {

// routines_ is built from time_ and log_, so both must stay declared before it in the class.
Engine::Engine(EngineConfig config)
    : config_(config),
      random_(config.seed.value_or(0)),
      animatableProperties_(std::make_unique<AnimatableProperties>()),
      stateBehaviours_(std::make_unique<StateBehaviourTypes>()),
      spriteAtlas_(std::make_unique<ui::SpriteAtlas>()),
      routines_(time_, log_) {
  // Without a seed the generator built from 0 above is replaced, so only a configured seed fixes
  // the sequence.
  if (!config_.seed)
    random_ = Random();
}

// Shutdown runs while every member still exists, because the last callbacks may use the clocks,
// handles and routines.
Engine::~Engine() {
  Shutdown();
}

SceneObject* Engine::NewObject(std::string name, bool isTemplate) {
  auto owned = std::unique_ptr<SceneObject>(new SceneObject(*this, std::move(name), isTemplate));
  SceneObject* raw = owned.get();
  raw->order_ = ++objectOrder_;
  raw->handle_ = handles_.Allocate(raw, HandleKind::Object);
  // Taken before the push, so it equals the object's own index in objects_; ProcessDestroy relies
  // on it to remove the object without a search.
  raw->ownerIndex_ = objects_.size();
  objects_.push_back(std::move(owned));
  return raw;
}

SceneObject* Engine::CreateObject(std::string name, SceneObject* parent) {
  SceneObject* o = NewObject(std::move(name), false);
  if (parent != nullptr) {
    o->transform_.SetParent(&parent->transform(), false);  // refreshes the active state
  } else {
    // A root has no SetParent call to work out its active state, so it is done here.
    o->RefreshActiveState();
  }
  return o;
}

SceneObject* Engine::CreateTemplateObject(std::string name, SceneObject* parent) {
  SceneObject* o = NewObject(std::move(name), true);
  if (parent != nullptr)
    o->transform_.SetParent(&parent->transform(), false);
  return o;
}

// Looks up the type_info address first and falls back to type_index, which also matches a second
// type_info object of the same type. With three types known, a new type gets slot 3; a known type
// under a new address keeps its old slot, since try_emplace leaves the existing entry, and the
// address is remembered for next time.
std::int32_t Engine::TypeSlotOf(const Component& c) {
  const std::type_info* info = &typeid(c);
  if (auto it = typeSlotsByInfo_.find(info); it != typeSlotsByInfo_.end())
    return it->second;
  const auto next = static_cast<std::int32_t>(typeSlots_.size());
  const std::int32_t slot = typeSlots_.try_emplace(std::type_index(*info), next).first->second;
  typeSlotsByInfo_.emplace(info, slot);
  return slot;
}

// Asks by cast and stores the answer under the component's type slot. A table of 2 entries asked
// about slot 5 grows to 6, with slots 2 to 4 left at -1 (not asked). A negative slot also lands
// here, as MatchesType turns it into a huge index, and its answer is not stored.
bool Engine::MatchesTypeSlow(TypeListEntry& entry, const Component& c) {
  const bool matches = entry.matches(&c);
  if (c.typeSlot_ >= 0) {
    const auto slot = static_cast<std::size_t>(c.typeSlot_);
    if (slot >= entry.bySlot.size())
      entry.bySlot.resize(slot + 1, -1);
    entry.bySlot[slot] = matches ? 1 : 0;
  }
  return matches;
}

void Engine::RegisterLive(Component& c) {
  // The slot has to be set before MarkTypeListsStale, which stores its type answers by slot.
  if (c.typeSlot_ < 0)
    c.typeSlot_ = TypeSlotOf(c);
  live_.Add(c);
  if (ComponentTraits::Has(c, ComponentTraits::kUpdate))
    updaters_.Add(c);
  if (ComponentTraits::Has(c, ComponentTraits::kPhysicsStep))
    physicsSteppers_.Add(c);
  if (ComponentTraits::Has(c, ComponentTraits::kLateUpdate))
    lateUpdaters_.Add(c);
  MarkTypeListsStale(c);
}

void Engine::MarkTypeListsStale(const Component& c) {
  for (auto& [type, entry] : typeLists_) {
    if (!entry.stale && entry.matches != nullptr && MatchesType(entry, c))
      entry.stale = true;
  }
}

// Only flags the lists and does not make them stale, so a cached list can still hold the marked
// component until RemoveComponentNow or a reordering in TidyLive forces a rebuild.
void Engine::NoteMarkedDestroyed(const Component& c) {
  if (!c.created_)
    return;  // never in the live list
  for (auto& [type, entry] : typeLists_) {
    if (!entry.stale && !entry.holdsDestroyed && entry.matches != nullptr &&
        MatchesType(entry, c)) {
      entry.holdsDestroyed = true;
    }
  }
}

void Engine::QueueFirstActive(Component& c) {
  if (c.startQueued_ || c.started_)
    return;
  c.startQueued_ = true;
  pendingFirstActive_.push_back(&c);
}

void Engine::TidyLive() {
  // The cached type lists follow the update order too: one built while the live list
  // had components waiting out of order is built again (so is one that holds a
  // component marked destroyed since, as a rebuild would drop it).
  if (live_.Tidy()) {
    for (auto& [type, entry] : typeLists_) {
      if (!entry.builtInOrder || entry.holdsDestroyed)
        entry.stale = true;
    }
  }
}

// Inactive and disabled components are visited too; callers filter for themselves.
template <class F>
void Engine::ForEachLive(F&& f) {
  TidyLive();
  live_.ForEach(f);
}

template <class F>
void Engine::ForEachRunning(ComponentPassList& list, F&& f) {
  // Every pass restores the order of the whole list too, so the type lists systems walk
  // between passes stay in update order.
  TidyLive();
  // The state is checked right before each call, so a component disabled by an earlier callback of
  // the same pass is skipped.
  list.ForEach([&f](Component& c) {
    if (c.started_ && c.isActiveAndEnabled())
      f(c);
  });
}

// Callbacks may queue more components; the index loop reaches them in this same run, and survives
// the vector growing.
void Engine::RunFirstActive() {
  for (std::size_t i = 0; i < pendingFirstActive_.size(); ++i) {
    Component* c = pendingFirstActive_[i];
    // Cleared before the check, so a component that is inactive now drops out of the queue and can
    // be queued again later.
    c->startQueued_ = false;
    if (c->started_ || !c->isActiveAndEnabled())
      continue;
    // Set before the callback, so QueueFirstActive ignores the component from here on.
    c->started_ = true;
    ComponentCallbacks::FirstActive(*c);
  }
  pendingFirstActive_.clear();
}

void Engine::RunPhysicsSteps() {
  time_.accumulator_ += time_.deltaTime_;
  const double step = time_.fixedDeltaTime_;
  int steps = 0;
  // The tolerance keeps a frame of exactly one step from missing it to rounding.
  while (time_.accumulator_ + 1e-9 >= step && steps < config_.maxPhysicsStepsPerFrame) {
    time_.accumulator_ -= step;
    ++steps;
    time_.fixedTime_ += step;
    time_.inPhysicsStep_ = true;
    ForEachRunning(physicsSteppers_, [](Component& c) { ComponentCallbacks::PhysicsStep(c); });
    for (EngineSystem* s : systems_)
      s->AfterPhysicsCallbacks(*this);
    routines_.ResumePhysicsStep();
    time_.inPhysicsStep_ = false;
  }
  // Reached when the step limit ended the loop: the backlog is dropped and only the part below one
  // step is kept. With a step of 0.02 and a limit of 5, a scaled delta of 0.25 leaves 0.15, cut to
  // about 0.01.
  if (time_.accumulator_ >= step)
    time_.accumulator_ = std::fmod(time_.accumulator_, step);
  // A step taken within the tolerance can leave a tiny negative remainder.
  if (time_.accumulator_ < 0)
    time_.accumulator_ = 0;
}

void Engine::RunFrame(double realDelta) {
  const double unscaled = config_.headless ? config_.fixedFrameDelta : std::max(0.0, realDelta);
  // Bounds the game time of a long frame: with a step of 0.02 and 5 steps, a 0.5 s frame counts as
  // 0.1 s before the time scale, while the unscaled clock still gets the full 0.5.
  const double cap = time_.fixedDeltaTime_ * config_.maxPhysicsStepsPerFrame;
  ++time_.frameCount_;
  time_.unscaledDelta_ = unscaled;
  time_.unscaledTime_ += unscaled;
  time_.deltaTime_ = std::min(unscaled, cap) * time_.timeScale_;
  time_.time_ += time_.deltaTime_;

  for (EngineSystem* s : systems_)
    s->BeginFrame(*this);
  RunFirstActive();
  // Each pass walks only the components whose type overrides its callback: most have
  // none, and a track holds thousands of them.
  RunPhysicsSteps();
  ForEachRunning(updaters_, [](Component& c) { ComponentCallbacks::Update(c); });
  RunDelayedCalls();
  routines_.ResumeFrameWaits();
  ForEachRunning(lateUpdaters_, [](Component& c) { ComponentCallbacks::LateUpdate(c); });
  for (EngineSystem* s : systems_)
    s->AfterLateUpdate(*this);
  for (EngineSystem* s : systems_)
    s->Render(*this);
  routines_.ResumeEndOfFrame();
  // Objects are unlinked before the systems' EndFrame, but their memory is freed only after it.
  FlushDestroyed();
  for (EngineSystem* s : systems_)
    s->EndFrame(*this);
  FreeGraveyard();
}

Component* Engine::FindSingleton(std::type_index type) const {
  auto it = singletons_.find(type);
  if (it == singletons_.end())
    return nullptr;
  Component* c = it->second.Get();
  return c != nullptr && !c->destroyed() ? c : nullptr;
}

// A later registration of the same type replaces the earlier one.
void Engine::RegisterSingleton(std::type_index type, Component& instance) {
  singletons_[type] = Ref<Component>(&instance);
}

void Engine::RemoveSystem(EngineSystem* system) {
  std::erase(systems_, system);
}

// The current frame number is stored with the call so that it cannot run in the frame that
// scheduled it: a delay of 0 set in frame 10 runs in frame 11 at the earliest.
void Engine::ScheduleDelayedCall(Component& owner, std::string name, double seconds,
                                 std::function<void()> call) {
  delayed_.push_back(DelayedCall{&owner, std::move(name), time_.timeAsDouble() + seconds,
                                 time_.frameCount_, std::move(call)});
}

// Entries are only blanked, not erased, since RunDelayedCalls may be walking the vector; it erases
// them when its pass ends. No name cancels all of the owner's calls.
void Engine::CancelDelayedCalls(const Component& owner, std::optional<std::string_view> name) {
  for (DelayedCall& d : delayed_) {
    if (d.owner == &owner && (!name || d.name == *name))
      d.owner = nullptr;
  }
}

bool Engine::HasDelayedCall(const Component& owner, std::string_view name) const {
  return std::any_of(delayed_.begin(), delayed_.end(),
                     [&](const DelayedCall& d) { return d.owner == &owner && d.name == name; });
}

void Engine::RunDelayedCalls() {
  const double now = time_.timeAsDouble();
  for (std::size_t i = 0; i < delayed_.size(); ++i) {
    if (delayed_[i].owner == nullptr || delayed_[i].due > now ||
        delayed_[i].frame == time_.frameCount_) {
      continue;
    }
    Component* owner = delayed_[i].owner;
    // Moved out first, because the call may schedule others and reallocate the vector it was
    // stored in. With the owner cleared as well, HasDelayedCall no longer counts a call that is
    // already running.
    std::function<void()> call = std::move(delayed_[i].call);
    delayed_[i].owner = nullptr;  // the entry may move while the call adds new ones
    ComponentCallbacks::Guard(*owner, call);
  }
  std::erase_if(delayed_, [](const DelayedCall& d) { return d.owner == nullptr; });
}

// Marks the whole subtree at once but queues only its root, as ProcessDestroy gathers the subtree
// again.
void Engine::Destroy(SceneObject* object) {
  if (object == nullptr || object->destroyed_)
    return;
  object->WalkSubtree(true, [&](const SceneObject& constObject) {
    auto& o = const_cast<SceneObject&>(constObject);
    o.destroyed_ = true;
    for (auto& c : o.components_) {
      if (!c->destroyed_)
        NoteMarkedDestroyed(*c);
      c->destroyed_ = true;
      routines_.StopAllOf(c.get());
      CancelDelayedCalls(*c, std::nullopt);
    }
    return true;
  });
  pendingDestroy_.push_back(object);
}

void Engine::DestroyNow(SceneObject* object) {
  if (object == nullptr)
    return;
  // Does nothing more for an object already marked, but the next line still removes it now. The
  // queued entry stays behind, and the flush at the end of the frame passes over it by its cleared
  // handle.
  Destroy(object);
  ProcessDestroy(*object);
}

void Engine::QueueComponentDestroy(Component& c) {
  if (!c.destroyed_)
    NoteMarkedDestroyed(c);
  c.destroyed_ = true;
  routines_.StopAllOf(&c);
  CancelDelayedCalls(c, std::nullopt);
  pendingComponentDestroy_.push_back(&c);
}

// Drops the component from the lists and releases its handle; the memory still belongs to its
// object.
void Engine::RemoveComponentNow(Component& c) {
  live_.Remove(c);
  updaters_.Remove(c);
  physicsSteppers_.Remove(c);
  lateUpdaters_.Remove(c);
  MarkTypeListsStale(c);
  handles_.Release(c.handle_);
}

// Works in phases over the whole subtree: every disabled callback, then every destroyed callback,
// then the unlinking, so no object of the subtree is taken apart before those callbacks are done.
void Engine::ProcessDestroy(SceneObject& root) {
  if (root.handle_.slot == 0)
    return;  // already removed
  std::vector<SceneObject*> subtree;
  root.WalkSubtree(true, [&](const SceneObject& o) {
    subtree.push_back(const_cast<SceneObject*>(&o));
    return true;
  });
  for (SceneObject* o : subtree) {
    for (std::size_t i = 0; i < o->components_.size(); ++i) {
      Component& c = *o->components_[i];
      if (c.enabledCalled_) {
        // Cleared before the callback, so a nested destroy from inside it does not send a second
        // one.
        c.enabledCalled_ = false;
        ComponentCallbacks::Disabled(c);
      }
    }
  }
  for (SceneObject* o : subtree) {
    for (std::size_t i = 0; i < o->components_.size(); ++i) {
      Component& c = *o->components_[i];
      if (c.created_)
        ComponentCallbacks::Destroyed(c);
      // Repeated after the callbacks, which may have started routines or delayed calls since
      // Destroy stopped them.
      routines_.StopAllOf(&c);
      CancelDelayedCalls(c, std::nullopt);
    }
  }
  root.transform_.RemoveFromParentNoNotify();
  for (SceneObject* o : subtree) {
    o->activeInHierarchy_ = false;
    for (auto& c : o->components_)
      RemoveComponentNow(*c);
    handles_.Release(o->handle_);
    o->handle_ = {};
    const std::size_t index = o->ownerIndex_;
    std::unique_ptr<SceneObject> owned = std::move(objects_[index]);
    // The last object fills the gap and takes over its index: removing index 1 of 5 moves object 4
    // to index 1, then the tail is popped.
    if (index + 1 != objects_.size()) {
      objects_[index] = std::move(objects_.back());
      objects_[index]->ownerIndex_ = index;
    }
    objects_.pop_back();
    graveyard_.push_back(std::move(owned));
  }
}

void Engine::FlushDestroyed() {
  // Callbacks may destroy more; those land in the emptied queues and are handled by another round,
  // until both are empty.
  while (!pendingDestroy_.empty() || !pendingComponentDestroy_.empty()) {
    std::vector<Component*> components;
    components.swap(pendingComponentDestroy_);
    for (Component* c : components) {
      // Queued twice: the first entry already removed it and cleared its handle.
      if (c->handle_.slot == 0)
        continue;
      if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        ComponentCallbacks::Disabled(*c);
      }
      if (c->created_)
        ComponentCallbacks::Destroyed(*c);
      RemoveComponentNow(*c);
      c->handle_ = {};
      auto& list = c->object_->components_;
      auto it = std::find_if(list.begin(), list.end(),
                             [&](const std::unique_ptr<Component>& p) { return p.get() == c; });
      if (it != list.end()) {
        // Kept alive rather than freed, since pendingFirstActive_ may still point to it.
        componentGraveyard_.push_back(std::move(*it));
        list.erase(it);
      }
    }
    std::vector<SceneObject*> objects;
    objects.swap(pendingDestroy_);
    for (SceneObject* o : objects)
      ProcessDestroy(*o);
  }
}

void Engine::FreeGraveyard() {
  if (graveyard_.empty() && componentGraveyard_.empty())
    return;
  // Reads each component's flag, so it must come before the graveyards are cleared.
  std::erase_if(pendingFirstActive_, [](const Component* c) { return c->destroyed_; });
  // Parents first (they were appended in hierarchy order): a freed transform orphans its
  // children, so no child has to search its parent's list on the way out.
  graveyard_.clear();
  componentGraveyard_.clear();
}

void Engine::BroadcastApplicationPause(bool paused) {
  ForEachLive([&](Component& c) {
    if (c.isActiveAndEnabled())
      ComponentCallbacks::ApplicationPause(c, paused);
  });
}

void Engine::BroadcastApplicationFocus(bool focused) {
  ForEachLive([&](Component& c) {
    if (c.isActiveAndEnabled())
      ComponentCallbacks::ApplicationFocus(c, focused);
  });
}

void Engine::Shutdown() {
  if (shutDown_)
    return;
  // Set before the callbacks, so a Shutdown called from one of them returns at once.
  shutDown_ = true;
  ForEachLive([](Component& c) {
    if (c.isActiveAndEnabled())
      ComponentCallbacks::ApplicationQuit(c);
  });
  // Roots are enough, as Destroy marks everything below them.
  std::vector<SceneObject*> roots;
  for (auto& o : objects_) {
    if (o->parent() == nullptr)
      roots.push_back(o.get());
  }
  for (SceneObject* root : roots)
    Destroy(root);
  FlushDestroyed();
  pendingFirstActive_.clear();
  graveyard_.clear();
  componentGraveyard_.clear();
}

}  // namespace engine
