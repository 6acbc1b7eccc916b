#pragma once
// LevelGenerator: turns a level index into the ordered section templates of the level:
// the initial section, sections drawn by weighted difficulty from the progression's pool,
// and the final section. Every random choice comes from the level's seeded generator, so
// the same seed, index and exclusions give the same list.
//
// Draws per drawn template: one for the difficulty, then one for the template unless
// exactly one template matches. Nothing else draws.

#include <cstdint>

#include "engine/core/log.h"
#include "game/level/section.h"
#include "services/feature_query.h"
#include "toolkit/seeded_random.h"

namespace game {

struct CoreDef;
struct LevelDef;

struct LevelGenerator {
  // What the generator reads besides the tuning: the A/B features ("Different_Path",
  // "Shorter_Levels", "Final_Momentum", "V_1_6_Section") and where its notes go. Both may
  // be null (no feature active, no notes).
  struct Context {
    IFeatureQuery* features = nullptr;
    engine::Log* log = nullptr;
  };

  // The whole level: initial section (if set), `forceLevel` when it is not empty or else
  // the drawn sections, final section (if set).
  static SectionList GenerateLevel(const CoreDef& def, std::int64_t levelIdx,
                                   toolkit::SeededRandom& random, const SectionList* forceLevel,
                                   const SectionList* previousSections, bool isBonusLevel,
                                   const Context& context);
  // The middle part. The level's forcedSections when it has some (no draw); otherwise draws
  // until the unit index (1 after an initial section) reaches sectionCount, less one for a
  // final section. A template advances the unit index by its sectionCountNormalSection (a
  // count below 1 counts as 1, with a warning, so the level always ends).
  static SectionList GetLevelSectionList(const CoreDef& def, std::int64_t levelIdx,
                                         toolkit::SeededRandom& random,
                                         const SectionList* sectionsToAvoid, bool isBonusLevel,
                                         const Context& context);
  // One template for unit `index`, removed from `currentSectionsPool`. The alternate pool
  // serves odd indices when authored; with no different-path budget left, difficulties
  // whose first template is a different-path one are not drawn. An exhausted difficulty
  // refills the pool with its templates ("No more section with diff {0}"); a difficulty
  // without any template falls back to all of them (a warning naming the level).
  static Section* DrawSection(const LevelDef& level, const CoreDef& coreDef, int index,
                              std::int64_t levelIdx, std::vector<Section*>& currentSectionsPool,
                              toolkit::SeededRandom& random, int maxSectionYPerLevel,
                              const Context& context);
};

}  // namespace game
