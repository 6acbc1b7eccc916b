/*
 * Resolves which cohort the player belongs to and caches the answer in currentCohort_.
 * GetPlayerCohort does the work on its first call: a launch override wins, then the name read
 * through the get delegate, then a random draw that goes through SetCurrentCohort to be saved.
 * Setup and ForceCohort clear the cache, so the next GetPlayerCohort resolves again. Names from
 * outside pass through Known, which turns an unavailable one into "".
 */
#include "toolkit/toolkit_ab_cohort_provider.h"

#include <algorithm>

#include <fmt/ranges.h>

#include "engine/engine.h"
#include "engine/platform/preferences.h"

namespace toolkit {

namespace {
// The table of a provider without one: "Control" at probability 0, so no cohort.
const ABCohortsDef& NoCohorts() {
  static const ABCohortsDef kNone;
  return kNone;
}
}  // namespace

void ToolkitABCohortProvider::Setup(GetSavedCohortDelegate getSaved, SaveCohortDelegate save) {
  getSavedCohortDelegate_ = std::move(getSaved);
  saveCohortDelegate_ = std::move(save);
  currentCohort_.reset();
}

std::string ToolkitABCohortProvider::GetPlayerCohort() {
  // An engaged but empty optional is a settled "no cohort", so it returns here too, without
  // another lookup or draw.
  if (currentCohort_)
    return *currentCohort_;
  const auto& overrides = engine().platform().launchOverrides;
  if (auto forced = overrides.find("cohort"); forced != overrides.end()) {
    // The result is cached even when Known refuses the name, so the warning is logged once and the
    // store is not consulted instead.
    currentCohort_ = Known(forced->second, "forced");  // for this run only: nothing is saved
    if (!currentCohort_->empty())
      engine().log().Info(fmt::format("Cohort forced at launch : {0}", *currentCohort_), this);
    return *currentCohort_;
  }
  if (!getSavedCohortDelegate_) {
    engine().log().Error(
        "Please call setup of ToolkitABCohortProvider with a valid getSavedCohortDelegate", this);
    // currentCohort_ stays unset here, so a later Setup can still supply the cohort.
    return {};
  }
  currentCohort_ = getSavedCohortDelegate_();
  engine().log().Info(fmt::format("Saved cohort was : {0}", *currentCohort_), this);
  // Tested before Known, which would refuse the marker with a warning because it is not an
  // available cohort.
  if (*currentCohort_ == kNoCohortStored) {
    currentCohort_->clear();
  } else if (currentCohort_->empty()) {
    // With a chance of 0.1 and two authored cohorts, the limits are 0.1 for Control, then 0.2 and
    // 0.3: a draw of 0.25 gives the second authored cohort, and 0.35 gives none.
    SetCurrentCohort(
        DrawRandomCohort(random_, cohortsDef ? *cohortsDef : NoCohorts(), &engine().log()));
  } else {
    currentCohort_ = Known(std::move(*currentCohort_), "saved");
  }
  return *currentCohort_;
}

std::vector<std::string> ToolkitABCohortProvider::GetAvailableCohorts() {
  return GetAvailableCohorts(cohortsDef ? *cohortsDef : NoCohorts());
}

void ToolkitABCohortProvider::SetCurrentCohort(const std::string& cohort) {
  if (!saveCohortDelegate_) {
    engine().log().Error(
        "Please call setup of ToolkitABCohortProvider with a valid set saveCohortDelegate", this);
    return;
  }
  // Known gives back an available name or "" unchanged, so a difference means the name was
  // refused.
  if (Known(cohort, "requested") != cohort)
    return;
  currentCohort_ = cohort;
  // An empty string would read back as nothing stored and cause a new draw at the next launch,
  // hence the marker.
  saveCohortDelegate_(cohort.empty() ? std::string(kNoCohortStored) : cohort);
  engine().log().Info(fmt::format("New cohort {0} set", cohort), this);
}

void ToolkitABCohortProvider::ForceCohort(const std::string& cohort) {
  // The name is not checked here but when GetPlayerCohort next reads the override.
  engine().platform().launchOverrides["cohort"] = cohort;
  currentCohort_.reset();
}

std::string ToolkitABCohortProvider::Known(std::string cohort, std::string_view source) {
  if (cohort.empty())
    return cohort;
  const std::vector<std::string> available = GetAvailableCohorts();
  if (std::find(available.begin(), available.end(), cohort) != available.end())
    return cohort;
  engine().log().Warning(
      fmt::format("The {0} cohort '{1}' is not one of the cohorts ({2}); the player is in no "
                  "cohort",
                  source, cohort, fmt::join(available, ", ")),
      this);
  return {};
}

std::vector<std::string> ToolkitABCohortProvider::GetAvailableCohorts(const ABCohortsDef& def) {
  std::vector<std::string> all;
  all.reserve(def.cohorts.size() + 1);
  // Control comes first, so it takes the lowest band of the draw.
  all.emplace_back(ControlCohortName);
  all.insert(all.end(), def.cohorts.begin(), def.cohorts.end());
  return all;
}

void ToolkitABCohortProvider::Reflect(engine::Visitor& v) {
  v("cohortsDef", cohortsDef);
  v("savedCohortKey", savedCohortKey);
}

void ToolkitABCohortProvider::OnCreated() {
  if (savedCohortKey.empty() || engine().platform().preferences == nullptr)
    return;
  // The store is looked up at each call: the preference store may be replaced (tests) and
  // must never be reached through a stale pointer.
  Setup(
      [this] {
        engine::Preferences* prefs = engine().platform().preferences;
        // A missing store reads as "", which GetPlayerCohort takes as nothing saved and answers
        // with a draw.
        return prefs != nullptr ? prefs->GetString(savedCohortKey) : std::string();
      },
      [this](const std::string& cohort) {
        if (engine::Preferences* prefs = engine().platform().preferences)
          prefs->SetString(savedCohortKey, cohort);
      });
}

}  // namespace toolkit
