#pragma once
// The content names of the toolkit's components and records: pools, spawners, A/B cohorts,
// haptics, localization, widgets, menus, sound, effects and the ad layer.

#include "engine/fwd.h"

namespace toolkit {

void RegisterToolkitTypes(engine::Engine& engine, engine::AssetDatabase& assets);

}  // namespace toolkit
