#pragma once
// ConsentPopup: the small privacy-consent popup of the local publishing service — a text
// with an accept and a decline button (bound in content to Accept and Decline). It stays
// open until the player answers; the answer goes to the one listener given to Open.

#include <functional>

#include "engine/content/operations.h"
#include "engine/scene/component.h"

namespace game {

class ConsentPopup final : public engine::Component {
 public:
  using Answered = std::function<void(bool accepted)>;

  ConsentPopup() = default;
  ConsentPopup(const ConsentPopup& other) : engine::Component(other) {}

  // Activates the popup; `answered` replaces the listener of a popup already open.
  void Open(Answered answered);
  void Accept() { Answer(true); }
  void Decline() { Answer(false); }
  [[nodiscard]] bool isOpen() const;

  static void DescribeOperations(engine::OperationsBuilder<ConsentPopup>& ops);
  void Reflect(engine::Visitor& /*v*/) override {}

 private:
  void Answer(bool accepted);

  Answered answered_;
};

}  // namespace game
