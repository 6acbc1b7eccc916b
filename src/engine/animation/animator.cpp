/*
 * Plays an animator controller on a scene object and holds what belongs to this one instance:
 * parameter values, layer playback, weights, behaviours and bindings. Sync rebuilds that state
 * when the assigned controller is no longer the one it was built from; setters and Play call it
 * first, so they work before the first update. Evaluate steps and samples the layers, writes the
 * pose and then fires the clip events. Callbacks can reach back into the animator, so evaluating_
 * holds off rebuilds during the layer pass and epoch_ shows a running pass that a restart has
 * overtaken it.
 */
#include "engine/animation/animator.h"

#include <algorithm>
#include <exception>

#include "engine/animation/animation_system.h"
#include "engine/animation/read_problems.h"
#include "engine/content/component_registry.h"
#include "engine/content/reflect.h"
#include "engine/engine.h"

namespace engine {

namespace {

std::string WithArticle(ParameterType type) {
  return std::string(type == ParameterType::Int ? "an " : "a ") + ParameterTypeName(type);
}

// One counter serves all animators, so no two share an order and AnimationSystem can sort by it.
std::uint64_t NextCreationOrder() {
  static std::uint64_t counter = 0;
  return ++counter;
}

}  // namespace

// Copies the settings only. A copied system_ would make Register take the new animator for
// registered already and leave it out of the list.
Animator::Animator(const Animator& other)
    : Component(other), controller(other.controller), updateMode(other.updateMode) {}

// Covers an animator that goes away without OnDestroyed; after OnDestroyed, system_ is already
// null.
Animator::~Animator() {
  if (system_ != nullptr)
    system_->Unregister(*this);
}

void Animator::Reflect(Visitor& v) {
  v("controller", controller);
  std::string mode = updateMode == AnimatorUpdateMode::Unscaled ? "unscaled" : "normal";
  v("updateMode", mode);
  if (!v.reading())
    return;
  if (mode == "normal") {
    updateMode = AnimatorUpdateMode::Normal;
  } else if (mode == "unscaled") {
    updateMode = AnimatorUpdateMode::Unscaled;
  } else {
    // An unknown mode is reported and leaves updateMode as it was.
    ReportReadProblem(v, "expected \"normal\" or \"unscaled\", found \"" + mode + "\"");
  }
}

// ---- Life ---------------------------------------------------------------------------

void Animator::OnCreated() {
  // Must be set before Register, which places the animator by this number.
  creationOrder_ = NextCreationOrder();
  if (auto* system = engine().FindSystem<AnimationSystem>())
    system->Register(*this);
}

void Animator::OnEnabled() {
  if (system_ == nullptr) {
    if (auto* system = engine().FindSystem<AnimationSystem>())
      system->Register(*this);
  }
  // Sync restarts only when the controller changed. The explicit Restart makes an animator that is
  // enabled again begin from its controller's defaults in the other case too.
  Sync();
  Restart();
}

void Animator::OnDestroyed() {
  if (system_ != nullptr)
    system_->Unregister(*this);
}

std::string Animator::controllerName() const {
  const AssetEntry* e = controller.entry();
  return e != nullptr ? e->path : std::string("(none)");
}

bool Animator::Sync() {
  const AnimatorController* c = controller.Get();
  // The entry tells a different controller from the current one; the version tells when the same
  // controller has changed. When both match, the answer is whether anything is playing.
  if (controller.entry() == syncedEntry_ && (c == nullptr || c->version() == syncedVersion_))
    return playing_ != nullptr;
  if (evaluating_)
    return playing_ != nullptr;  // a change made by a callback applies next update
  // Recorded before the early returns below, so a missing or unprepared controller is not examined
  // again until its entry or version changes.
  syncedEntry_ = controller.entry();
  syncedVersion_ = c != nullptr ? c->version() : 0;
  playing_ = nullptr;
  parameters_.Clear();
  layers_.clear();
  layerWeights_.clear();
  behaviours_.clear();
  bindings_.Clear();
  if (c == nullptr)
    return false;
  if (!c->prepared()) {
    // The \x01 prefix keeps this key apart from the bare parameter names that ParameterIndex uses
    // as keys.
    WarnOnce("\x01unprepared", "Animator controller '" + controllerName() +
                                   "' was not prepared (call Prepare() on controllers built in "
                                   "code)");
    return false;
  }
  playing_ = c;
  // Indexed by the controller-wide state index, like the states in AnimationBindings. Each
  // animator creates its own behaviour objects from the slots.
  behaviours_.resize(static_cast<std::size_t>(c->stateCount()));
  for (const AnimatorLayer& layer : c->layers) {
    for (std::size_t s = 0; s < layer.states.size(); ++s) {
      auto& list = behaviours_[static_cast<std::size_t>(layer.firstState) + s];
      for (const BehaviourSlot& slot : layer.states[s].behaviours) {
        if (auto b = slot.Instantiate())
          list.push_back(std::move(b));
      }
    }
  }
  // The layers must exist before Restart, which resets each one against playing_.
  layers_.resize(c->layers.size());
  Restart();
  return true;
}

void Animator::Restart() {
  // The new epoch makes Stopped true for a pass already under way. Clearing the events drops those
  // collected but not yet fired.
  ++epoch_;
  events_.clear();
  if (playing_ == nullptr)
    return;
  parameters_.Reset(*playing_);
  layerWeights_.resize(playing_->layers.size());
  for (std::size_t i = 0; i < layers_.size(); ++i) {
    layers_[i].Reset(*playing_, static_cast<int>(i));
    // Weights set through SetLayerWeight are lost here and return to the controller's values.
    layerWeights_[i] = playing_->layers[i].weight;
  }
}

void Animator::Rebind() {
  // Clearing is enough: the next Evaluate finds the bindings not built and builds them again,
  // reading fresh rest values from the objects.
  bindings_.Clear();
}

// ---- Parameters ---------------------------------------------------------------------

void Animator::WarnOnce(const std::string& key, const std::string& message) const {
  const AnimatorController* c = controller.Get();
  // With a controller the memory of past warnings lies in the controller, so animators sharing it
  // warn once between them. Without one, this animator keeps its own list.
  if (c != nullptr) {
    if (!c->FirstTimeWarned(key))
      return;
  } else {
    if (std::find(warned_.begin(), warned_.end(), key) != warned_.end())
      return;
    warned_.push_back(key);
  }
  engine().log().Warning(message, this);
}

int Animator::ParameterIndex(std::string_view name, ParameterType type, bool reading) const {
  const AnimatorController* c = controller.Get();
  const int index = c != nullptr ? c->FindParameter(name) : -1;
  if (index < 0) {
    WarnOnce(std::string(name), "Animator parameter '" + std::string(name) +
                                    "' does not exist in controller '" + controllerName() + "'");
    return -1;
  }
  const ParameterType actual = c->parameters[static_cast<std::size_t>(index)].type;
  // A trigger can be read as a bool, so GetBool works on it, but SetBool on a trigger is refused
  // with a warning.
  const bool fits = actual == type ||
                    (reading && type == ParameterType::Bool && actual == ParameterType::Trigger);
  if (!fits) {
    WarnOnce(std::string(name) + '\x01' + ParameterTypeName(type),
             "Animator parameter '" + std::string(name) + "' is " + WithArticle(actual) + ", not " +
                 WithArticle(type) + ", in controller '" + controllerName() + "'");
    return -1;
  }
  return index;
}

std::optional<AnimatorParameters::Value> Animator::Read(std::string_view name,
                                                        ParameterType type) const {
  const int index = ParameterIndex(name, type, true);
  if (index < 0)
    return std::nullopt;
  const AnimatorController* c = controller.Get();
  // parameters_ belongs to playing_. If another controller is assigned and not yet synced, its
  // default is returned instead of a value from the old set.
  if (c == playing_ && static_cast<std::size_t>(index) < parameters_.size())
    return parameters_[index];
  return AnimatorParameters::DefaultOf(c->parameters[static_cast<std::size_t>(index)]);
}

bool Animator::HasParameter(std::string_view name) const {
  const AnimatorController* c = controller.Get();
  return c != nullptr && c->FindParameter(name) >= 0;
}

std::span<const AnimatorParameter> Animator::parameters() const {
  const AnimatorController* c = controller.Get();
  if (c == nullptr)
    return {};
  return c->parameters;
}

AnimatorParameters::Value* Animator::Writable(std::string_view name, ParameterType type) {
  // Writes to an inactive animator are dropped without a warning; OnEnabled would reset the values
  // anyway.
  if (!isActiveAndEnabled() || !Sync())
    return nullptr;
  // The name is looked up in the assigned controller, whose indices need not fit parameters_ while
  // Sync is holding back a change.
  const int i = ParameterIndex(name, type, false);
  if (i < 0 || controller.Get() != playing_)
    return nullptr;  // the controller changed inside a callback: applies next update
  return &parameters_[i];
}

void Animator::SetFloat(std::string_view name, float value) {
  if (auto* v = Writable(name, ParameterType::Float))
    v->number = value;
}

void Animator::SetInt(std::string_view name, int value) {
  if (auto* v = Writable(name, ParameterType::Int))
    v->integer = value;
}

void Animator::SetBool(std::string_view name, bool value) {
  if (auto* v = Writable(name, ParameterType::Bool))
    v->flag = value;
}

void Animator::SetTrigger(std::string_view name) {
  if (auto* v = Writable(name, ParameterType::Trigger))
    v->flag = true;
}

void Animator::ResetTrigger(std::string_view name) {
  if (auto* v = Writable(name, ParameterType::Trigger))
    v->flag = false;
}

float Animator::GetFloat(std::string_view name) const {
  const auto v = Read(name, ParameterType::Float);
  return v ? v->number : 0.0f;
}

int Animator::GetInt(std::string_view name) const {
  const auto v = Read(name, ParameterType::Int);
  return v ? v->integer : 0;
}

bool Animator::GetBool(std::string_view name) const {
  const auto v = Read(name, ParameterType::Bool);
  return v && v->flag;
}

// ---- States and layers --------------------------------------------------------------

void Animator::Play(std::string_view state, int layer) {
  if (!isActiveAndEnabled() || !Sync())
    return;
  // A negative layer searches them all, and the first layer that has the state takes the request;
  // the others are left alone.
  for (std::size_t l = 0; l < playing_->layers.size(); ++l) {
    if (layer >= 0 && static_cast<std::size_t>(layer) != l)
      continue;
    const int index = playing_->layers[l].FindState(state);
    if (index >= 0) {
      layers_[l].RequestPlay(index);
      return;
    }
  }
  WarnOnce(std::string("\x01play ") + std::string(state),
           "Animator has no state '" + std::string(state) +
               (layer >= 0 ? "' in layer " + std::to_string(layer) : std::string("'")) +
               " of controller '" + controllerName() + "'");
}

bool Animator::IsInState(std::string_view state, int layer) const {
  // An empty name matches nothing, even where the info itself carries an empty name, as it may for
  // a layer out of range.
  return currentStateInfo(layer).name == state && !state.empty();
}

bool Animator::IsInTransition(int layer) const {
  if (layer < 0 || layer >= layerCount())
    return false;
  return layers_[static_cast<std::size_t>(layer)].next() != nullptr;
}

AnimatorStateInfo Animator::currentStateInfo(int layer) const {
  if (layer < 0 || layer >= layerCount())
    return AnimatorStateInfo{};
  const LayerPlayback& l = layers_[static_cast<std::size_t>(layer)];
  return l.Info(l.current());
}

AnimatorStateInfo Animator::nextStateInfo(int layer) const {
  if (layer < 0 || layer >= layerCount())
    return AnimatorStateInfo{};
  const LayerPlayback& l = layers_[static_cast<std::size_t>(layer)];
  const LayerPlayback::Playing* next = l.next();
  if (next == nullptr) {
    AnimatorStateInfo none;
    none.layer = layer;
    return none;
  }
  return l.Info(*next);
}

int Animator::LayerIndex(std::string_view name) const {
  const AnimatorController* c = controller.Get();
  return c != nullptr ? c->FindLayer(name) : -1;
}

float Animator::layerWeight(int layer) const {
  if (layer < 0 || static_cast<std::size_t>(layer) >= layerWeights_.size())
    return 0;
  // Layer 0 counts as full weight whatever SetLayerWeight stored for it; Evaluate passes the same
  // 1.
  return layer == 0 ? 1.0f : layerWeights_[static_cast<std::size_t>(layer)];
}

void Animator::SetLayerWeight(int layer, float weight) {
  if (!Sync() || layer < 0 || static_cast<std::size_t>(layer) >= layerWeights_.size())
    return;
  layerWeights_[static_cast<std::size_t>(layer)] = std::clamp(weight, 0.0f, 1.0f);
}

// ---- Update -------------------------------------------------------------------------

bool Animator::Stopped(std::uint64_t epoch) const {
  // A callback may destroy, disable or restart this animator. Only the epoch reveals a restart,
  // since the animator is still active afterwards.
  return destroyed() || !isActiveAndEnabled() || epoch_ != epoch;
}

bool Animator::OnState(Callback which, int state, const AnimatorStateInfo& info) {
  // The list cannot be rebuilt under this loop, because Sync leaves it alone while evaluating_ is
  // set. An exception is logged and the next behaviour still runs, unless the animator was
  // stopped.
  for (const auto& behaviour : behaviours_[static_cast<std::size_t>(state)]) {
    try {
      switch (which) {
        case Callback::Enter:
          behaviour->OnStateEnter(*this, info);
          break;
        case Callback::Update:
          behaviour->OnStateUpdate(*this, info);
          break;
        case Callback::Exit:
          behaviour->OnStateExit(*this, info);
          break;
      }
    } catch (const std::exception& e) {
      engine().log().Exception(e, this);
    }
    if (Stopped(evaluatingEpoch_))
      return false;
  }
  return true;
}

void Animator::Evaluate(float deltaTime) {
  // evaluating_ also turns away a nested call from a state callback.
  if (!isActiveAndEnabled() || evaluating_ || !Sync())
    return;
  // Comes after Sync, which clears the bindings when the controller changes. A clip prepared again
  // is caught by current().
  if (!bindings_.built() || !bindings_.current())
    bindings_.Build(object(), *playing_);
  evaluating_ = true;
  evaluatingEpoch_ = epoch_;
  // The local copy is handed to FireEvents, so its check does not depend on the member, which
  // another Evaluate would overwrite.
  const std::uint64_t epoch = epoch_;
  events_.clear();
  bindings_.BeginFrame();
  bool running = true;
  for (std::size_t i = 0; i < layers_.size() && running; ++i) {
    running = layers_[i].Step(deltaTime, parameters_, *this, events_);
    // Layers are sampled in order, each mixed over those before it, so their order decides which
    // one wins.
    if (running)
      layers_[i].Sample(bindings_, i == 0 ? 1.0f : layerWeights_[i]);
  }
  // Lowered before the write and the events, so a controller change made by an event's receiver
  // can take effect at once.
  evaluating_ = false;
  // A stopped pass writes no pose and fires no events; what the bindings gathered is discarded by
  // the next BeginFrame.
  if (!running)
    return;
  bindings_.Write(object());
  FireEvents(epoch);
}

void Animator::FireEvents(std::uint64_t epoch) {
  if (events_.empty())
    return;
  // Moved to a local list because a receiver may call Restart, which clears events_ and would
  // invalidate the loop.
  const std::vector<const ClipEvent*> due = std::move(events_);
  events_.clear();
  const ComponentRegistry& registry = engine().registry();
  for (const ClipEvent* e : due) {
    // Checked before the event is touched: after a restart the pointer may belong to a clip that
    // is no longer being played.
    if (Stopped(epoch))
      return;
    Component* receiver = nullptr;
    const Operation* op = nullptr;
    for (const auto& c : object().components()) {
      if (c->destroyed())
        continue;
      const ComponentType* type = registry.TypeOf(*c);
      op = type != nullptr ? type->FindOperation(e->call) : nullptr;
      if (op != nullptr) {
        receiver = c.get();
        break;
      }
    }
    // op is set whenever receiver is, so the order of the two tests keeps a null op from being
    // read.
    if (receiver == nullptr || op->argument == ArgKind::Object) {
      WarnOnce("\x01event " + e->call,
               receiver == nullptr
                   ? "Animation event '" + e->call + "' has no receiver: no component of '" +
                         object().name() + "' has an operation of that name"
                   : "Animation event '" + e->call +
                         "' needs an object argument, which clip events cannot pass");
      continue;
    }
    try {
      // Invoked after the search loop has ended, so a receiver that adds or removes components
      // does not disturb that iteration. An exception costs this event only.
      op->invoke(*receiver, e->ArgumentFor(op->argument));
    } catch (const std::exception& error) {
      engine().log().Exception(error, receiver);
    }
  }
}

}  // namespace engine
