#pragma once
// WinZone: one gate of the finish stretch, labelled with a wealth tier (`doorLevel`) and a
// currency multiplier. The runner passes every gate whose tier its wealth reaches and stops
// at the first one it cannot pass, or at the last one (`millionaire`); the multiplier of
// the gate where it stops multiplies the run's score. A gate may take a toll of wealth as
// it lets the runner through, so that only a fortune that lasts reaches the last gates.

#include <string>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "toolkit/audio/sfx.h"

namespace engine {
class Animator;
class SceneObject;
class TextMesh;
}  // namespace engine

namespace toolkit {
class FX;
}

namespace game {

class WinZone final : public engine::Component {
 public:
  // Out of line: the referenced component types are complete only there.
  WinZone();
  WinZone(const WinZone& other);
  ~WinZone() override;

  // The label that counts up to the multiplier when the zone is created (optional).
  engine::Ref<engine::TextMesh> multCurrency;
  int multCurency = 1;       // the currency multiplier of this zone
  bool millionaire = false;  // the last zone: no tier check, the run ends here
  // The player keeps lateral control inside this zone; otherwise the runner is led to the
  // centre line.
  bool moveActive = false;
  // Wealth the gate takes from a runner it lets through (a finish pickup's loss: it lowers
  // the score and the wealth the next gates judge).
  int toll = 0;
  std::string doorLevel;                   // the tier text the wealth must reach to pass
  engine::Ref<engine::Animator> doorAnim;  // trigger "Open" (optional)
  engine::Ref<engine::SceneObject> gift;   // shown when the gate is passed (optional)
  engine::Ref<toolkit::FX> Fx;             // effect template played at the gate (optional)
  toolkit::SFX passDoor;                   // played at the gate when it is passed
  float countDuration = 0.6f;              // seconds the label takes to count up

  // Opens the gate: "Open" on the animator, the sound, the gift shown, the effect played.
  void Pass();
  // The run ends in this zone (nothing to do on the gate itself).
  void Win() {}
  [[nodiscard]] bool passed() const { return passed_; }
  // The multiplier the label shows now (it counts up from 0 after creation).
  [[nodiscard]] int shownMultiplier() const { return shown_; }

  void Reflect(engine::Visitor& v) override;

 protected:
  void OnCreated() override;
  void OnUpdate() override;

 private:
  void ShowMultiplier(int value);

  float countTime_ = 0;
  int shown_ = -1;
  bool passed_ = false;
};

}  // namespace game
