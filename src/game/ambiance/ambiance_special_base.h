#pragma once
// AmbianceSpecialBase: base of the decoration components that follow the theme. When the
// component first becomes active it runs OnStart, which applies the current theme when
// `autoApply` is set; subclasses that follow later changes subscribe there too.

#include "engine/content/reflect.h"
#include "engine/core/event.h"
#include "engine/scene/component.h"

namespace game::Ambiance {

class AmbianceController;
struct AmbianceDef;

class AmbianceSpecialBase : public engine::Component {
 public:
  bool autoApply = true;

  // Brings the object in line with the theme; the base does nothing.
  virtual void Apply() {}

  void Reflect(engine::Visitor& v) override { v("autoApply", autoApply); }

 protected:
  AmbianceSpecialBase() = default;
  AmbianceSpecialBase(const AmbianceSpecialBase& other)
      : engine::Component(other), autoApply(other.autoApply) {}

  void OnFirstActive() override { OnStart(); }
  virtual void OnStart() {
    if (autoApply)
      Apply();
  }

  // The scene's controller, or null when there is none.
  [[nodiscard]] AmbianceController* Controller() const;
  // The theme applied now (the fire variant while on fire), or null.
  [[nodiscard]] const AmbianceDef* InUse() const;
  // Runs Apply after every later theme change.
  void FollowChanges();

 private:
  engine::Connections changes_;
};

}  // namespace game::Ambiance
