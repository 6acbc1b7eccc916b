#pragma once
// A small world for the ambiance tests: an engine with the game's types, the scene's render
// settings, a pools manager, two authored special materials ("ground", and "wall" which is
// flippable and textured) and three themes, of which "bonus" is the bonus levels' own.
// The controller is made by Start(), so a test can change the records first.

#include <memory>
#include <string>

#include "engine/content/asset_database.h"
#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/render/material.h"
#include "engine/render/texture_generators.h"
#include "engine/render_scene/graphics_components.h"
#include "engine/scene/scene_object.h"
#include "game/ambiance/ambiance_controller.h"
#include "support/layer_types.h"
#include "support/record_entry.h"
#include "toolkit/pools_manager.h"

namespace game::testing {

struct AmbianceWorld {
  using AmbianceDef = Ambiance::AmbianceDef;
  using AmbianceEntry = RecordEntry<AmbianceDef>;

  AmbianceWorld() {
    engine.log().SetStderrEnabled(false);
    engine.log().AddSink(&capture);
    fs_test::RegisterTypesUpToGame(engine, assets);
    engine.CreateObject("Pools")->AddComponent<toolkit::PoolsManager>();
    settings = engine.CreateObject("Environment")->AddComponent<engine::RenderSettings>();
    settings->ambientColor = glm::vec3(0.3f);
    ground.value->SetName("Ground");
    wall.value->SetName("Wall");
    std::string error;
    wallTexture = engine::render::BuildTexture({}, error);
    wall.value->SetMainTexture(wallTexture);
    wall.value->mainTextureScale = {2.0f, 3.0f};
    sky.value->SetShader("Sky");
    for (AmbianceEntry* theme : {&a, &b, &bonus}) {
      theme->value->specialColors = {Color("ground", theme->entry.name.size() * 0.1f),
                                     Color("wall", 0.9f)};
      theme->value->fogColor = glm::vec4(0.1f * static_cast<float>(theme->entry.name.size()));
    }
    defs.value->ambiances = {a.Ref(), b.Ref()};
    defs.value->ambianceBonusLevelDef = bonus.Ref();
    defs.value->specialsMatRef = {{"ground", ground.Ref(), false}, {"wall", wall.Ref(), true}};
  }
  ~AmbianceWorld() { engine.log().RemoveSink(&capture); }

  static Ambiance::SpecialColorDef Color(const std::string& id, float red) {
    Ambiance::SpecialColorDef c;
    c.id = id;
    c.color = glm::vec4(red, 0.5f, 0.25f, 1.0f);
    c.colorAdd = glm::vec4(0.0f, red, 0.0f, 0.0f);
    c.colorEmission = glm::vec4(red, 0.0f, 0.0f, 1.0f);
    return c;
  }

  // The controller, created with `perBlock` levels per theme.
  Ambiance::AmbianceController& Start(int perBlock = 1) {
    engine::SceneObject* o = engine.CreateObject("Ambiance");
    o->SetActive(false);
    controller = o->AddComponent<Ambiance::AmbianceController>();
    controller->ambiancesDef = defs.Ref();
    controller->skyMatRef = sky.Ref();
    controller->changeAmbianceSectionCount = perBlock;
    o->SetActive(true);
    return *controller;
  }
  // An object with a renderer whose slot 0 holds `authored`, not yet active.
  engine::MeshRenderer& Renderer(const std::string& name, engine::render::Material* authored,
                                 engine::SceneObject* parent = nullptr) {
    engine::SceneObject* o = engine.CreateObject(name, parent);
    o->SetActive(false);
    auto* r = o->AddComponent<engine::MeshRenderer>();
    r->SetSharedMaterial(0, authored);
    return *r;
  }
  [[nodiscard]] std::string CurrentName() const {
    const auto& current = controller->CurrentAmbiance();
    return current ? current.entry()->name : std::string();
  }

  engine::Engine engine;
  engine::AssetDatabase assets{engine};
  engine::CaptureSink capture;
  engine::RenderSettings* settings = nullptr;
  RecordEntry<engine::render::Material> ground{"materials/ground"};
  RecordEntry<engine::render::Material> wall{"materials/wall"};
  RecordEntry<engine::render::Material> sky{"materials/sky"};
  std::shared_ptr<engine::render::Texture> wallTexture;
  AmbianceEntry a{"ambiance/a"};
  AmbianceEntry b{"ambiance/bb"};
  AmbianceEntry bonus{"ambiance/bonus"};
  RecordEntry<Ambiance::AmbiancesDef> defs{"ambiance/ambiances"};
  Ambiance::AmbianceController* controller = nullptr;
};

}  // namespace game::testing
