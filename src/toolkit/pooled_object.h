#pragma once
// PooledObject marks a template as poolable and travels with every copy. Components that
// must react to being handed out or returned implement PooledObjectListener.

#include "engine/scene/scene_object.h"

namespace toolkit {

class PooledObjectListener {
 public:
  virtual void OnReset() = 0;    // the object was handed out
  virtual void OnRelease() = 0;  // the object was returned
 protected:
  ~PooledObjectListener() = default;
};

class PooledObject final : public engine::Component {
 public:
  // The owning pool's identifier; -1 when the object belongs to no pool.
  [[nodiscard]] int PoolId() const { return poolId_; }
  // Handed out (not waiting in its pool).
  [[nodiscard]] bool Used() const { return used_; }

  // Sets Used, then calls OnReset on the listeners of this object and its descendants
  // among the objects active at that moment (an inactive object notifies nobody).
  void Use();
  // Clears Used, then calls OnRelease on the listeners found the same way.
  void Release();
  void AddToPool(int poolId) { poolId_ = poolId; }
  void RemoveFromPool() { poolId_ = -1; }

  void Reflect(engine::Visitor& v) override;

 protected:
  void OnDestroyed() override;

 private:
  template <class F>
  void NotifyListeners(F&& notify);

  int poolId_ = -1;
  bool used_ = true;
};

}  // namespace toolkit
