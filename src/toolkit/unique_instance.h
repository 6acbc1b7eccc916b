#pragma once
// UniqueInstance<T>: base of single-instance components (pools, A/B features, settings…),
// reached through `Instance(engine)`. The first instance created registers itself; a
// later one logs "There is more than one instance of type <T>" and is not registered.
// A destroyed instance counts as absent, so a later instance registers itself.
// Derived types put their creation work in AwakeInstance(), which runs in both cases.

#include <string>
#include <typeindex>

#include "engine/engine.h"

namespace toolkit {

template <class T>
class UniqueInstance : public engine::Component {
 public:
  // The registered instance, or null before any registration.
  static T* Instance(engine::Engine& engine) {
    return static_cast<T*>(engine.FindSingleton(typeid(T)));
  }

 protected:
  UniqueInstance() = default;
  UniqueInstance(const UniqueInstance&) = default;

  virtual void AwakeInstance() {}

  void OnCreated() final {
    engine::Engine& e = engine();
    if (e.FindSingleton(typeid(T)) != nullptr) {
      const engine::ComponentType* type = e.registry().Find(std::type_index(typeid(T)));
      e.log().Warning("There is more than one instance of type " +
                          (type != nullptr ? type->name : std::string(typeid(T).name())),
                      this);
    } else {
      e.RegisterSingleton(typeid(T), *this);
    }
    AwakeInstance();
  }
};

}  // namespace toolkit
