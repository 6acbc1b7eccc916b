#pragma once
// The content names of the services' stand-ins: the publishing service and its consent
// popup, the analytics sink, A/B features and the version record.

#include "engine/fwd.h"

namespace game {

void RegisterServicesTypes(engine::Engine& engine, engine::AssetDatabase& assets);

}  // namespace game
