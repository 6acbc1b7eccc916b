#pragma once
// State behaviours: game code attached to animator states in content,
//   "behaviours": [{"type": "ResetBoolsOnExit", "names": ["Open"]}]
// Types are registered by name in the engine's registry, at type registration:
//   engine.stateBehaviours().Register<ResetBoolsOnExit>("ResetBoolsOnExit");
// before content loads. Each animator plays its own copies of the controller's
// behaviours (copy-constructed), so a behaviour may keep data per animator.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

class Animator;
class Visitor;
struct AnimatorStateInfo;

// Callbacks run inside the animator's update, in layer order. Enter: the frame the state
// starts (the first frame of a cross-fade into it). Update: every later frame it plays.
// Exit: the frame it ends (the last frame of a cross-fade out of it). An exception is
// logged with the animator as context and the update goes on.
class StateBehaviour {
 public:
  virtual ~StateBehaviour() = default;
  StateBehaviour& operator=(const StateBehaviour&) = delete;

  // The fields content sets, as components list theirs.
  virtual void Reflect(Visitor& /*visitor*/) {}
  virtual void OnStateEnter(Animator& /*animator*/, const AnimatorStateInfo& /*state*/) {}
  virtual void OnStateUpdate(Animator& /*animator*/, const AnimatorStateInfo& /*state*/) {}
  virtual void OnStateExit(Animator& /*animator*/, const AnimatorStateInfo& /*state*/) {}

 protected:
  StateBehaviour() = default;
  StateBehaviour(const StateBehaviour&) = default;
};

struct StateBehaviourType {
  std::string name;
  std::unique_ptr<StateBehaviour> (*create)() = nullptr;
  std::unique_ptr<StateBehaviour> (*clone)(const StateBehaviour&) = nullptr;
};

class StateBehaviourTypes {
 public:
  StateBehaviourTypes() = default;
  StateBehaviourTypes(const StateBehaviourTypes&) = delete;
  StateBehaviourTypes& operator=(const StateBehaviourTypes&) = delete;

  // T: default- and copy-constructible. Registering a name again replaces the entry in
  // place.
  template <class T>
  void Register(std::string_view name) {
    static_assert(std::is_base_of_v<StateBehaviour, T>);
    StateBehaviourType type;
    type.name = std::string(name);
    type.create = [] { return std::unique_ptr<StateBehaviour>(std::make_unique<T>()); };
    type.clone = [](const StateBehaviour& b) {
      return std::unique_ptr<StateBehaviour>(std::make_unique<T>(static_cast<const T&>(b)));
    };
    Put(std::move(type));
  }
  [[nodiscard]] const StateBehaviourType* Find(std::string_view name) const;

 private:
  void Put(StateBehaviourType type);
  std::vector<std::unique_ptr<StateBehaviourType>> types_;
};

// One behaviour of a state as content writes it: "type", then the behaviour's own
// fields. The type is looked up in the reading engine's registry (see Visitor::engine);
// an unknown type is reported to the reader and leaves the slot empty.
class BehaviourSlot {
 public:
  BehaviourSlot() = default;
  // A slot holding a new behaviour of a type of `types` (empty when unknown).
  BehaviourSlot(const StateBehaviourTypes& types, std::string_view typeName);
  BehaviourSlot(const BehaviourSlot& other);
  BehaviourSlot& operator=(const BehaviourSlot& other);
  BehaviourSlot(BehaviourSlot&&) noexcept = default;
  BehaviourSlot& operator=(BehaviourSlot&&) noexcept = default;
  ~BehaviourSlot();

  void reflect(Visitor& v);

  [[nodiscard]] const std::string& typeName() const { return typeName_; }
  // The configured behaviour (null when the type is unknown).
  [[nodiscard]] StateBehaviour* prototype() const { return prototype_.get(); }
  // A copy for one animator (null when the type is unknown).
  [[nodiscard]] std::unique_ptr<StateBehaviour> Instantiate() const;

 private:
  std::string typeName_;
  const StateBehaviourType* type_ = nullptr;
  std::unique_ptr<StateBehaviour> prototype_;
};

}  // namespace engine
