#pragma once
// EndAnimBool: an animator-state behaviour that sets every bool named in listAnim to
// false when the animator leaves the state carrying it (so a one-off pose, such as the
// slot-machine reaction played while running, does not replay). Content:
//   "behaviours": [{"type": "EndAnimBool", "listAnim": ["SlotMachineWin_Top"]}]

#include <string>
#include <vector>

#include "engine/animation/state_behaviour.h"

namespace game {

class EndAnimBool final : public engine::StateBehaviour {
 public:
  std::vector<std::string> listAnim;

  void Reflect(engine::Visitor& v) override;
  void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& state) override;
};

}  // namespace game
