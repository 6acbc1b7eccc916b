#pragma once
// The screen set of tests/fixtures/menus (a UI root with the four top-level screens, two
// popups that hide on back, one that does not, and two animated menus) over an
// application and a run controller kept inactive: only their events are used.

#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/content/asset_database.h"
#include "engine/engine.h"
#include "engine/input/input_translator.h"
#include "game/shell/app_controller.h"
#include "game/shell/core_controller.h"
#include "support/press_back.h"
#include "toolkit/menus/ui_menus_controller.h"
#include "ui/screen_types.h"
#include "ui/ui_root_controller.h"

namespace game::testing {

struct MenuScreens {
  MenuScreens() {
    engine.log().SetStderrEnabled(false);
    engine.log().AddSink(&capture);
    fs_test::RegisterTypesUpToScreens(engine, assets);
    const auto errors = assets.LoadFolder(std::string(FS_FIXTURES_DIR) + "/menus");
    for (const auto& e : errors)
      ADD_FAILURE() << e.ToString();
    engine::SceneObject* appObject = engine.CreateObject("App");
    appObject->SetActive(false);
    core = appObject->AddComponent<CoreController>();
    app = appObject->AddComponent<AppController>();
    app->coreGame = core;
    root = engine.Instantiate(*assets.FindTemplate("ui/root"), nullptr, false);
    rootController = root->GetComponent<UIRootController>();
    rootController->appController = app;
    menus = root->GetComponent<toolkit::UIMenusController>();
    root->SetActive(true);
    for (const auto& menu : menus->AllSubMenus()) {
      menu->onHide.Add([this](const std::string& n) { hidden.insert(n); });
      menu->onShow.Add([this](const std::string& n) { shown.push_back(n); });
    }
  }
  ~MenuScreens() {
    engine.Shutdown();  // the scene goes before the assets it uses
    engine.log().RemoveSink(&capture);
  }

  toolkit::UIMenuBase& Menu(const std::string& name) {
    return *root->FindDeep(name)->GetComponent<toolkit::UIMenuBase>();
  }
  engine::Animator& AnimatorOf(const std::string& name) {
    return *root->FindDeep(name)->GetComponent<engine::Animator>();
  }
  [[nodiscard]] std::vector<std::string> Stack() const {
    std::vector<std::string> names;
    for (const auto& m : menus->popupStack)
      names.push_back(m->object().name());
    return names;
  }
  // A release of the escape key in the next frame.
  void PressBack() { game::testing::PressBack(engine, keys); }

  engine::CaptureSink capture;
  engine::Engine engine;
  engine::AssetDatabase assets{engine};
  engine::InputTranslator keys;
  AppController* app = nullptr;
  CoreController* core = nullptr;
  engine::SceneObject* root = nullptr;
  UIRootController* rootController = nullptr;
  toolkit::UIMenusController* menus = nullptr;
  std::set<std::string> hidden;    // menus whose onHide was raised
  std::vector<std::string> shown;  // onShow, in order
};

}  // namespace game::testing
