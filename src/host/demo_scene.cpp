/*
 * Builds a fixed showcase scene in code and draws it in a window, for a set number of frames or
 * until the user quits, with an optional screenshot of the last frame. The DemoScene constructor
 * creates the meshes and materials and lists them as props; Update then turns the props, a label
 * and the sparkles into a RenderFrame for the renderer. RunRendererDemo owns the window, the
 * renderer and the loop. The frame and the props point at materials the scene owns, so the scene
 * must outlive their use.
 */
#include "host/demo_scene.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/core/log.h"
#include "engine/input/input_translator.h"
#include "engine/render/image.h"
#include "engine/render/mesh_combiner.h"
#include "engine/render/mesh_primitives.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_generators.h"
#include "engine/window/window.h"

namespace game {
namespace {

// The demo is built from the renderer's own pieces.
using namespace engine::render;
using engine::AnimationCurve;
using engine::InputState;
using engine::InputTranslator;
using engine::Log;
using engine::Window;
using engine::WindowOptions;

constexpr float kHalfPi = 1.57079632679f;

glm::mat4 At(const glm::vec3& position) {
  return glm::translate(glm::mat4(1.0f), position);
}

// Scales about the mesh's origin first and moves afterwards, so the position itself is not scaled.
glm::mat4 At(const glm::vec3& position, const glm::vec3& scale) {
  return glm::scale(At(position), scale);
}

std::shared_ptr<Material> Toon(const glm::vec4& color, const std::string& name) {
  auto m = Material::Create("Toon", name);
  m->SetColor(color);
  return m;
}

// A round red mine with dark spikes: the thing the runner must avoid.
MeshData MakeSpikyBall() {
  const MeshData body = MakeSphere(0.5f, 20, 14);
  const MeshData spike = MakeCone(0.14f, 0.4f, 10);
  // Each part points at its source mesh, so body and spike must stay alive until CombineMeshes
  // returns.
  std::vector<MeshPart> parts = {{&body, glm::mat4(1.0f), glm::vec4(1.0f)}};
  const glm::vec3 directions[] = {{1, 0, 0},        {-1, 0, 0},      {0, 1, 0},
                                  {0, 0, 1},        {0, 0, -1},      {0.7f, 0.7f, 0},
                                  {-0.7f, 0.7f, 0}, {0, 0.7f, 0.7f}, {0, 0.7f, -0.7f}};
  const glm::vec4 dark(0.35f, 0.08f, 0.1f, 1.0f);
  for (const glm::vec3& d : directions) {
    // The rotation below expects unit vectors, and a diagonal such as (0.7, 0.7, 0) is only about
    // 0.99 long.
    const glm::vec3 n = glm::normalize(d);
    const glm::quat turn = glm::rotation(glm::vec3(0.0f, 1.0f, 0.0f), n);
    // The spike is turned from the y axis to n first and then pushed out along n; the other order
    // would swing it around the centre.
    parts.push_back({&spike, At(n * 0.55f) * glm::mat4_cast(turn), dark});
  }
  return CombineMeshes(parts);
}

// A stylised tree: trunk and two stacked cones, coloured per part.
MeshData MakeTree() {
  const MeshData trunk = MakeCylinder(0.18f, 1.0f, 10);
  const MeshData crown = MakeCone(1.0f, 1.8f, 14);
  const MeshPart parts[] = {
      {&trunk, At({0.0f, 0.5f, 0.0f}), {0.55f, 0.35f, 0.2f, 1.0f}},
      {&crown, At({0.0f, 1.6f, 0.0f}), {0.25f, 0.65f, 0.3f, 1.0f}},
      {&crown, At({0.0f, 2.4f, 0.0f}, glm::vec3(0.75f)), {0.3f, 0.75f, 0.35f, 1.0f}},
  };
  return CombineMeshes(parts);
}

// The gate frame: two posts and a top bar in one mesh.
MeshData MakeGateFrame() {
  const MeshData post = MakeRoundedBox({0.45f, 3.2f, 0.45f}, 0.12f, 3);
  const MeshData bar = MakeRoundedBox({7.0f, 0.5f, 0.5f}, 0.15f, 3);
  // The post centres at 3.25 plus half their 0.45 width reach 3.475, just inside the bar's half
  // width of 3.5.
  const MeshPart parts[] = {
      {&post, At({-3.25f, 1.6f, 0.0f}), glm::vec4(1.0f)},
      {&post, At({3.25f, 1.6f, 0.0f}), glm::vec4(1.0f)},
      {&bar, At({0.0f, 3.3f, 0.0f}), glm::vec4(1.0f)},
  };
  return CombineMeshes(parts);
}

}  // namespace

DemoScene::DemoScene(Renderer& renderer) : renderer_(renderer) {
  // Creating meshes through this helper records their handles in meshes_, the list the destructor
  // releases.
  auto mesh = [&](const MeshData& data) {
    const MeshHandle h = renderer_.CreateMesh(data);
    meshes_.push_back(h);
    return h;
  };

  // Materials.
  auto ground = Toon({0.56f, 0.84f, 0.42f, 1.0f}, "grass");
  ground->SetMainTexture(MakeNoise(128, 128, 8, 3, {0.85f, 0.85f, 0.85f, 1.0f}, glm::vec4(1.0f)));
  // 12 by 18 repeats over the 220 by 320 plane keep each tile nearly square, at about 18 units a
  // side.
  ground->mainTextureScale = {12.0f, 18.0f};
  ground->SetFloat("_RimStrength", 0.0f);
  auto track = Toon({0.80f, 0.74f, 0.98f, 1.0f}, "track");
  track->SetFloat("_RimStrength", 0.0f);
  auto stripe = Toon({1.0f, 1.0f, 1.0f, 1.0f}, "stripe");
  auto wallA = Toon({1.0f, 0.56f, 0.45f, 1.0f}, "wall coral");
  auto wallB = Toon({1.0f, 0.83f, 0.35f, 1.0f}, "wall yellow");
  auto runner = Toon({0.20f, 0.55f, 1.0f, 1.0f}, "runner");
  runner->SetFloat("_RimStrength", 0.45f);
  auto coin = Toon({1.0f, 0.80f, 0.18f, 1.0f}, "coin");
  coin->SetColor("_EmissionColor", {0.30f, 0.18f, 0.0f, 1.0f});
  coin->SetFloat("_RimStrength", 0.5f);
  badItem_ = Toon({0.95f, 0.12f, 0.12f, 1.0f}, "bad item");
  auto gate = Toon({0.20f, 0.85f, 0.38f, 1.0f}, "gate");
  auto panel = Material::Create("Unlit", "gate panel");
  panel->SetColor({0.35f, 1.0f, 0.45f, 0.30f});
  panel->blend = BlendMode::AlphaBlend;
  panel->doubleSided = true;
  auto tree = Toon(glm::vec4(1.0f), "tree");
  // The props hold bare pointers, so this list is what keeps their materials alive after the
  // constructor returns. A material used in Add must be listed here or held by another member.
  materials_ = {ground, track, stripe, wallA, wallB, runner, coin, badItem_, gate, panel, tree};

  sky_ = Material::Create("Sky", "sky");
  sky_->SetColor("_TopColor", {0.22f, 0.52f, 0.97f, 1.0f});
  sky_->SetColor("_HorizonColor", {0.80f, 0.92f, 1.0f, 1.0f});
  sky_->SetColor("_BottomColor", {0.72f, 0.86f, 0.97f, 1.0f});

  sparkle_ = Material::Create("Particle", "sparkle");
  sparkle_->SetMainTexture(MakeRadialGlow(64, glm::vec4(1.0f), {1.0f, 1.0f, 1.0f, 0.0f}, 2.2f));
  sparkle_->SetColor("_TintColor", {1.0f, 0.86f, 0.25f, 1.0f});
  sparkle_->blend = BlendMode::AlphaBlend;

  // Ground, track and lane stripes.
  Add(mesh(MakePlane({220.0f, 320.0f}, 8, 8)), ground, At({0.0f, -0.25f, 120.0f}));
  // A height of 0.3 centred at -0.15 puts the top of the track at y = 0, the ground height Update
  // gives the shadows.
  Add(mesh(MakeBox({7.0f, 0.3f, 170.0f})), track, At({0.0f, -0.15f, 75.0f}));
  const MeshHandle stripeMesh = mesh(MakeBox({0.1f, 0.02f, 1.6f}));
  // Stripes 1.6 long at every 3.2 leave gaps of the same length. The lines at 1.17 to either side
  // split the 7 unit track into three lanes of about 2.33.
  for (float z = -4.0f; z < 150.0f; z += 3.2f) {
    Add(stripeMesh, stripe, At({-1.17f, 0.01f, z}));
    Add(stripeMesh, stripe, At({1.17f, 0.01f, z}));
  }
  // Side walls in alternating colours.
  const MeshHandle wallMesh = mesh(MakeRoundedBox({0.6f, 0.9f, 7.0f}, 0.2f, 3));
  int n = 0;
  // Pieces 7 long at every 8 leave a gap of 1, and both sides of a pair share one colour.
  for (float z = -6.0f; z < 150.0f; z += 8.0f, ++n) {
    const auto& m = n % 2 == 0 ? wallA : wallB;
    Add(wallMesh, m, At({-3.85f, 0.45f, z}));
    Add(wallMesh, m, At({3.85f, 0.45f, z}));
  }
  // Trees on the grass.
  const MeshHandle treeMesh = mesh(MakeTree());
  // The remainders scatter the trees without a random generator, so the scene is the same on each
  // run. Tree 3 stands on the right at x = 7.5 + 1 * 1.6 = 9.1 and z = 33, with a scale of 1.25.
  for (int i = 0; i < 16; ++i) {
    const float z = 6.0f + static_cast<float>(i) * 9.0f;
    const float side = i % 2 == 0 ? -1.0f : 1.0f;
    const float x = side * (7.5f + static_cast<float>((i * 7) % 5) * 1.6f);
    const float s = 1.0f + static_cast<float>((i * 3) % 4) * 0.25f;
    Add(treeMesh, tree, At({x, -0.25f, z}, glm::vec3(s)), true);
  }

  // The runner.
  runnerPosition_ = {0.0f, 0.85f, 0.0f};
  Add(mesh(MakeCapsule(0.42f, 1.7f, 20, 6)), runner, At(runnerPosition_), true);

  // Coins: standing rings that spin.
  const MeshHandle coinMesh = mesh(MakeTorus(0.34f, 0.1f, 28, 10));
  // Five coins run down the middle from z = 4 to 13.6, then four in the left lane from 16 to 23.2,
  // ending just before the gate at 24.
  for (int i = 0; i < 5; ++i)
    coinPositions_.push_back({0.0f, 0.85f, 4.0f + 2.4f * static_cast<float>(i)});
  for (int i = 0; i < 4; ++i)
    coinPositions_.push_back({-2.3f, 0.85f, 16.0f + 2.4f * static_cast<float>(i)});
  // Passed as the local matrix, so the ring is tipped upright before the spin turns it about the
  // vertical. In the world matrix it would tip the spin axis too. At 120 degrees a second a turn
  // takes 3 seconds.
  const glm::mat4 standing = glm::rotate(glm::mat4(1.0f), kHalfPi, glm::vec3(1.0f, 0.0f, 0.0f));
  for (const glm::vec3& p : coinPositions_)
    Add(coinMesh, coin, At(p), true, 120.0f, standing);

  // The bad item in the right lane.
  badItemPosition_ = {2.3f, 0.65f, 9.0f};
  Add(mesh(MakeSpikyBall()), badItem_, At(badItemPosition_), true, 40.0f);

  // The gate and its translucent panel.
  gatePosition_ = {0.0f, 0.0f, 24.0f};
  Add(mesh(MakeGateFrame()), gate, At(gatePosition_), true);
  const MeshHandle panelMesh = mesh(MakePlane({6.0f, 2.9f}));
  // Tips the plane upright. Its width of 6 fits the 6.05 left between the posts.
  Add(panelMesh, panel,
      At(gatePosition_ + glm::vec3(0.0f, 1.5f, 0.0f)) *
          glm::rotate(glm::mat4(1.0f), -kHalfPi, glm::vec3(1.0f, 0.0f, 0.0f)));

  // Sparkles bursting around a coin.
  ParticleEmitterSettings sparkle;
  sparkle.duration = 1.2f;
  sparkle.looping = true;
  sparkle.emissionRate = 12.0f;
  sparkle.bursts = {{0.0f, 28}};
  // Well above what is alive at once: the burst of 28 plus about 11 from the steady rate (12 a
  // second for 0.9 seconds).
  sparkle.maxParticles = 120;
  sparkle.lifetime = 0.9f;
  sparkle.startSpeed = {1.2f, 2.6f};
  sparkle.startSize = {0.25f, 0.45f};
  sparkle.startRotation = {0.0f, 90.0f};
  sparkle.rotationSpeed = 90.0f;
  sparkle.gravity = {0.0f, -2.5f, 0.0f};
  sparkle.shape = EmitterShape::Sphere;
  sparkle.radius = 0.25f;
  // Alpha reaches zero at the end of life, so a particle fades out instead of vanishing at once.
  sparkle.colorOverLife.keys = {{0.0f, {1.0f, 1.0f, 0.9f, 1.0f}},
                                {0.5f, {1.0f, 0.85f, 0.4f, 0.9f}},
                                {1.0f, {1.0f, 0.7f, 0.2f, 0.0f}}};
  sparkle.sizeOverLife = AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.4f);
  sparkles_ = std::make_unique<ParticleSimulation>(sparkle, 42);
  // Needs at least three coins; this is the middle one of the first row, at z = 8.8.
  sparklePosition_ = coinPositions_[2];

  camera_.position = {0.0f, 5.4f, -6.8f};
  // Uses the position set above, so the two must stay in this order. The direction is normalised
  // because the look-at function expects a unit vector.
  camera_.rotation = glm::quatLookAtLH(
      glm::normalize(glm::vec3(0.0f, 1.1f, 8.0f) - camera_.position), glm::vec3(0.0f, 1.0f, 0.0f));
  camera_.fieldOfView = 60.0f;
  camera_.nearClip = 0.3f;
  camera_.farClip = 250.0f;
  camera_.clearColor = {0.80f, 0.92f, 1.0f, 1.0f};
}

// Calls the renderer, which therefore has to outlive the scene.
DemoScene::~DemoScene() {
  for (MeshHandle h : meshes_)
    renderer_.DestroyMesh(h);
}

void DemoScene::Add(MeshHandle mesh, const std::shared_ptr<Material>& material,
                    const glm::mat4& world, bool shadow, float spin, const glm::mat4& local) {
  props_.push_back({mesh, material.get(), world, shadow, spin, local});
}

void DemoScene::Update(float time, float deltaTime, RenderFrame& frame) {
  // The caller passes the same frame each time; without this the items, texts and particles would
  // pile up.
  frame.ClearLists();
  frame.camera = camera_;
  frame.light.direction = {-0.45f, -1.0f, 0.55f};
  frame.light.color = {1.0f, 0.96f, 0.9f};
  frame.light.intensity = 0.62f;
  frame.ambientColor = {0.52f, 0.56f, 0.70f};
  frame.fog.enabled = true;
  // Matches the sky's horizon, so distant props fade into it without a visible edge.
  frame.fog.color = glm::vec3(sky_->GetColor("_HorizonColor"));
  frame.fog.start = 30.0f;
  frame.fog.end = 130.0f;
  frame.sky = sky_.get();
  frame.shadows.groundHeight = 0.0f;

  for (const Prop& p : props_) {
    DrawItem item;
    item.mesh = p.mesh;
    item.material = p.material;
    // Read from right to left: the local matrix, then the spin, then the place in the world. The
    // angle comes from the total time and not from steps, so it does not drift: at 1.5 seconds a
    // coin has turned 180 degrees.
    item.world =
        p.world *
        glm::rotate(glm::mat4(1.0f), glm::radians(p.spin * time), glm::vec3(0.0f, 1.0f, 0.0f)) *
        p.local;
    item.blobShadow = p.shadow;
    frame.items.push_back(item);
  }

  TextItem label;
  label.text = "x2";
  label.world = At(gatePosition_ + glm::vec3(0.0f, 4.6f, 0.0f));
  label.style.size = 1.6f;
  label.style.outlineWidth = 0.12f;
  label.color = {1.0f, 1.0f, 1.0f, 1.0f};
  label.outlineColor = {0.05f, 0.45f, 0.15f, 1.0f};
  frame.texts.push_back(label);

  const glm::mat4 emitter = At(sparklePosition_);
  // Simulated before the quads are read, so the batch shows this frame's step.
  sparkles_->Simulate(deltaTime, emitter);
  ParticleBatch batch;
  batch.material = sparkle_.get();
  sparkles_->AppendQuads(emitter, batch.quads);
  frame.particles.push_back(std::move(batch));
}

int RunRendererDemo(const DemoOptions& options) {
  Log ownLog;
  Log& log = options.log != nullptr ? *options.log : ownLog;

  WindowOptions windowOptions;
  windowOptions.title = "Fortune Sprint - renderer demo";
  windowOptions.width = options.width;
  windowOptions.height = options.height;
  windowOptions.vsync = options.vsync;
  windowOptions.hidden = options.hidden;
  std::string error;
  std::unique_ptr<Window> window = Window::Create(windowOptions, error);
  if (window == nullptr) {
    log.Error("renderer demo: " + error);
    return 1;
  }
  RendererOptions rendererOptions;
  rendererOptions.font.path = options.fontPath;
  rendererOptions.quality = options.quality;
  // Created after the window and so destroyed before it on return.
  std::unique_ptr<Renderer> renderer = Renderer::Create(rendererOptions, log, error);
  if (renderer == nullptr) {
    log.Error("renderer demo: " + error);
    return 1;
  }

  int status = 0;
  {
    // The inner block ends the scene's life while the renderer is still there to release its
    // meshes.
    DemoScene scene(*renderer);
    InputTranslator input;
    InputState state;
    RenderFrame frame;
    const float step = 1.0f / 60.0f;
    // Zero frames means run until the user quits. Time is the frame index times 1/60, not the
    // clock, so frame 90 shows the scene at 1.5 seconds however fast the machine is.
    for (int i = 0; options.frames == 0 || i < options.frames; ++i) {
      window->PollEvents(&input);
      input.PublishFrame(state);
      // Leaving here before the last frame skips the screenshot, and the status stays 0.
      if (window->quitRequested() || state.backReleased())
        break;
      scene.Update(static_cast<float>(i) * step, step, frame);
      renderer->Render(frame, window->drawableSize());
      // Never true in an endless run, so a screenshot needs a frame count.
      const bool last = options.frames > 0 && i == options.frames - 1;
      if (last && !options.screenshotPath.empty()) {
        // Read before the swap, after which the back buffer's content can no longer be relied on.
        // A failed write sets the exit status but still lets the frame be shown and the statistics
        // logged.
        if (!WritePng(renderer->ReadFramebuffer(), options.screenshotPath, error)) {
          log.Error("renderer demo: " + error);
          status = 1;
        }
      }
      window->SwapBuffers();
    }
    const RenderStats& s = renderer->stats();
    log.Info("renderer demo: " + std::to_string(s.drawCalls) + " draw calls, " +
             std::to_string(s.triangles) + " triangles, " + std::to_string(s.cpuMilliseconds) +
             " ms CPU in the last frame");
  }
  return status;
}

}  // namespace game
