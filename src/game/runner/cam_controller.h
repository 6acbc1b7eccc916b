#pragma once
// CamController: the camera rig. Each physics step the rig follows the runner's moved object
// with a damped spring (staying at world x = 0 unless followTargetOnX) and takes the
// runner root's rotation at once, so it turns with the track at turns while its position
// lags. The rig's animator, on a child, frames each phase: warm-up ("Reset"), start ("Go"),
// win ("Win" with the bool "BestWin"), game over, revive, the shop framings, the house
// ("HouseMode", "RoomMode") and the alternative game camera (float "CamNew"). In house mode
// the rig follows the house instead and the fog moves to the house distances.

#include <optional>
#include <string>

#include <glm/vec3.hpp>

#include "engine/core/event.h"
#include "engine/scene/ref.h"
#include "engine/scene/routine.h"
#include "game/shell/core_behaviour.h"

namespace engine {
class Animator;
class Camera;
}  // namespace engine

namespace game {

class Player;

// What the camera reads of the house in house mode; the house controller implements it and
// outlives every camera that holds it.
class ICamHouseView {
 public:
  // Raised when the selected room changes.
  virtual engine::Event<>& onRoomChanged() = 0;
  [[nodiscard]] virtual bool HasCurrentRoom() const = 0;
  // The point the rig follows: the selected room's camera point, else the house's own
  // position; nullopt while there is no house.
  [[nodiscard]] virtual std::optional<glm::vec3> CamTarget() const = 0;

 protected:
  ~ICamHouseView() = default;
};

class CamController final : public CoreBehaviour {
 public:
  // Out of line: the referenced component types are complete only there.
  CamController();
  CamController(const CamController& other);
  ~CamController() override;

  engine::Ref<engine::Camera> cam;
  float smoothTime = 0.2f;       // seconds, follow smoothing during a run
  float houseSmoothTime = 0.2f;  // seconds, follow smoothing in house mode
  bool followTargetOnX = true;   // when false the rig stays at world x = 0
  float smoothFogDuration = 0.5f;
  float houseFogStartDist = 50;
  float houseFogEndDist = 50;
  engine::Ref<engine::Animator> anim;
  // The short push toward the runner at a change of tier: how far along the camera's view
  // and for how long (out and back).
  float pushDistance = 1.4f;
  float pushDuration = 0.45f;

  void SetTarget(Player* player);
  [[nodiscard]] Player* followTarget() const;

  // The rig on the runner's root at once, the animator back to its start framing, "CamNew"
  // from "New_Game_Cam", and out of house mode.
  void Warmup();
  void Go();
  // The finish framing; `best` for the best finish.
  void Win(bool best);
  void GameOver();
  // A push of the camera toward the runner and back (a change of tier); the follow
  // smoothing goes on underneath, so the rig ends where it would have been.
  void Push();
  [[nodiscard]] bool pushing() const { return pushing_; }
  void Revive();
  // A shop framing: any pending "ExitShop" is dropped first, so two in a row stay framed.
  void ShopCam(const std::string& trigger);
  void ExitShop();
  // The house view: the rig follows the house, the fog goes to the house distances over
  // smoothFogDuration (and back on ExitHouse). Leaving without having entered changes no fog.
  void EnterHouseMode(ICamHouseView* house);
  void ExitHouse();

  [[nodiscard]] bool bestWin() const { return bestWin_; }
  [[nodiscard]] bool houseMode() const { return house_ != nullptr; }
  [[nodiscard]] const glm::vec3& posVelocity() const { return posVelocity_; }

  void Reflect(engine::Visitor& v) override;

 protected:
  void OnPhysicsStep() override;

 private:
  void SetBool(const char* name, bool value) const;
  void SetTrigger(const char* name) const;
  void StartFog(float toStart, float toEnd);
  engine::Routine SmoothFog(float fromStart, float fromEnd, float toStart, float toEnd);

  engine::Ref<Player> followTarget_;
  glm::vec3 posVelocity_{0.0f};
  glm::vec3 followPosition_{0.0f};  // the rig's place without the push
  bool pushing_ = false;
  float pushTime_ = 0;
  bool bestWin_ = false;
  ICamHouseView* house_ = nullptr;
  engine::ScopedConnection roomChanged_;
  float fogStartDistanceBefore_ = 0;
  float fogEndDistanceBefore_ = 0;
  engine::RoutineHandle fogRoutine_;
};

}  // namespace game
