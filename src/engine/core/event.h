#pragma once
// Event<Args...>: a multicast callback. Listeners run in the order they were added.
// Adding or removing during a raise is safe: a listener added during a raise first runs at
// the next raise; one removed during a raise is not called any more. Listeners bound to a
// component are skipped once it is destroyed. An exception thrown by a listener is logged
// (exception log) and the raise goes on. Content-bound calls (`calls`, loaded from content)
// run before the listeners added in code.

#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/content/operations.h"
#include "engine/content/reflect.h"
#include "engine/scene/ref.h"

namespace engine {

class Component;

namespace detail {
// Logs an exception thrown by a listener, with the listener's owner as context (owner may
// be null: the line then goes to stderr).
void ReportListenerException(Component* owner, const std::exception* error);
bool IsComponentAlive(const Ref<Component>& owner);
}  // namespace detail

// A subscription. Disconnecting twice, or after the event is gone, is harmless.
class Connection {
 public:
  Connection() = default;
  Connection(std::weak_ptr<void> state, std::uint32_t id, void (*remove)(void*, std::uint32_t))
      : state_(std::move(state)), id_(id), remove_(remove) {}
  void Disconnect() {
    if (auto locked = state_.lock())
      remove_(locked.get(), id_);
    state_.reset();
  }
  [[nodiscard]] bool connected() const { return !state_.expired(); }

 private:
  std::weak_ptr<void> state_;
  std::uint32_t id_ = 0;
  void (*remove_)(void*, std::uint32_t) = nullptr;
};

// Disconnects when it goes away: subscribers keep these as members, so their listeners go
// when they go. Copying a component gives the copy no subscriptions.
class ScopedConnection {
 public:
  ScopedConnection() = default;
  ScopedConnection(Connection c) : connection_(std::move(c)) {}  // NOLINT
  ScopedConnection(const ScopedConnection&) {}
  ScopedConnection& operator=(const ScopedConnection&) {
    connection_.Disconnect();
    return *this;
  }
  ScopedConnection(ScopedConnection&& other) noexcept : connection_(std::move(other.connection_)) {
    other.connection_ = {};
  }
  ScopedConnection& operator=(ScopedConnection&& other) noexcept {
    if (this != &other) {
      connection_.Disconnect();
      connection_ = std::move(other.connection_);
      other.connection_ = {};
    }
    return *this;
  }
  ~ScopedConnection() { connection_.Disconnect(); }
  void Disconnect() { connection_.Disconnect(); }

 private:
  Connection connection_;
};

// Several subscriptions that end together.
class Connections {
 public:
  Connections() = default;
  Connections(const Connections&) {}
  Connections& operator=(const Connections&) {
    Clear();
    return *this;
  }
  void Add(Connection c) { list_.emplace_back(std::move(c)); }
  Connections& operator+=(Connection c) {
    Add(std::move(c));
    return *this;
  }
  void Clear() { list_.clear(); }

 private:
  std::vector<ScopedConnection> list_;
};

template <class... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;

  Event() = default;
  // Copies carry the content-bound calls only; listeners added in code stay behind.
  Event(const Event& other) : calls(other.calls) {}
  Event& operator=(const Event& other) {
    calls = other.calls;
    return *this;
  }
  Event(Event&&) noexcept = default;
  Event& operator=(Event&&) noexcept = default;
  ~Event() = default;

  Connection Add(Listener listener) { return AddImpl(nullptr, std::move(listener)); }
  // A listener that belongs to `owner`: skipped once `owner` is destroyed.
  Connection Add(Component* owner, Listener listener) {
    return AddImpl(owner, std::move(listener));
  }
  void RemoveAll() {
    if (!state_)
      return;
    for (auto& slot : state_->slots)
      slot.id = 0;
    state_->dirty = true;
    Compact(*state_);
  }
  [[nodiscard]] std::size_t listenerCount() const {
    std::size_t n = 0;
    if (state_) {
      for (const auto& slot : state_->slots)
        n += slot.id != 0 ? 1 : 0;
    }
    return n;
  }
  [[nodiscard]] bool hasListeners() const { return listenerCount() > 0 || !calls.empty(); }

  void Raise(Args... args) {
    if (!calls.empty())
      InvokeCalls(args...);
    if (!state_)
      return;
    std::shared_ptr<State> keep = state_;  // a listener may destroy the event's owner
    ++keep->raising;
    const std::size_t count = keep->slots.size();
    for (std::size_t i = 0; i < count; ++i) {
      Slot& slot = keep->slots[i];
      if (slot.id == 0)
        continue;
      if (slot.owned && !detail::IsComponentAlive(slot.owner))
        continue;
      try {
        slot.fn(args...);
      } catch (const std::exception& e) {
        detail::ReportListenerException(slot.owner.Get(), &e);
      } catch (...) {
        detail::ReportListenerException(slot.owner.Get(), nullptr);
      }
    }
    --keep->raising;
    Compact(*keep);
  }

  // Listeners bound in content (see operations.h).
  CallList calls;

 private:
  struct Slot {
    std::uint32_t id = 0;
    Listener fn;
    Ref<Component> owner;
    bool owned = false;
  };
  struct State {
    std::deque<Slot> slots;  // deque: a raise holds references while listeners add more
    std::uint32_t nextId = 1;
    int raising = 0;
    bool dirty = false;
  };

  Connection AddImpl(Component* owner, Listener listener) {
    if (!state_)
      state_ = std::make_shared<State>();
    Slot slot;
    slot.id = state_->nextId++;
    slot.fn = std::move(listener);
    slot.owned = owner != nullptr;
    if (owner != nullptr)
      slot.owner = owner;
    state_->slots.push_back(std::move(slot));
    return Connection(std::weak_ptr<void>(state_), state_->slots.back().id, &RemoveById);
  }
  static void RemoveById(void* raw, std::uint32_t id) {
    auto* state = static_cast<State*>(raw);
    for (auto& slot : state->slots) {
      if (slot.id == id) {
        slot.id = 0;
        state->dirty = true;
        break;
      }
    }
    Compact(*state);
  }
  static void Compact(State& state) {
    if (state.raising > 0 || !state.dirty)
      return;
    std::erase_if(state.slots, [](const Slot& s) { return s.id == 0; });
    state.dirty = false;
  }
  void InvokeCalls(const Args&... args) {
    if constexpr (sizeof...(Args) == 1) {
      CallArgument dynamicArg = ToArgument(args...);
      calls.Invoke(&dynamicArg);
    } else {
      calls.Invoke(nullptr);
    }
  }
  template <class A>
  static CallArgument ToArgument(const A& a) {
    using D = std::decay_t<A>;
    if constexpr (std::is_same_v<D, bool>) {
      return CallArgument::Of(a);
    } else if constexpr (std::is_integral_v<D> || std::is_enum_v<D>) {
      return CallArgument::Of(static_cast<int>(a));
    } else if constexpr (std::is_floating_point_v<D>) {
      return CallArgument::Of(static_cast<float>(a));
    } else if constexpr (std::is_convertible_v<D, std::string>) {
      return CallArgument::Of(std::string(a));
    } else {
      return CallArgument{};
    }
  }

  std::shared_ptr<State> state_;
};

// An event field in content holds its bound calls.
template <class... Args>
void Visit(Visitor& v, std::string_view name, Event<Args...>& event) {
  v.Value(name, event.calls);
}

}  // namespace engine
