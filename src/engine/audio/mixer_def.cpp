/*
 * Checks that a list of groups forms a tree the mixer can walk in one pass, and supplies a
 * built-in tree. Validate returns the first problem as text; OnAfterDeserialize turns that text
 * into an exception, whereas the Mixer constructor falls back to Default. The rule that parents
 * precede their children is what lets chain gains be computed in list order.
 */
#include "engine/audio/mixer_def.h"

#include <cmath>
#include <optional>
#include <stdexcept>

#include <fmt/format.h>

namespace engine::audio {

namespace {

// Index of the group named `name` among the first `count` groups.
std::optional<std::size_t> IndexOf(const std::vector<MixerGroupDef>& groups,
                                   const std::string& name, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    if (groups[i].name == name)
      return i;
  }
  return std::nullopt;
}

}  // namespace

void MixerDef::OnAfterDeserialize() const {
  if (std::string problem = Validate(); !problem.empty())
    throw std::invalid_argument(problem);
}

std::string MixerDef::Validate() const {
  if (groups.empty())
    return "the mixer has no groups; list at least the root group";
  if (groups.size() > kMaxGroups) {
    return fmt::format("the mixer has {} groups; at most {} are allowed", groups.size(),
                       kMaxGroups);
  }
  for (std::size_t i = 0; i < groups.size(); ++i) {
    const MixerGroupDef& group = groups[i];
    if (group.name.empty())
      return fmt::format("groups[{}] has an empty name", i);
    // Searching only the groups before i keeps a group from matching itself; a repeat is reported
    // at its second use.
    if (IndexOf(groups, group.name, i)) {
      return fmt::format("group name '{}' is used twice", group.name);
    }
    if (i == 0 && !group.parent.empty()) {
      return fmt::format("the root group '{}' must have no parent, got '{}'", group.name,
                         group.parent);
    }
    // Earlier names are known to be non-empty by now, so an empty parent is never found and lands
    // here too. A group naming itself also fails, as it is not before itself.
    if (i > 0 && !IndexOf(groups, group.parent, i)) {
      return group.parent.empty()
                 ? fmt::format("group '{}' needs a parent (only the first group is the root)",
                               group.name)
                 : fmt::format("group '{}' has parent '{}', which is not listed before it",
                               group.name, group.parent);
    }
    // Several groups may leave the parameter empty; only names that are set must differ.
    if (!group.parameter.empty()) {
      for (std::size_t j = 0; j < i; ++j) {
        if (groups[j].parameter == group.parameter) {
          return fmt::format("parameter '{}' is used by both '{}' and '{}'", group.parameter,
                             groups[j].name, group.name);
        }
      }
    }
    if (std::isnan(group.defaultDb)) {
      return fmt::format("group '{}' has a defaultDb that is not a number", group.name);
    }
  }
  return {};
}

MixerDef MixerDef::Default() {
  MixerDef def;
  // Must itself pass Validate, because Mixer uses this tree unchecked when the given one is
  // invalid.
  def.groups = {{"Master", "", "MasterVolume", 0.0f},
                {"SFX", "Master", "SFXVolume", 0.0f},
                {"Music", "Master", "MusicVolume", 0.0f}};
  return def;
}

}  // namespace engine::audio
