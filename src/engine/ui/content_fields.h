#pragma once
// Helpers for UI components' content fields: enumerations written by name ("sliced",
// "radial") and read problems reported with the field's JSON path, so an author sees
// every wrong value of a screen at once instead of a crash or a silent default.

#include <array>
#include <string>
#include <string_view>

#include "engine/content/reflect.h"

namespace engine::ui {

// Reports a wrong value at the field the visitor last looked up: an error of the read
// when it reads JSON (reading goes on), an std::invalid_argument for any other visitor.
void ReportFieldProblem(Visitor& visitor, const std::string& message);

template <class E>
struct NamedValue {
  std::string_view name;
  E value;
};

// "a, b or c", for messages.
template <class E, std::size_t N>
std::string JoinNames(const std::array<NamedValue<E>, N>& names) {
  std::string out;
  for (std::size_t i = 0; i < N; ++i) {
    if (i > 0)
      out += i + 1 == N ? " or " : ", ";
    out += names[i].name;
  }
  return out;
}

// An enumeration stored as one of `names`; an unknown name is reported (naming the
// choices) and leaves the value as it was.
template <class E, std::size_t N>
void VisitNamed(Visitor& v, std::string_view field, E& value,
                const std::array<NamedValue<E>, N>& names) {
  std::string text;
  for (const auto& n : names) {
    if (n.value == value)
      text = n.name;
  }
  v.Value(field, text);
  if (!v.reading())
    return;
  for (const auto& n : names) {
    if (n.name == text) {
      value = n.value;
      return;
    }
  }
  ReportFieldProblem(v,
                     std::string(field) + " must be " + JoinNames(names) + ", not '" + text + "'");
}

}  // namespace engine::ui
