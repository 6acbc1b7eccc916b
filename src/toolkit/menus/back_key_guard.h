#pragma once
// IBackKeyGuard: something above every menu — a full-screen ad, the privacy question —
// that keeps the back key from the menus while it shows. The menus controller asks the
// registered guard before it handles back; the publishing service registers itself.

namespace engine {
class Component;
class Engine;
}  // namespace engine

namespace toolkit {

class IBackKeyGuard {
 public:
  // True while back must not reach the menus.
  [[nodiscard]] virtual bool BackKeyTaken() const = 0;

  // The registered guard, or null.
  [[nodiscard]] static IBackKeyGuard* Find(engine::Engine& engine);
  static void Register(engine::Engine& engine, engine::Component& guard);

 protected:
  IBackKeyGuard() = default;
  IBackKeyGuard(const IBackKeyGuard&) = default;
  ~IBackKeyGuard() = default;
};

}  // namespace toolkit
