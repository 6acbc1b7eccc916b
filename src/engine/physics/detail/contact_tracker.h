#pragma once
// Turns the set of touching pairs found by each overlap pass into Enter / Stay / Exit
// contacts by comparing it with the previous pass's set.

#include <cstdint>
#include <vector>

#include "engine/physics/collision_world.h"

namespace engine::physics::detail {

// One side of a touching pair, as the contacts report it.
struct ContactSide {
  ColliderId id = kNoCollider;
  std::uint64_t user = 0;
  std::uint32_t body = 0;
};

class ContactTracker {
 public:
  // Records that two colliders touch in the pass being built (either order; reporting a
  // pair twice counts once).
  void Touch(const ContactSide& first, const ContactSide& second);
  // Appends the pass's contacts sorted by (a, b): Enter for new pairs, Stay for pairs that
  // touched in the previous pass too (with this pass's values), Exit for pairs of the
  // previous pass that are gone (with the values they had). Then starts the next pass.
  void Finish(std::vector<Contact>& out);
  // Pairs touching as of the last Finish.
  [[nodiscard]] std::size_t TouchingCount() const { return previous_.size(); }

 private:
  std::vector<Contact> previous_;  // sorted by (a, b), unique
  std::vector<Contact> current_;
};

}  // namespace engine::physics::detail
