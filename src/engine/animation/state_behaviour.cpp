/*
 * Looks up state behaviour types by name and builds the slots that hold one configured behaviour
 * each. A slot keeps a prototype that content fills through reflect, and Instantiate clones it, so
 * what an animator changes in its copy never reaches the prototype. Slots point into the registry,
 * which must therefore outlive them.
 */
#include "engine/animation/state_behaviour.h"

#include "engine/animation/read_problems.h"
#include "engine/content/reflect.h"
#include "engine/engine.h"

namespace engine {

const StateBehaviourType* StateBehaviourTypes::Find(std::string_view name) const {
  for (const auto& t : types_) {
    if (t->name == name)
      return t.get();
  }
  return nullptr;
}

void StateBehaviourTypes::Put(StateBehaviourType type) {
  for (auto& t : types_) {
    if (t->name == type.name) {
      *t = std::move(type);
      return;
    }
  }
  // Each entry has its own allocation, so growing the vector leaves pointers returned by Find
  // valid.
  types_.push_back(std::make_unique<StateBehaviourType>(std::move(type)));
}

BehaviourSlot::BehaviourSlot(const StateBehaviourTypes& types, std::string_view typeName)
    : typeName_(typeName), type_(types.Find(typeName)) {
  if (type_ != nullptr)
    prototype_ = type_->create();
}

// The prototype is cloned, not shared, so both slots can be configured separately.
BehaviourSlot::BehaviourSlot(const BehaviourSlot& other)
    : typeName_(other.typeName_), type_(other.type_), prototype_(other.Instantiate()) {}

BehaviourSlot& BehaviourSlot::operator=(const BehaviourSlot& other) {
  if (this != &other) {
    typeName_ = other.typeName_;
    type_ = other.type_;
    prototype_ = other.Instantiate();
  }
  return *this;
}

BehaviourSlot::~BehaviourSlot() = default;

void BehaviourSlot::reflect(Visitor& v) {
  const std::string before = typeName_;
  // Read first, because the type decides which object takes the remaining fields.
  v("type", typeName_);
  // Reading the same type again keeps the prototype and its settings. The null test also catches a
  // slot whose name stayed empty, so a missing type is reported.
  if (v.reading() && (prototype_ == nullptr || typeName_ != before)) {
    const Engine* engine = v.engine();
    type_ = engine != nullptr ? engine->stateBehaviours().Find(typeName_) : nullptr;
    prototype_ = type_ != nullptr ? type_->create() : nullptr;
    if (type_ == nullptr && typeName_.empty()) {
      ReportReadProblem(v, "expected the name of a state behaviour type");
    } else if (type_ == nullptr && engine == nullptr) {
      ReportReadProblem(v, "state behaviour '" + typeName_ +
                               "' needs an engine to find its type in (read it through the "
                               "asset database)");
    } else if (type_ == nullptr) {
      ReportReadProblem(v, "unknown state behaviour type '" + typeName_ + "'");
    }
  }
  // With an unknown type there is no object to visit, so the behaviour's own fields are not read.
  if (prototype_ != nullptr)
    prototype_->Reflect(v);
}

std::unique_ptr<StateBehaviour> BehaviourSlot::Instantiate() const {
  if (type_ == nullptr || prototype_ == nullptr)
    return nullptr;
  return type_->clone(*prototype_);
}

}  // namespace engine
