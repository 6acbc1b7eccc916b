#pragma once
// The shipped main scene, headless on a 540 × 960 phone screen, with the UI, animation and
// physics systems, a player data folder of its own and a scripted publishing service in
// place of the shipped one. Helpers tap the screens' buttons by their path below the UI
// root and end runs on demand.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/animation/animation_system.h"
#include "engine/content/asset_database.h"
#include "engine/engine.h"
#include "engine/input/input_translator.h"
#include "engine/physics_scene/physics_system.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "game/runner/player.h"
#include "game/runner/score_controller.h"
#include "game/shell/app_controller.h"
#include "game/shell/core_controller.h"
#include "services/publishing_service.h"
#include "support/player_data.h"
#include "support/press_back.h"
#include "support/shipped_content.h"
#include "toolkit/menus/ui_menus_controller.h"

namespace game::testing {

// A publishing service whose answers the test scripts: rewarded videos are watched or
// skipped as told, and every answer can be held back until the test releases it.
class ScriptedPublishing final : public engine::Component, public IPublishingService {
 public:
  bool rewardedAvailable = true;
  bool watchRewarded = true;
  bool holdAnswers = false;           // keep the callbacks until Release()
  std::vector<std::string> requests;  // "rewarded:<placement>", "interstitial"
  std::vector<std::string> shownButtons;
  std::vector<RewardedDone> heldRewarded;
  std::vector<InterstitialDone> heldInterstitials;

  void ShowRewardedVideo(std::string_view placement, RewardedDone done) override {
    requests.push_back("rewarded:" + std::string(placement));
    if (holdAnswers) {
      heldRewarded.push_back(std::move(done));
    } else {
      done(watchRewarded);
    }
  }
  void ReportRewardedButtonShown(std::string_view placement) override {
    shownButtons.emplace_back(placement);
  }
  bool IsRewardedVideoAvailable(bool /*showLogs*/) override { return rewardedAvailable; }
  void ShowInterstitial(InterstitialDone done, bool /*ignoreConditions*/) override {
    requests.emplace_back("interstitial");
    if (holdAnswers) {
      heldInterstitials.push_back(std::move(done));
    } else {
      done(false);
    }
  }
  // Answers every held callback (videos as watchRewarded says).
  void Release() {
    auto rewarded = std::move(heldRewarded);
    auto interstitials = std::move(heldInterstitials);
    for (auto& done : rewarded)
      done(watchRewarded);
    for (auto& done : interstitials)
      done(true);
  }
  void ShowBanner() override {}
  void HideBanner() override {}
  void ShowConsentBanner() override {}
  void OpenConsentSettings() override { ++consentSettingsOpened; }
  void QueryConsentApplies(ConsentAnswer answer) override { answer(consentApplies); }
  void GameStarted(std::string_view /*levelName*/) override {}
  void GameFinished(bool /*complete*/, float /*score*/, std::string_view /*level*/) override {}
  void IncrementGamesPlayed() override {}
  [[nodiscard]] int gamesPlayed() const override { return 0; }
  void ReportGameInteractable() override { ++interactableReports; }
  [[nodiscard]] std::string PlayerCohortName() const override { return "Control"; }

  int interactableReports = 0;
  bool consentApplies = false;
  int consentSettingsOpened = 0;
};

struct ShippedScreens : fs_test::ShippedContent {
  ShippedScreens() {
    engine.input().SetScreenSize(540, 960);
    engine.AddSystem(&physics);
    engine.AddSystem(&animation);
    engine.AddSystem(&ui);
    data.preferences->SetString("ABCohort", "Control");
    engine.InstantiateRoots(*assets.FindScene("scenes/main"));
    engine::SceneObject* service = engine.CreateObject("ScriptedPublishing");
    publishing = service->AddComponent<ScriptedPublishing>();
    IPublishingService::Register(engine, *publishing);
    app = engine.FindObjectOfType<AppController>();
    core = app->coreGame.Get();
    menus = engine.FindObjectOfType<toolkit::UIMenusController>();
    root = &menus->object();
    RunUntil([&] { return core->IsReadyToPlay(); }, 400);
  }
  ~ShippedScreens() {
    engine.Shutdown();
    engine.RemoveSystem(&ui);
    engine.RemoveSystem(&animation);
    engine.RemoveSystem(&physics);
  }

  // Frames until `done` holds, at most `limit`; whether it did.
  template <class F>
  bool RunUntil(F done, int limit) {
    for (int i = 0; i < limit; ++i) {
      if (done())
        return true;
      Idle();
    }
    return done();
  }
  void Idle() {
    engine.input().InjectTouch(engine::TouchPhase::None, engine.input().touch().position);
    engine.RunFrame();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i)
      Idle();
  }
  // Real (unscaled) seconds of frames.
  void Seconds(float s) { Frames(static_cast<int>(s * 60.0f) + 1); }

  // The object at `path` below the UI root ("MainMenu/Play").
  engine::SceneObject& At(const std::string& path) {
    engine::SceneObject* o = root->FindPath(path);
    if (o == nullptr)
      throw std::runtime_error("no UI object at " + path);
    return *o;
  }
  template <class T>
  T& Get(const std::string& path) {
    T* c = At(path).GetComponent<T>();
    if (c == nullptr)
      throw std::runtime_error("no such component at " + path);
    return *c;
  }
  [[nodiscard]] bool Visible(const std::string& path) { return At(path).activeInHierarchy(); }
  // A finger press and release on the centre of the element at `path`, as a player taps.
  void Tap(const std::string& path) {
    Frames(20);  // a player taps once the screen has popped in
    auto* rect = At(path).GetComponent<engine::ui::RectTransform>();
    ASSERT_NE(rect, nullptr) << path;
    glm::vec3 corners[4];
    rect->GetOutputCorners(corners);
    const glm::vec2 centre = (glm::vec2(corners[0]) + glm::vec2(corners[2])) * 0.5f;
    engine.input().InjectTouch(engine::TouchPhase::Began, centre);
    engine.RunFrame();
    engine.input().InjectTouch(engine::TouchPhase::Ended, centre);
    engine.RunFrame();
    Idle();
  }
  // A release of the back key in the next frame.
  void PressBack() { game::testing::PressBack(engine, keys); }
  // Names of the shown menus, bottom first.
  [[nodiscard]] std::vector<std::string> Stack() const {
    std::vector<std::string> names;
    for (const auto& m : menus->popupStack)
      names.push_back(m->object().name());
    return names;
  }
  [[nodiscard]] std::string Top() const {
    const auto names = Stack();
    return names.empty() ? std::string() : names.back();
  }

  // From the menu, the play button starts the run.
  void StartRun() {
    RunUntil([&] { return Visible("MainMenu/Play"); }, 30);
    Tap("MainMenu/Play");
    ASSERT_EQ(core->CurrentState(), &core->GS_STARTED);
    RunUntil([&] { return Top() == "CoreGame"; }, 30);
  }
  // The runner reaches the finish with `score`, stopped by a gate of `multiplier`.
  void Win(std::int64_t score, int multiplier) {
    core->scoreController->InitScore(score);
    core->CurrentPlayer()->WinAt(multiplier, false);
    RunUntil([&] { return Top() == "Victory"; }, 30);
  }
  // After a win the level-reward popup shows the way to the next item set: its continue
  // button leads on.
  void ContinuePastLevelReward() {
    ASSERT_EQ(Top(), "LevelRewards");
    Tap("LevelRewards/Panel/Continue");
    Frames(20);
  }
  void Lose() {
    core->CurrentPlayer()->OnLose();
    RunUntil([&] { return Top() == "GameOver"; }, 30);
  }

  fs_test::PlayerData data{engine};
  engine::PhysicsSystem physics{engine};
  engine::AnimationSystem animation{engine};
  engine::ui::UISystem ui{engine};
  engine::InputTranslator keys;
  ScriptedPublishing* publishing = nullptr;
  AppController* app = nullptr;
  CoreController* core = nullptr;
  engine::SceneObject* root = nullptr;
  toolkit::UIMenusController* menus = nullptr;
};

}  // namespace game::testing
