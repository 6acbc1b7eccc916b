/*
 * Checks how a feature's on/off answer follows from the feature table and the player's cohort, and
 * what then happens to scene objects bound to a feature. The controller asks the provider for the
 * cohort and looks for an override in the feature's entry; the provider takes the cohort from a
 * forced value, the saved string or a draw. Both hold state between calls: the controller caches
 * answers and the provider keeps the cohort it resolved. A test that changes the cohort therefore
 * runs Setup again, then clears the cache or asks for an uncached answer.
 */
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "services/ab_feature_disabler.h"
#include "services/ab_features_controller.h"
#include "services/material_ab_test.h"
#include "toolkit/toolkit_ab_cohort_provider.h"

namespace {

using toolkit::ABCohortDef;
using toolkit::ABFeature;
using toolkit::ToolkitABCohortProvider;

// An engine with one provider and one controller on the same object, fed from tables built in
// memory. The asset entries and the log capture are declared before the engine, so they are
// destroyed after it and outlive the components that refer to them.
struct FeatureFixture {
  FeatureFixture() {
    engine.log().SetStderrEnabled(false);
    engine.log().AddSink(&capture);
    def.entry.path = def.entry.name = "features";
    auto asset = std::make_unique<engine::RecordAsset<toolkit::ABFeaturesDef>>();
    // Taken before the asset is moved into the entry. Moving the unique_ptr leaves the record
    // where it is on the heap, so tests can refill the table through this pointer at any time.
    features = &asset->value;
    def.entry.asset = std::move(asset);
    // The cohorts the tests name; none is ever drawn.
    cohorts.path = cohorts.name = "cohorts";
    auto table = std::make_unique<engine::RecordAsset<toolkit::ABCohortsDef>>();
    // "Control" is not listed here but is a known cohort all the same: the refusal warnings below
    // name Control, A and B.
    table->value.cohorts = {"A", "B"};
    cohorts.asset = std::move(table);
    engine::SceneObject* o = engine.CreateObject("ab");
    // Kept inactive while the fields are filled in, so that the components find their references
    // set when the object is activated.
    o->SetActive(false);
    provider = o->AddComponent<ToolkitABCohortProvider>();
    provider->savedCohortKey.clear();
    provider->cohortsDef.Assign(&cohorts);
    controller = o->AddComponent<game::ABFeaturesController>();
    controller->cohortProvider = provider;
    controller->def.Assign(&def.entry);
    o->SetActive(true);
    provider->Setup([this] { return saved; }, [this](const std::string& c) { saved = c; });
  }
  ~FeatureFixture() { engine.log().RemoveSink(&capture); }
  // Acts as a new launch with this string in the store: running Setup again makes the provider
  // read it afresh. The controller's cache is left alone, so cached answers survive the change.
  void SetCohort(const std::string& cohort) {
    saved = cohort;
    provider->Setup([this] { return saved; }, [this](const std::string& c) { saved = c; });
  }

  struct {
    engine::AssetEntry entry;
  } def;
  engine::AssetEntry cohorts;
  engine::CaptureSink capture;
  engine::Engine engine;
  toolkit::ABFeaturesDef* features = nullptr;
  ToolkitABCohortProvider* provider = nullptr;
  game::ABFeaturesController* controller = nullptr;
  std::string saved;
};

TEST(ABFeatures, DefaultStateWithTheFirstOverrideOfThePlayersCohort) {
  FeatureFixture f;
  f.features->features = {
      ABFeature{"Bonus_Level", true, {ABCohortDef{"B", false}, ABCohortDef{"B", true}}},
      ABFeature{"Bonus_Level", false, {}},  // a second entry of a key never counts
      ABFeature{"Shorter_Levels", false, {ABCohortDef{"A", true}}}};
  struct Case {
    std::string cohort;
    bool bonus;
    bool shorter;
  };
  // B meets its first Bonus_Level override, false, which beats both the default true and the later
  // true. A has no Bonus_Level override and keeps the default true, while its own override turns
  // Shorter_Levels on. Control and the empty cohort get the defaults, true and false.
  const Case cases[] = {
      {"B", false, false}, {"A", true, true}, {"Control", true, false}, {"", true, false}};
  for (const Case& c : cases) {
    f.SetCohort(c.cohort);
    // Passing false skips the cached answer, so the cases need no ClearCache between them.
    EXPECT_EQ(f.controller->IsFeatureActive("Bonus_Level", false), c.bonus) << c.cohort;
    EXPECT_EQ(f.controller->IsFeatureActive("Shorter_Levels", false), c.shorter) << c.cohort;
    EXPECT_FALSE(f.controller->IsFeatureActive("Missing", false));
    // Keys are matched with case: the lower-case spelling counts as a missing feature, which is
    // off.
    EXPECT_FALSE(f.controller->IsFeatureActive("bonus_level", false));
  }
}

TEST(ABFeatures, AnswersAreCachedUntilClearCache) {
  FeatureFixture f;
  f.features->features = {ABFeature{"Die_At_0", false, {ABCohortDef{"A", true}}}};
  f.SetCohort("A");
  EXPECT_TRUE(f.controller->IsFeatureActive("Die_At_0"));
  f.SetCohort("B");
  // Still A's answer, although the cohort is now B; only the uncached query on the next line sees
  // the change.
  EXPECT_TRUE(f.controller->IsFeatureActive("Die_At_0"));
  EXPECT_FALSE(f.controller->IsFeatureActive("Die_At_0", false));
  f.controller->ClearCache();
  EXPECT_FALSE(f.controller->IsFeatureActive("Die_At_0"));
  EXPECT_TRUE(game::ABFeaturesController::IsActive(f.engine, "Die_At_0") == false);
}

TEST(ABFeatures, TheLocalCohortIsReadOnceDrawnWhenMissingAndSavedForGood) {
  FeatureFixture f;
  f.features->features = {ABFeature{"Die_At_0", false, {ABCohortDef{"Control", true}}}};
  f.SetCohort("");
  // No cohort table: "Control" has probability 0, so the player is in no cohort.
  EXPECT_FALSE(f.controller->IsFeatureActive("Die_At_0"));
  // The stored marker tells "drawn, in no cohort" from an empty store, which would cause another
  // draw.
  EXPECT_EQ(f.saved, ToolkitABCohortProvider::kNoCohortStored);
  EXPECT_EQ(f.capture.Count(engine::LogLevel::Info, "Draw cohort result : "), 1);
  EXPECT_EQ(f.capture.Count(engine::LogLevel::Info, "New cohort  set"), 1);
  // The next launches read the stored "no cohort" back and draw nothing: the draw is final.
  for (int launch = 0; launch < 2; ++launch) {
    f.SetCohort(f.saved);
    f.controller->ClearCache();
    EXPECT_FALSE(f.controller->IsFeatureActive("Die_At_0"));
    // The marker stays inside the store: callers get the empty name, and the absence of warnings
    // below shows it is not treated as an unknown cohort.
    EXPECT_EQ(f.provider->GetPlayerCohort(), "");
  }
  EXPECT_EQ(f.saved, ToolkitABCohortProvider::kNoCohortStored);
  EXPECT_EQ(f.capture.Count(engine::LogLevel::Info, "Draw cohort result : "), 1);
  EXPECT_EQ(f.capture.CountLevel(engine::LogLevel::Warning), 0);

  f.SetCohort("Control");
  f.controller->ClearCache();
  EXPECT_TRUE(f.controller->IsFeatureActive("Die_At_0"));
  EXPECT_EQ(f.capture.Count(engine::LogLevel::Info, "Saved cohort was : Control"), 1);
  // Changed without running Setup again, so the provider keeps the Control it has already read.
  f.saved = "Other";  // read once per launch
  EXPECT_EQ(f.provider->GetPlayerCohort(), "Control");
}

// A cohort name comes from a store the player can edit, or from the command line: one that
// is not in the cohort table puts the player in no cohort, and the stored one stays.
TEST(ABFeatures, AnUnknownSavedOrForcedCohortIsRefusedAndThePlayerIsInNoCohort) {
  FeatureFixture f;
  // The override is for "x" itself, so the feature would turn on if the unknown name were
  // accepted.
  f.features->features = {ABFeature{"Die_At_0", false, {ABCohortDef{"x", true}}}};
  struct Case {
    const char* saved;
    const char* forced;  // null: not forced
    const char* warning;
  };
  const Case cases[] = {
      {"x\n[error] forged", nullptr,
       "The saved cohort 'x\n[error] forged' is not one of the cohorts (Control, A, B); the "
       "player is in no cohort"},
      {"x", nullptr,
       "The saved cohort 'x' is not one of the cohorts (Control, A, B); the player is in no "
       "cohort"},
      {"A", "x",
       "The forced cohort 'x' is not one of the cohorts (Control, A, B); the player is in no "
       "cohort"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.saved);
    // Emptied for each case, so that the count of 1 covers this case's warning alone.
    f.capture.Clear();
    if (c.forced != nullptr)
      f.engine.platform().launchOverrides["cohort"] = c.forced;
    f.SetCohort(c.saved);
    f.controller->ClearCache();
    EXPECT_FALSE(f.controller->IsFeatureActive("Die_At_0"));
    // In the third case the saved A is valid, yet a refused forced cohort does not fall back to
    // it.
    EXPECT_EQ(f.provider->GetPlayerCohort(), "");
    EXPECT_EQ(f.capture.Count(engine::LogLevel::Warning, c.warning), 1);
    EXPECT_EQ(f.saved, c.saved) << "the stored name is kept for a version that knows it";
    f.engine.platform().launchOverrides.clear();
  }
  // The last case left A in the store. Setting the unknown y leaves it there, while setting B both
  // saves B and makes it the current cohort.
  f.provider->SetCurrentCohort("y");
  EXPECT_EQ(f.saved, "A");
  f.provider->SetCurrentCohort("B");
  EXPECT_EQ(f.saved, "B");
  EXPECT_EQ(f.provider->GetPlayerCohort(), "B");
  f.engine.platform().launchOverrides["cohort"] = "A";
  f.SetCohort("");
  EXPECT_EQ(f.provider->GetPlayerCohort(), "A") << "a known forced cohort is used";
}

// The debug panel's cohort entries: a forced cohort for the rest of the launch, as
// --cohort gives, never saved; "" forces none.
TEST(ABFeatures, AForcedCohortHoldsForTheLaunchAndIsNotSaved) {
  FeatureFixture f;
  f.features->features = {ABFeature{"Die_At_0", false, {ABCohortDef{"A", true}}}};
  f.SetCohort("B");
  EXPECT_EQ(f.provider->GetPlayerCohort(), "B");
  f.provider->ForceCohort("A");
  f.controller->ClearCache();
  EXPECT_TRUE(f.controller->IsFeatureActive("Die_At_0"));
  // Forcing the empty name puts the player in no cohort; it does not bring back the saved B, which
  // stays in the store untouched.
  f.provider->ForceCohort("");
  EXPECT_EQ(f.provider->GetPlayerCohort(), "");
  EXPECT_EQ(f.saved, "B");
}

// Without Setup there is neither a reader nor a writer for the cohort. Two reads and one write are
// tried, matching the 2 and 1 errors expected, and the refused A does not become the current
// cohort.
TEST(ABFeatures, AProviderUsedBeforeSetupLogsAndAnswersNoCohort) {
  engine::Engine engine;
  engine::CaptureSink capture;
  engine.log().SetStderrEnabled(false);
  engine.log().AddSink(&capture);
  auto* provider = engine.CreateObject("p")->AddComponent<ToolkitABCohortProvider>();
  EXPECT_EQ(provider->GetPlayerCohort(), "");
  provider->SetCurrentCohort("A");
  EXPECT_EQ(provider->GetPlayerCohort(), "");
  EXPECT_EQ(capture.Count(engine::LogLevel::Error,
                          "Please call setup of ToolkitABCohortProvider with a valid "
                          "getSavedCohortDelegate"),
            2);
  EXPECT_EQ(capture.Count(engine::LogLevel::Error,
                          "Please call setup of ToolkitABCohortProvider with a valid set "
                          "saveCohortDelegate"),
            1);
  // Here the capture is declared after the engine and destroyed first, so it has to be detached
  // before the test ends or the engine's log would keep a pointer to a dead sink.
  engine.log().RemoveSink(&capture);
}

TEST(ABFeatures, FeatureBoundObjectsAndLooksFollowTheirFeatureAtCreation) {
  FeatureFixture f;
  f.features->features = {ABFeature{"House_Building", true, {}},
                          ABFeature{"Visual_item", false, {}}};
  engine::render::Material plain("Toon", "plain");
  engine::AssetEntry plainEntry;
  plainEntry.path = plainEntry.name = "plain";
  auto plainAsset = std::make_unique<engine::RecordAsset<engine::render::Material>>();
  plainAsset->value = plain;
  plainEntry.asset = std::move(plainAsset);

  struct Case {
    const char* feature;
    bool visible;
    bool swapped;
  };
  // The two components react in opposite ways: an active feature leaves the object visible with
  // its look unchanged, an inactive one swaps the material and hides the object. A feature absent
  // from the table counts as inactive.
  const Case cases[] = {
      {"House_Building", true, false}, {"Visual_item", false, true}, {"Missing", false, true}};
  for (const Case& c : cases) {
    engine::SceneObject* o = f.engine.CreateObject(c.feature);
    o->SetActive(false);
    // The renderer starts with no material, so a non-null slot 0 afterwards means the swap took
    // place.
    auto* renderer = o->AddComponent<engine::MeshRenderer>();
    auto* look = o->AddComponent<game::MaterialABTest>();
    look->featureId = c.feature;
    look->listSkinMesh = {renderer};
    look->material.Assign(&plainEntry);
    // Last: hiding the object stops the creation of the components after it.
    o->AddComponent<game::ABFeatureDisabler>()->enableWithFeature = c.feature;
    o->SetActive(true);
    EXPECT_EQ(o->activeSelf(), c.visible) << c.feature;
    EXPECT_EQ(renderer->sharedMaterial(0) != nullptr, c.swapped) << c.feature;
  }
}

}  // namespace
