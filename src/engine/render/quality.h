#pragma once
// Quality levels: an indexed list the settings screen and the device detection choose
// from. The renderer applies the drawing part (Renderer::ApplyQuality); the physics step
// and particle budget are read by their owners.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/content/reflect.h"

namespace engine::render {

struct QualityLevel {
  std::string name;
  // The 3D scene is drawn at this fraction of the drawable size and scaled up
  // (0.25..1; clamped).
  float renderScale = 1.0f;
  // Multisampling of the 3D scene; 0 or 1 for none, clamped to what the GPU offers.
  std::int32_t msaaSamples = 0;
  bool shadows = true;
  // Most particles drawn per frame, over all systems.
  std::int32_t particleBudget = 1000;
  // Fixed physics time step in seconds.
  float physicsStep = 1.0f / 60.0f;

  void reflect(Visitor& v) {
    v("name", name);
    v("renderScale", renderScale);
    v("msaaSamples", msaaSamples);
    v("shadows", shadows);
    v("particleBudget", particleBudget);
    v("physicsStep", physicsStep);
  }
};

// Low, Medium, High, in that order.
[[nodiscard]] std::vector<QualityLevel> DefaultQualityLevels();

}  // namespace engine::render
