#pragma once
// Fairness checks of the section templates (sections/*.json of a content folder), run by
// the content validator beside the loading errors:
//  - every loss carpet leaves a free lane beside it: on the floor it lies on, between the
//    walls that reach the runner's body at its height, a strip at least kMinFreeLane wide
//    next to the carpet all along it, so that a runner who meets it can always steer past;
//  - every threshold zone comes after a chance to qualify: a gain carpet in its section
//    that starts before it.
// The geometry is read from the templates as authored (section-local positions; rotated
// pieces, the turns' curves and the ramps, are neither floor nor wall for these checks, so
// carpets belong on flat floor between straight walls).

#include <filesystem>
#include <string>
#include <vector>

namespace game {

// The width of track a runner needs to get past a carpet: its body and the clearance the
// steering keeps from a wall, with a margin.
inline constexpr float kMinFreeLane = 1.2f;

// One message per fault, "sections/<file>: <object>: <what>", in file order; an empty list
// when every section is fair (or the folder has no sections/).
[[nodiscard]] std::vector<std::string> CheckSections(const std::filesystem::path& contentDir);

}  // namespace game
