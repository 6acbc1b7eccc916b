#include "toolkit/pooled_object.h"

#include <array>
#include <typeinfo>

#include "engine/content/reflect.h"
#include "engine/engine.h"

namespace toolkit {

void PooledObject::Reflect(engine::Visitor& v) {
  v("poolId", poolId_);
  v("used", used_);
}

namespace {

// Whether components of a type implement PooledObjectListener, remembered per type:
// pools hand objects out every frame, and a cast per component per hand-out is the
// largest cost of taking an object.
PooledObjectListener* AsListener(engine::Component& c) {
  struct Entry {
    const std::type_info* type;
    bool listener;
  };
  static std::array<Entry, 32> cache{};
  static std::size_t used = 0;
  const std::type_info* type = &typeid(c);
  for (std::size_t i = 0; i < used; ++i) {
    if (cache[i].type == type) {
      return cache[i].listener ? dynamic_cast<PooledObjectListener*>(&c) : nullptr;
    }
  }
  auto* listener = dynamic_cast<PooledObjectListener*>(&c);
  if (used < cache.size())
    cache[used++] = {type, listener != nullptr};
  return listener;
}

}  // namespace

template <class F>
void PooledObject::NotifyListeners(F&& notify) {
  // Collected first (listeners may change the hierarchy), on the stack: taking and
  // returning pooled objects must not allocate.
  std::array<PooledObjectListener*, 32> found{};
  std::size_t count = 0;
  object().WalkSubtree(false, [&](const engine::SceneObject& o) {
    for (const auto& c : o.components()) {
      if (auto* l = AsListener(*c); l != nullptr && !c->destroyed()) {
        if (count == found.size())
          return false;
        found[count++] = l;
      }
    }
    return true;
  });
  for (std::size_t i = 0; i < count; ++i)
    notify(*found[i]);
}

void PooledObject::Use() {
  used_ = true;
  NotifyListeners([](PooledObjectListener& l) { l.OnReset(); });
}

void PooledObject::Release() {
  used_ = false;
  NotifyListeners([](PooledObjectListener& l) { l.OnRelease(); });
}

void PooledObject::OnDestroyed() {
  if (poolId_ != -1) {
    engine().log().Warning("Pooled object " + object().name() +
                               "destroyed whereas not ready. You should not destroy a pooled , "
                               "but use the PoolsManager",
                           this);
  }
}

}  // namespace toolkit
