#pragma once
// Fixed-size values written to and read from a byte string in the machine's own order, for
// the files the game keeps in its data folder as caches (a file from another machine fails
// the checks around these reads and is made again).

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine::binary {

template <class T>
void Put(std::string& out, const T& value) {
  static_assert(std::is_trivially_copyable_v<T>);
  char raw[sizeof(T)];
  std::memcpy(raw, &value, sizeof(T));
  out.append(raw, sizeof(T));
}

// Reads the value at `at` and moves past it; false, with `at` unchanged, past the end.
template <class T>
bool Get(std::string_view from, std::size_t& at, T& value) {
  static_assert(std::is_trivially_copyable_v<T>);
  if (at > from.size() || from.size() - at < sizeof(T))
    return false;
  std::memcpy(&value, from.data() + at, sizeof(T));
  at += sizeof(T);
  return true;
}

}  // namespace engine::binary
