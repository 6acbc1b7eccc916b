/*
 * Collects one pass's pairs unsorted, then sorts them and merges them with the previous pass's
 * sorted list, so a single walk yields the phases already in (a, b) order.
 */
#include "engine/physics/detail/contact_tracker.h"

#include <algorithm>
#include <tuple>

namespace engine::physics::detail {

namespace {

bool PairLess(const Contact& left, const Contact& right) {
  return std::tie(left.a, left.b) < std::tie(right.a, right.b);
}

bool SamePair(const Contact& left, const Contact& right) {
  return left.a == right.a && left.b == right.b;
}

Contact WithPhase(Contact contact, ContactPhase phase) {
  contact.phase = phase;
  return contact;
}

}  // namespace

void ContactTracker::Touch(const ContactSide& first, const ContactSide& second) {
  // Putting the smaller id first makes both report orders of a pair the same record, which Finish
  // can then drop as a duplicate.
  const bool ordered = first.id < second.id;
  const ContactSide& low = ordered ? first : second;
  const ContactSide& high = ordered ? second : first;
  current_.push_back(
      {ContactPhase::Stay, low.id, high.id, low.user, high.user, low.body, high.body});
}

void ContactTracker::Finish(std::vector<Contact>& out) {
  std::sort(current_.begin(), current_.end(), PairLess);
  // unique removes only neighbouring duplicates, so it has to follow the sort.
  current_.erase(std::unique(current_.begin(), current_.end(), SamePair), current_.end());

  auto before = previous_.begin();
  auto now = current_.begin();
  while (before != previous_.end() || now != current_.end()) {
    // Previous (1,2), (1,4) against current (1,4), (2,3) gives Exit (1,2), Stay (1,4), Enter
    // (2,3).
    if (now == current_.end() || (before != previous_.end() && PairLess(*before, *now))) {
      out.push_back(WithPhase(*before++, ContactPhase::Exit));
    } else if (before == previous_.end() || PairLess(*now, *before)) {
      out.push_back(WithPhase(*now++, ContactPhase::Enter));
    } else {
      out.push_back(WithPhase(*now++, ContactPhase::Stay));
      ++before;
    }
  }
  previous_.swap(current_);
  current_.clear();
}

}  // namespace engine::physics::detail
