#pragma once
// The local cohort source: the cohort is read once per launch from a store given by
// Setup; when none is stored, one is drawn from the cohort table and stored, and from
// then on it is final. In the game the store is the preference store, under the key
// `savedCohortKey` (set up when the component is created); `--cohort NAME` forces a
// cohort for one run. A forced or saved name that is not one of GetAvailableCohorts() (a
// typo, an edited store, a cohort a later version retired) is refused with a warning and
// the player is in no cohort, where every feature keeps its authored default; the stored
// name is left as it is. A draw that reaches no cohort is final too: it is stored as
// kNoCohortStored (a text no cohort name can be), so the player stays in no cohort at the
// next launches instead of drawing again.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/content/asset_ref.h"
#include "engine/core/log.h"
#include "toolkit/ab_cohort_provider.h"
#include "toolkit/ab_features_def.h"
#include "toolkit/random_extensions.h"

namespace toolkit {

class ToolkitABCohortProvider final : public IABCohortProvider {
 public:
  static constexpr std::string_view ControlCohortName = "Control";
  static constexpr std::string_view kDefaultSavedCohortKey = "ABCohort";
  // The stored result of a draw that gave no cohort.
  static constexpr std::string_view kNoCohortStored = "(none)";

  using GetSavedCohortDelegate = std::function<std::string()>;
  using SaveCohortDelegate = std::function<void(const std::string&)>;

  engine::AssetRef<ABCohortsDef> cohortsDef;
  // The preference key of the saved cohort; empty: nothing is set up at creation.
  std::string savedCohortKey{kDefaultSavedCohortKey};

  // Stores both delegates and forgets the current cohort.
  void Setup(GetSavedCohortDelegate getSaved, SaveCohortDelegate save);
  // The known cohort; else the forced one; else the saved one ("Saved cohort was : {0}");
  // else a drawn one, saved at once. Before Setup: logs an error and answers "" (no cohort).
  std::string GetPlayerCohort() override;
  std::vector<std::string> GetAvailableCohorts() override;
  // Makes `cohort` current and saves it ("New cohort {0} set"; "" is saved as
  // kNoCohortStored); before Setup, or for a name that is not an available cohort, logs
  // and changes nothing.
  void SetCurrentCohort(const std::string& cohort);
  // Forces `cohort` ("" for none) for the rest of this launch, as `--cohort` does: nothing
  // is saved. A name that is not an available cohort puts the player in none, with a warning.
  void ForceCohort(const std::string& cohort);

  // "Control" followed by the authored cohorts, in order.
  static std::vector<std::string> GetAvailableCohorts(const ABCohortsDef& def);
  // One draw r in [0, 1): the first candidate whose running sum of
  // cohortPercentageChance reaches r; "" when none does. Logs "Draw cohort result : {0}".
  template <RandomSource G>
  static std::string DrawRandomCohort(G& rand, const ABCohortsDef& def, engine::Log* log) {
    const double r = rand.NextDouble();
    double sum = 0;
    std::string result;
    for (const std::string& candidate : GetAvailableCohorts(def)) {
      sum += def.cohortPercentageChance;
      if (r <= sum) {
        result = candidate;
        break;
      }
    }
    if (log != nullptr)
      log->Info(fmt::format("Draw cohort result : {0}", result));
    return result;
  }

  void Reflect(engine::Visitor& v) override;

 protected:
  void OnCreated() override;

 private:
  // `cohort` when it is "" or an available cohort; otherwise warns (naming `source`) and
  // answers "".
  std::string Known(std::string cohort, std::string_view source);

  GetSavedCohortDelegate getSavedCohortDelegate_;
  SaveCohortDelegate saveCohortDelegate_;
  std::optional<std::string> currentCohort_;
  SeededRandom random_ = SeededRandom::FromClock();
};

}  // namespace toolkit
