/*
 * Records that a gate has judged and plays the effect for a verdict the caller has already
 * reached; thresholdToPass is not compared here.
 */
#include "game/runner/threshold_rich_zone.h"

#include "engine/scene/scene_object.h"
#include "toolkit/fx/fx.h"

namespace game {

ThresholdRichZone::ThresholdRichZone() = default;
ThresholdRichZone::ThresholdRichZone(const ThresholdRichZone& other) = default;
ThresholdRichZone::~ThresholdRichZone() = default;

void ThresholdRichZone::TryTakeThePass(bool canPass) {
  // Set whatever the verdict, so a failed attempt uses the zone up too.
  isUse_ = true;
  toolkit::FX::TryPlayInstance((canPass ? fxPass : fxLoose).Get(), spawnFx.Get(), nullptr);
}

void ThresholdRichZone::Reflect(engine::Visitor& v) {
  v("thresholdToPass", thresholdToPass);
  v("fxPass", fxPass);
  v("fxLoose", fxLoose);
  v("spawnFx", spawnFx);
}

}  // namespace game
