/*
 * Checks the cycle before the special materials and returns the first problem found, with its
 * zero-based index. The bonus theme and default fog are optional, so their absence is not
 * reported.
 */
#include "game/ambiance/ambiances_def.h"

namespace game::Ambiance {

std::string AmbiancesDef::Validate() const {
  if (ambiances.empty())
    return "ambiances needs at least one AmbianceDef: the levels cycle through that list";
  for (std::size_t i = 0; i < ambiances.size(); ++i) {
    // A null entry would leave a whole block of levels without a theme.
    if (!ambiances[i])
      return "ambiances[" + std::to_string(i) + "] names no AmbianceDef";
  }
  for (std::size_t i = 0; i < specialsMatRef.size(); ++i) {
    const SpecialMatDef& m = specialsMatRef[i];
    if (m.id.empty())
      return "specialsMatRef[" + std::to_string(i) + "] needs an id";
    if (!m.materialRef)
      return "specialsMatRef[" + std::to_string(i) + "] ('" + m.id + "') needs a materialRef";
  }
  return {};
}

}  // namespace game::Ambiance
