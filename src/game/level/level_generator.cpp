/*
 * Builds a level's section list in three layers: GenerateLevel frames the middle part with the
 * initial and final sections, GetLevelSectionList settles the middle part from the level's rules,
 * and DrawSection picks one template at a time. The candidate pool lives for a single
 * GetLevelSectionList call, and a drawn template is taken out of it, which spreads the choice
 * before templates repeat. Nothing is kept between calls, so repeatable results rest on the seeded
 * generator and on the order of the progression's list.
 */
#include "game/level/level_generator.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/scene/scene_object.h"
#include "game/shell/core_def.h"
#include "game/shell/progression_def.h"
#include "services/ab_features.h"
#include "toolkit/random_extensions.h"
#include "toolkit/random_pool.h"

namespace game {

namespace {

// Throws rather than returning null, so callers can hold a plain reference and a CoreDef without a
// progression stops before any draw.
const ProgressionDef& ProgressionOf(const CoreDef& def) {
  const ProgressionDef* progression = def.GetProgression();
  if (progression == nullptr)
    throw std::invalid_argument("the CoreDef has no progression to build levels from");
  return *progression;
}

// The first template of the full list with this difficulty, or null.
Section* FirstOfDifficulty(const SectionList& sections, int difficulty) {
  // List order matters here: DrawSection judges a whole difficulty by the differentPath flag of
  // the first template found.
  for (const engine::Ref<Section>& ref : sections) {
    Section* s = ref.Get();
    if (s != nullptr && s->difficulty == difficulty)
      return s;
  }
  return nullptr;
}

}  // namespace

SectionList LevelGenerator::GenerateLevel(const CoreDef& def, std::int64_t levelIdx,
                                          toolkit::SeededRandom& random,
                                          const SectionList* forceLevel,
                                          const SectionList* previousSections, bool isBonusLevel,
                                          const Context& context) {
  const ProgressionDef& progression = ProgressionOf(def);
  SectionList result;
  if (progression.initialSection)
    result.push_back(progression.initialSection);
  // Forced sections take nothing from `random`, so the generator may be left in another state than
  // after a drawn level.
  if (forceLevel != nullptr && !forceLevel->empty()) {
    result.insert(result.end(), forceLevel->begin(), forceLevel->end());
  } else {
    SectionList drawn =
        GetLevelSectionList(def, levelIdx, random, previousSections, isBonusLevel, context);
    result.insert(result.end(), drawn.begin(), drawn.end());
  }
  if (Section* final = progression.FinalSection(context.features))
    result.emplace_back(final);
  return result;
}

SectionList LevelGenerator::GetLevelSectionList(const CoreDef& def, std::int64_t levelIdx,
                                                toolkit::SeededRandom& random,
                                                const SectionList* sectionsToAvoid,
                                                bool isBonusLevel, const Context& context) {
  const ProgressionDef& progression = ProgressionOf(def);
  const LevelDef& level =
      isBonusLevel ? progression.levelBonus : def.GetLevel(levelIdx, context.features);
  // Authored sections are returned before any filtering, so neither `sectionsToAvoid` nor the
  // V_1_6 feature removes anything from them.
  if (!level.forcedSections.empty())
    return level.forcedSections;

  const bool admitV16 = IsActive(context.features, ABFeatures::V_1_6_Section);
  std::vector<Section*> candidates;
  candidates.reserve(progression.sections.size());
  for (const engine::Ref<Section>& ref : progression.sections) {
    Section* s = ref.Get();
    if (s == nullptr)
      continue;
    // Exclusion compares template pointers, so it works only for references that resolve to the
    // same template objects as the progression's list.
    if (sectionsToAvoid != nullptr &&
        std::any_of(sectionsToAvoid->begin(), sectionsToAvoid->end(),
                    [s](const engine::Ref<Section>& avoid) { return avoid.Get() == s; })) {
      continue;
    }
    if (!admitV16 && s->V_1_6)
      continue;
    candidates.push_back(s);
  }

  int budget = level.maxSectionYPerLevel;
  int unit = progression.initialSection ? 1 : 0;
  // With sectionCount 10 and both an initial and a final section, units run from 1 up to but not
  // including 9, leaving 8 units to fill.
  const int end = level.sectionCount - (progression.FinalSection(context.features) ? 1 : 0);
  SectionList drawn;
  while (unit < end) {
    Section* s = DrawSection(level, def, unit, levelIdx, candidates, random, budget, context);
    drawn.emplace_back(s);
    // The budget counts templates, not units: a forked template costs 1 however many units it
    // fills.
    if (s->differentPath)
      --budget;
    int units = s->sectionCountNormalSection;
    if (units < 1) {
      if (context.log != nullptr) {
        context.log->Warning(
            fmt::format("Section {0} fills {1} section units; counting it as 1 (give every "
                        "section a sectionCountNormalSection of at least 1)",
                        s->object().name(), units),
            s);
      }
      units = 1;
    }
    // The last template may pass `end`: one of 3 units drawn at unit 8 moves the index to 11, and
    // the loop simply stops.
    unit += units;
  }
  return drawn;
}

Section* LevelGenerator::DrawSection(const LevelDef& level, const CoreDef& coreDef, int index,
                                     std::int64_t levelIdx,
                                     std::vector<Section*>& currentSectionsPool,
                                     toolkit::SeededRandom& random, int maxSectionYPerLevel,
                                     const Context& context) {
  const ProgressionDef& progression = ProgressionOf(coreDef);
  // Parity follows the unit index, not the number of draws. After an initial section the first
  // draw has index 1 and uses the alternate pool; if that template fills 2 units, the next draw is
  // at 3 and uses it again.
  const bool useAlt = !level.randomDiffPoolAlt.empty() && index % 2 != 0;
  const std::vector<DifficultyPoolElem>& source =
      useAlt ? level.randomDiffPoolAlt : level.randomDiffPool;
  std::vector<DifficultyPoolElem> pool;
  pool.reserve(source.size());
  for (const DifficultyPoolElem& element : source) {
    // Dropping a difficulty here, before the weighted draw, leaves the choice to the remaining
    // elements and costs no extra draw from `random`.
    if (maxSectionYPerLevel <= 0) {
      const Section* first = FirstOfDifficulty(progression.sections, element.element);
      if (first != nullptr && first->differentPath)
        continue;
    }
    pool.push_back(element);
  }
  const int difficulty = toolkit::RandomPoolUtils::DrawElementFromPool(random, pool);

  std::vector<Section*> matches;
  for (Section* s : currentSectionsPool) {
    if (s->difficulty == difficulty)
      matches.push_back(s);
  }
  if (matches.empty()) {
    if (context.log != nullptr)
      context.log->Info(fmt::format("No more section with diff {0}", difficulty));
    // The refill reads the progression's full list instead of the filtered candidates, so a
    // template excluded through `sectionsToAvoid` can return once its difficulty is used up.
    for (const engine::Ref<Section>& ref : progression.sections) {
      Section* s = ref.Get();
      if (s != nullptr && s->difficulty == difficulty)
        matches.push_back(s);
    }
    if (!matches.empty()) {
      // The refilled templates stay for later draws: a difficulty with 3 templates gets all 3
      // back, one is chosen and erased below, and 2 remain.
      currentSectionsPool.insert(currentSectionsPool.end(), matches.begin(), matches.end());
    } else {
      if (context.log != nullptr) {
        context.log->Warning(
            fmt::format("No section with difficulty {0} found, referenced in "
                        "level {1}. Will use random other difficulty",
                        difficulty, levelIdx));
      }
      // These fallback matches are not added to the pool, because they do not belong to the
      // difficulty that ran out.
      for (const engine::Ref<Section>& ref : progression.sections) {
        if (Section* s = ref.Get())
          matches.push_back(s);
      }
    }
  }
  Section* chosen = toolkit::RandomExtensions::ListElem(random, matches);
  // The chosen template may be missing from the pool after the fallback to all templates, so the
  // erase depends on the search. Only one entry is removed.
  if (auto it = std::find(currentSectionsPool.begin(), currentSectionsPool.end(), chosen);
      it != currentSectionsPool.end()) {
    currentSectionsPool.erase(it);
  }
  return chosen;
}

}  // namespace game
