/*
 * Shows the popup by activating its object and passes the player's answer to a single stored
 * listener.
 */
#include "services/consent_popup.h"

#include "engine/scene/scene_object.h"

namespace game {

void ConsentPopup::Open(Answered answered) {
  answered_ = std::move(answered);
  object().SetActive(true);
}

bool ConsentPopup::isOpen() const {
  return object().activeSelf();
}

void ConsentPopup::Answer(bool accepted) {
  // Moved out and cleared before the call, so a listener that calls Open again keeps its new
  // callback and the popup stays active.
  Answered answered = std::move(answered_);
  answered_ = nullptr;
  object().SetActive(false);
  if (answered)
    answered(accepted);
}

void ConsentPopup::DescribeOperations(engine::OperationsBuilder<ConsentPopup>& ops) {
  ops.Add("Accept", &ConsentPopup::Accept);
  ops.Add("Decline", &ConsentPopup::Decline);
}

}  // namespace game
