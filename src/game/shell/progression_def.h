#pragma once
// The level progression: the level lists, bonus levels, turns and the pool of section
// templates. Authored in content/tuning/progression.json; read-only at run time.

#include <string>
#include <vector>

#include "engine/content/reflect.h"
#include "engine/scene/ref.h"
#include "game/level/section.h"
#include "toolkit/random_pool.h"

namespace engine {
class SceneObject;
}

namespace game {

// A weighted section difficulty.
using DifficultyPoolElem = toolkit::RandomPoolElement<int>;

// One entry of a progression list.
struct LevelDef {
  int levelCount = 0;           // consecutive level indices this entry covers
  int sectionCount = 0;         // length in section units, initial and final sections included
  int maxSectionYPerLevel = 1;  // different-path (forked) sections the level may draw
  std::vector<DifficultyPoolElem> randomDiffPool;
  // Used instead at odd unit indices when not empty.
  std::vector<DifficultyPoolElem> randomDiffPoolAlt;
  // When not empty, the level is exactly these sections, in this order.
  SectionList forcedSections;

  void reflect(engine::Visitor& v) {
    v("levelCount", levelCount, engine::Range{0, 1000000});
    v("sectionCount", sectionCount, engine::Range{0, 500});
    v("maxSectionYPerLevel", maxSectionYPerLevel, engine::Range{0, 500});
    v("randomDiffPool", randomDiffPool);
    v("randomDiffPoolAlt", randomDiffPoolAlt);
    v("forcedSections", forcedSections);
  }
};

struct ProgressionDef {
  // Preparing the same level index again reuses its seed, so the layout repeats.
  bool replaySameLevelsAfterGameOver = true;
  // When the level index changes, the sections just played are kept out of the next draw.
  bool removePreviousSectionsForNextGame = false;
  bool useTurn = false;
  int turnEachSection = 1;  // spacing of the turns, in templates
  engine::Ref<Section> GroundLeft;
  engine::Ref<Section> GroundRight;
  engine::Ref<Section> SafeZone;  // placed right after every turn
  engine::Ref<engine::SceneObject> Checkpoints;
  int bonusLevelStart = 3;  // 1-based number of the first bonus level
  int bonusEveryXLevels = 3;
  LevelDef levelBonus;
  std::vector<LevelDef> levels;
  std::vector<LevelDef> levelsShorter;   // under "Shorter_Levels"
  std::vector<LevelDef> levelsDiffPath;  // under "Different_Path"
  engine::Ref<Section> initialSection;
  engine::Ref<Section> finalSection;
  engine::Ref<Section> finalSectionABTest;  // instead of finalSection under "Final_Momentum"
  SectionList sections;                     // every template a level may draw
  std::vector<std::string> sectionDirs{"Assets/Prefabs/Sections"};  // authoring only

  // The final section of a level with these features: finalSectionABTest under
  // "Final_Momentum", else finalSection (either may be unset).
  [[nodiscard]] Section* FinalSection(IFeatureQuery* features) const;

  void reflect(engine::Visitor& v);
  // What makes the progression unplayable, or empty.
  [[nodiscard]] std::string Validate() const;
};

}  // namespace game
