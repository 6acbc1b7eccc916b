#pragma once
// The engine's bookkeeping, not for game code: the components one frame pass visits, in update
// order (object creation order, then component creation order). The engine keeps one list of every
// created component and one per frame callback (update, physics step, late update) holding only the
// components whose type overrides that callback (ComponentTraits), so a pass costs nothing per
// silent component, however many a track holds.
//
// A component remembers its position in each list it is in; removal leaves a hole that
// the next walk closes. Components added during a walk wait for the next one.

#include <algorithm>
#include <cstddef>
#include <tuple>
#include <vector>

#include "engine/scene/component.h"

namespace engine {

class ComponentPassList {
 public:
  explicit ComponentPassList(ComponentPass pass) : pass_(pass) {}

  void Add(Component& c) {
    if (!items_.empty() && !unsorted_) {
      const Component* last = items_.back();
      if (last == nullptr || Before(c, *last)) {
        unsorted_ = true;
        sortedEnd_ = items_.size();  // everything before is in order
      }
    }
    c.passIndex_[pass_] = static_cast<int>(items_.size());
    items_.push_back(&c);
  }

  void Remove(Component& c) {
    const int index = c.passIndex_[pass_];
    if (index >= 0 && static_cast<std::size_t>(index) < items_.size() && items_[index] == &c) {
      items_[index] = nullptr;
      ++holes_;
    }
    c.passIndex_[pass_] = -1;
  }

  // Closes holes and restores the update order. True when the order had to be restored
  // (lists cached from this one are then out of order too).
  bool Tidy() {
    if (!unsorted_ && holes_ == 0)
      return false;
    const bool resorted = unsorted_;
    const auto before = [](const Component* a, const Component* b) { return Before(*a, *b); };
    if (unsorted_) {
      // Only the components added since the list was last in order need sorting; they
      // then merge into the ordered part (a few pooled objects woken among thousands).
      const auto mid = items_.begin() + static_cast<std::ptrdiff_t>(sortedEnd_);
      const auto orderedEnd = std::remove(items_.begin(), mid, nullptr);
      const auto tailEnd = std::remove(mid, items_.end(), nullptr);
      const std::ptrdiff_t ordered = orderedEnd - items_.begin();
      items_.erase(std::move(mid, tailEnd, orderedEnd), items_.end());
      const auto tail = items_.begin() + ordered;
      std::stable_sort(tail, items_.end(), before);
      std::inplace_merge(items_.begin(), tail, items_.end(), before);
      unsorted_ = false;
    } else {
      std::erase(items_, nullptr);
    }
    holes_ = 0;
    for (std::size_t i = 0; i < items_.size(); ++i)
      items_[i]->passIndex_[pass_] = static_cast<int>(i);
    return resorted;
  }

  // Calls `f` on each component in update order; ones added meanwhile wait.
  template <class F>
  void ForEach(F&& f) {
    Tidy();
    const std::size_t count = items_.size();
    for (std::size_t i = 0; i < count; ++i) {
      if (Component* c = items_[i])
        f(*c);
    }
  }

  // In update order, with holes (null) where components left since the last walk.
  [[nodiscard]] const std::vector<Component*>& items() const { return items_; }
  // False while components added since the last walk wait at the end, out of order.
  [[nodiscard]] bool sorted() const { return !unsorted_; }

 private:
  static bool Before(const Component& a, const Component& b) {
    return std::tie(a.objectOrder_, a.sequence_) < std::tie(b.objectOrder_, b.sequence_);
  }

  ComponentPass pass_;
  std::vector<Component*> items_;
  bool unsorted_ = false;
  std::size_t sortedEnd_ = 0;  // while unsorted_: items_[0, sortedEnd_) is in order
  std::size_t holes_ = 0;
};

}  // namespace engine
