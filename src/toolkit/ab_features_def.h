#pragma once
// The authored A/B feature list and the local cohort table.

#include <string>
#include <vector>

#include "engine/content/reflect.h"

namespace toolkit {

// The state of a feature for the players of one cohort.
struct ABCohortDef {
  std::string cohort;
  bool onModifier = true;
  void reflect(engine::Visitor& v) {
    v("cohort", cohort);
    v("onModifier", onModifier);
  }
};

struct ABFeature {
  std::string id;  // the key
  bool defaultOn = false;
  // Overrides in order; the first entry naming the player's cohort wins.
  std::vector<ABCohortDef> modifierCohort;
  void reflect(engine::Visitor& v) {
    v("id", id);
    v("defaultOn", defaultOn);
    v("modifierCohort", modifierCohort);
  }
};

struct ABFeaturesDef {
  std::vector<ABFeature> features;
  void reflect(engine::Visitor& v) { v("features", features); }
  // A repeated or empty id, or empty.
  [[nodiscard]] std::string Validate() const;
};

// The cohorts the local source draws from: each of "Control" and `cohorts` gets the
// probability cohortPercentageChance; the rest of the players are in no cohort, and like
// "Control" they play every feature's default: the control game.
struct ABCohortsDef {
  float cohortPercentageChance = 0;  // in [0, 1]
  std::vector<std::string> cohorts;
  void reflect(engine::Visitor& v) {
    v("cohortPercentageChance", cohortPercentageChance);
    v("cohorts", cohorts);
  }
  [[nodiscard]] std::string Validate() const;
  // The share of the players on the control game: "Control" and no cohort, in [0, 1].
  [[nodiscard]] double ControlShare() const;
  // Not an error, but worth an author's look: fewer than half of the players play the
  // control game, so the variants are measured against a minority. Empty otherwise.
  [[nodiscard]] std::string Warning() const;
};

}  // namespace toolkit
