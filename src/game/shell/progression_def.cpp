/*
 * Picks the final section for the active features, maps the progression's fields to their content
 * keys, and checks that the record can be played.
 */
#include "game/shell/progression_def.h"

#include "engine/scene/scene_object.h"
#include "services/ab_features.h"

namespace game {

// The feature alone decides: when the chosen reference is unset the result is null, with no
// fallback to the other one.
Section* ProgressionDef::FinalSection(IFeatureQuery* features) const {
  return IsActive(features, ABFeatures::Final_Momentum) ? finalSectionABTest.Get()
                                                        : finalSection.Get();
}

void ProgressionDef::reflect(engine::Visitor& v) {
  v("replaySameLevelsAfterGameOver", replaySameLevelsAfterGameOver);
  v("removePreviousSectionsForNextGame", removePreviousSectionsForNextGame);
  v("useTurn", useTurn);
  v("turnEachSection", turnEachSection, engine::Range{1, 1000});
  v("GroundLeft", GroundLeft);
  v("GroundRight", GroundRight);
  v("SafeZone", SafeZone);
  v("Checkpoints", Checkpoints);
  v("bonusLevelStart", bonusLevelStart, engine::Range{1, 1000000});
  v("bonusEveryXLevels", bonusEveryXLevels, engine::Range{0, 1000000});
  v("levelBonus", levelBonus);
  v("levels", levels);
  v("levelsShorter", levelsShorter);
  v("levelsDiffPath", levelsDiffPath);
  v("initialSection", initialSection);
  v("finalSection", finalSection);
  v("finalSectionABTest", finalSectionABTest);
  v("sections", sections);
  v("sectionDirs", sectionDirs);
}

std::string ProgressionDef::Validate() const {
  // Only the default list is required, because CoreDef::GetLevel falls back to it when a feature's
  // list is empty.
  if (levels.empty())
    return "levels is empty: the progression needs at least one LevelDef";
  if (sections.empty())
    return "sections is empty: list the section templates a level may draw";
  // One unset template rejects the whole record, and the message gives its 0-based position in the
  // list.
  for (std::size_t i = 0; i < sections.size(); ++i) {
    if (!sections[i])
      return "sections[" + std::to_string(i) + "] names no section template";
  }
  // These three templates may stay unset as long as turns are off.
  if (useTurn && (!GroundLeft || !GroundRight || !SafeZone))
    return "useTurn is set: GroundLeft, GroundRight and SafeZone must name section templates";
  return {};
}

}  // namespace game
