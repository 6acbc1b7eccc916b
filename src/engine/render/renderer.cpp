/*
 * Sets up the GL objects needed for drawing, draws frames with them and frees them at the end.
 * Renderer forwards its calls to Impl, which holds the GL state; Create insists on a current
 * context and then runs Init, whose steps build on one another. Render picks the offscreen target
 * or the window from the current quality level, stores the camera and uniforms that the draw
 * passes share, runs those passes in a fixed order, and presents the scene before the screen UI.
 * The stats it gathers stay in Impl until the next Render and also tell ReadFramebuffer what size
 * to read.
 */
#include "engine/render/renderer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <ctime>

#include <SDL.h>

#include "engine/render/detail/renderer_impl.h"

namespace engine::render {

void StreamBuffer::Create() {
  glGenVertexArrays(1, &vao);
  glGenBuffers(1, &vbo);
}

// Zeroing both names at the end makes a second call do nothing.
void StreamBuffer::Destroy() {
  if (vao != 0)
    glDeleteVertexArrays(1, &vao);
  if (vbo != 0)
    glDeleteBuffers(1, &vbo);
  vao = vbo = 0;
}

void StreamBuffer::Upload(const void* data, std::size_t bytes) const {
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  // Passing null gives the buffer a new, uninitialised store, so the driver need not wait for
  // draws that still read the old contents. With zero bytes the buffer simply ends up empty and
  // `data` is not read.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), nullptr, GL_STREAM_DRAW);
  if (bytes > 0)
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
}

namespace {

// CPU time of the calling thread where the platform has it, wall time elsewhere.
double ThreadMilliseconds() {
#if defined(__unix__) || defined(__APPLE__)
  timespec t{};
  // If the call fails, control falls through to the steady clock below. Both clocks have an
  // arbitrary origin, so just the difference between two readings means anything.
  if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t) == 0) {
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
  }
#endif
  return std::chrono::duration<double, std::milli>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// With a buffer bound, glVertexAttribPointer takes a byte offset dressed up as a pointer.
const void* Offset(std::size_t bytes) {
  return reinterpret_cast<const void*>(bytes);
}

// Float attributes packed one after another in a StreamBuffer, `sizes` floats each.
void DescribeFloats(const StreamBuffer& buffer, std::initializer_list<int> sizes) {
  glBindVertexArray(buffer.vao);
  glBindBuffer(GL_ARRAY_BUFFER, buffer.vbo);
  // Sizes {3, 2, 4} add up to a stride of 9 floats (36 bytes), with locations 0, 1 and 2 at byte
  // offsets 0, 12 and 20. The list order therefore has to match both the vertex layout and the
  // shader's locations.
  int stride = 0;
  for (int s : sizes)
    stride += s;
  std::size_t offset = 0;
  GLuint location = 0;
  for (int s : sizes) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, s, GL_FLOAT, GL_FALSE,
                          static_cast<GLsizei>(stride * sizeof(float)), Offset(offset));
    offset += static_cast<std::size_t>(s) * sizeof(float);
    ++location;
  }
}

}  // namespace

Renderer::Impl::~Impl() {
  if (SDL_GL_GetCurrentContext() == nullptr) {
    // The context died first and took the GL objects with it; nothing may call GL now.
    for (auto& picture : modelTargets)
      static_cast<void>(picture.release());
    return;
  }
  modelTargets.clear();
  modelKeys.clear();
  // The mesh store was built around instanceBuffer, so it is torn down before that buffer is
  // deleted. The zero checks below cover an Impl whose Init stopped early and left later objects
  // uncreated.
  meshes.reset();
  textures.reset();
  target.Release();
  if (fontTexture != 0)
    glDeleteTextures(1, &fontTexture);
  if (instanceBuffer != 0)
    glDeleteBuffers(1, &instanceBuffer);
  if (cornerBuffer != 0)
    glDeleteBuffers(1, &cornerBuffer);
  if (uiIndices != 0)
    glDeleteBuffers(1, &uiIndices);
  if (emptyVao != 0)
    glDeleteVertexArrays(1, &emptyVao);
  blobs.Destroy();
  particles.Destroy();
  texts.Destroy();
  lines.Destroy();
  uiVertices.Destroy();
}

bool Renderer::Impl::Init(const RendererOptions& options, std::string& error) {
  // The order matters: ReadContext sets `gles`, which BuildPrograms passes to the shader build.
  // The first step that fails skips the rest.
  if (!ChooseQuality(options, error) || !ReadContext(error) || !BuildPrograms(error) ||
      !UploadFont(options, error)) {
    return false;
  }
  // The buffer name must exist before the mesh store receives it.
  glGenBuffers(1, &instanceBuffer);
  meshes = std::make_unique<detail::GlMeshStore>(instanceBuffer);
  textures = std::make_unique<detail::GlTextureCache>();
  glGenVertexArrays(1, &emptyVao);
  CreateBlobQuad();
  CreateStreams();
  // GL keeps an error flag set until it is read, so one query here covers the unchecked calls
  // above.
  const GLenum glError = glGetError();
  if (glError != GL_NO_ERROR) {
    error = "GL error " + std::to_string(glError) + " while setting up the renderer";
    return false;
  }
  return true;
}

bool Renderer::Impl::ChooseQuality(const RendererOptions& options, std::string& error) {
  if (options.qualityLevels.empty()) {
    error = "the renderer needs at least one quality level";
    return false;
  }
  levels = options.qualityLevels;
  // With three levels, 0 to 2 are taken as they are, while -1 or 3 gives 2.
  qualityIndex = (options.quality >= 0 && options.quality < static_cast<int>(levels.size()))
                     ? options.quality
                     : static_cast<int>(levels.size()) - 1;
  return true;
}

bool Renderer::Impl::ReadContext(std::string& error) {
  const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  if (version == nullptr) {
    error = "the GL context does not answer (glGetString(GL_VERSION) failed)";
    return false;
  }
  // ES contexts carry "OpenGL ES" in their version string and desktop ones do not.
  gles = std::strstr(version, "OpenGL ES") != nullptr;
  // Render caps the multisampling of a quality level with this limit.
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  return true;
}

bool Renderer::Impl::BuildPrograms(std::string& error) {
  // The pairs hold pointers, so Build works on the Impl's own program members rather than on
  // copies.
  for (auto [program, source] :
       {std::pair{&toon, &detail::kToonProgram}, std::pair{&unlit, &detail::kUnlitProgram},
        std::pair{&sky, &detail::kSkyProgram}, std::pair{&blob, &detail::kBlobShadowProgram},
        std::pair{&particle, &detail::kParticleProgram}, std::pair{&text, &detail::kTextProgram},
        std::pair{&line, &detail::kLineProgram}, std::pair{&ui, &detail::kUiProgram}}) {
    if (!program->Build(*source, gles, error))
      return false;
  }
  return true;
}

// Bakes the font and uploads its atlas, mipmapped: text is drawn at every size.
bool Renderer::Impl::UploadFont(const RendererOptions& options, std::string& error) {
  // Loading comes first, so a font that fails leaves no texture behind.
  font = FontAtlas::Load(options.font, &log, error);
  if (font == nullptr)
    return false;
  glGenTextures(1, &fontTexture);
  glBindTexture(GL_TEXTURE_2D, fontTexture);
  // The atlas has one byte per pixel and unpadded rows. Under GL's default alignment of 4, a
  // 510-pixel row would be read as 512 bytes and the image would shear.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, font->width(), font->height(), 0, GL_RED, GL_UNSIGNED_BYTE,
               font->pixels().data());
  // The minifying filter set below reads the smaller levels; without them the texture would be
  // incomplete.
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return true;
}

// Blob shadows: a unit quad per instance (two triangles of corners in -1..1).
void Renderer::Impl::CreateBlobQuad() {
  blobs.Create();
  glGenBuffers(1, &cornerBuffer);
  const float corners[] = {-1, -1, 1, -1, 1, 1, -1, -1, 1, 1, -1, 1};
  // glVertexAttribPointer records whichever array buffer is bound at that moment, so attribute 0
  // is described while cornerBuffer is bound and attributes 1 and 2 after switching to blobs.vbo.
  // Divisor 1 makes those two advance once per instance: 5 floats (20 bytes), split into four at
  // offset 0 and one at offset 16.
  glBindVertexArray(blobs.vao);
  glBindBuffer(GL_ARRAY_BUFFER, cornerBuffer);
  glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), Offset(0));
  glBindBuffer(GL_ARRAY_BUFFER, blobs.vbo);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, 5 * sizeof(float), Offset(0));
  glVertexAttribDivisor(1, 1);
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 1, GL_FLOAT, GL_FALSE, 5 * sizeof(float), Offset(4 * sizeof(float)));
  glVertexAttribDivisor(2, 1);
}

// The buffers refilled every frame: particles, world text, lines and the UI.
void Renderer::Impl::CreateStreams() {
  particles.Create();
  DescribeFloats(particles, {3, 2, 4});
  texts.Create();
  DescribeFloats(texts, {3, 2, 4, 4, 2});
  lines.Create();
  DescribeFloats(lines, {3, 4});
  uiVertices.Create();
  // The sizes listed below also add up to 18 floats, or 72 bytes. A field added to UiVertex must
  // be added there too, or the stride no longer fits the data.
  static_assert(sizeof(UiVertex) == 18 * sizeof(float), "UiVertex is packed floats");
  DescribeFloats(uiVertices, {3, 2, 4, 4, 4, 1});
  glGenBuffers(1, &uiIndices);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiIndices);  // recorded in the bound vertex array
  // Unbinding keeps a later element buffer bind from replacing the one just recorded for the UI.
  glBindVertexArray(0);
}

void Renderer::Impl::BeginScenePass(const glm::vec4& clear) {
  // glClear obeys the depth mask, colour mask and scissor test, so these are reset before it;
  // otherwise leftovers from earlier drawing could leave parts of the target uncleared.
  glDepthMask(GL_TRUE);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_SCISSOR_TEST);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glFrontFace(GL_CCW);
  glCullFace(GL_BACK);
  glEnable(GL_CULL_FACE);
  glClearColor(clear.x, clear.y, clear.z, clear.w);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void Renderer::Impl::WarnOnce(const std::string& key, const std::string& message) {
  // insert reports whether the key was new, so a repeated key logs nothing, even with a different
  // message.
  if (warned.insert(key).second)
    log.Warning(message);
}

void Renderer::Impl::SetFrameUniforms(const RenderFrame& frame, bool withFog) {
  // The third component is a switch: 1 applies fog and 0 turns it off, either because the frame
  // has none or because the caller passed withFog as false.
  const glm::vec3 fog(frame.fog.start, frame.fog.end, frame.fog.enabled && withFog ? 1.0f : 0.0f);
  // The light direction points away from the light, so it is negated to get the vector towards it.
  const glm::vec3 toLight = -SafeDirection(frame.light.direction);
  for (const detail::GlProgram* p : {&toon, &unlit, &blob, &particle, &text, &line}) {
    p->Use();
    p->Set("u_viewProjection", camera.viewProjection);
    p->Set("u_cameraPosition", cameraPosition);
    p->Set("u_fog", fog);
    p->Set("u_fogColor", frame.fog.color);
  }
  toon.Use();
  toon.Set("u_toLight", toLight);
  toon.Set("u_lightColor", frame.light.color * frame.light.intensity);
  toon.Set("u_ambient", frame.ambientColor);
  // Sampler uniforms hold texture unit numbers. The UI samples two textures at once and so needs
  // units 0 and 1.
  toon.Set("u_mainTex", 0);
  toon.Set("u_emissionMap", 1);
  unlit.Use();
  unlit.Set("u_mainTex", 0);
  particle.Use();
  particle.Set("u_mainTex", 0);
  text.Use();
  text.Set("u_atlas", 0);
  ui.Use();
  ui.Set("u_sprite", 0);
  ui.Set("u_font", 1);
  // The Use calls above changed the current program, so the remembered program and material no
  // longer describe the GL state and are forgotten.
  boundProgram = nullptr;
  boundMaterial = nullptr;
}

Renderer::Renderer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defined here because destroying the unique_ptr needs the complete Impl type, which the header
// merely declares.
Renderer::~Renderer() = default;

std::unique_ptr<Renderer> Renderer::Create(const RendererOptions& options, Log& log,
                                           std::string& error) {
  error.clear();
  if (SDL_GL_GetCurrentContext() == nullptr) {
    error = "no GL context is current: create the window before the renderer";
    return nullptr;
  }
  auto impl = std::make_unique<Impl>(log);
  // On failure `impl` goes out of scope, and its destructor frees whatever Init had already
  // created.
  if (!impl->Init(options, error))
    return nullptr;
  // The constructor is private, so make_unique could not call it.
  return std::unique_ptr<Renderer>(new Renderer(std::move(impl)));
}

MeshHandle Renderer::CreateMesh(const MeshData& mesh) {
  std::string error;
  const MeshHandle handle = impl_->meshes->Create(mesh, error);
  if (!handle.valid())
    impl_->log.Error("cannot upload mesh: " + error);
  return handle;
}

void Renderer::DestroyMesh(MeshHandle mesh) {
  impl_->meshes->Destroy(mesh);
}

bool Renderer::IsValid(MeshHandle mesh) const {
  return impl_->meshes->Find(mesh) != nullptr;
}

BoundingSphere Renderer::MeshBounds(MeshHandle mesh) const {
  const detail::GpuMesh* gpu = impl_->meshes->Find(mesh);
  return gpu != nullptr ? gpu->bounds : BoundingSphere{};
}

void Renderer::Render(const RenderFrame& frame, glm::ivec2 drawableSize) {
  Impl& r = *impl_;
  const auto start = std::chrono::steady_clock::now();
  const double cpuStart = ThreadMilliseconds();
  r.stats = RenderStats{};
  r.looks.BeginFrame();
  // A window can shrink to zero pixels. At least 1 x 1 keeps the divisions in the screen matrix
  // below finite.
  drawableSize = glm::max(drawableSize, glm::ivec2(1));
  r.stats.drawableSize = drawableSize;
  r.textures->BeginFrame();
  // This comes before the framebuffer, viewport and camera are set for the main scene, so whatever
  // it leaves in them is overwritten.
  r.DrawModelViews(frame);

  const QualityLevel& q = r.levels[static_cast<std::size_t>(r.qualityIndex)];
  // clamp would let a NaN through, hence the finite check. A 1920 x 1080 window at scale 0.5 gives
  // a 960 x 540 scene.
  const float scale = std::isfinite(q.renderScale) ? std::clamp(q.renderScale, 0.25f, 1.0f) : 1.0f;
  int samples = std::clamp(static_cast<int>(q.msaaSamples), 0, r.maxSamples);
  // One sample per pixel is the same as no multisampling and must not force an offscreen target by
  // itself.
  if (samples == 1)
    samples = 0;
  const glm::ivec2 sceneSize =
      glm::max(glm::ivec2(glm::round(glm::vec2(drawableSize) * scale)), glm::ivec2(1));
  bool offscreen = sceneSize != drawableSize || samples > 0;
  // A combination the GPU refused is not tried again every frame.
  const glm::ivec3 wanted(sceneSize, samples);
  // A match with the refused combination short-circuits before Ensure. A new window size or sample
  // count differs from it and gets a fresh attempt.
  if (offscreen && (wanted == r.refusedTarget || !r.target.Ensure(sceneSize, samples))) {
    if (wanted != r.refusedTarget) {
      r.refusedTarget = wanted;
      r.log.Warning("the GPU refuses a " + std::to_string(sceneSize.x) + " x " +
                    std::to_string(sceneSize.y) + " target with " + std::to_string(samples) +
                    " samples; drawing straight to the window");
    }
    offscreen = false;
  }
  // After a refusal the scene is drawn at full window size, so the level's resolution scale is
  // dropped along with its multisampling.
  const glm::ivec2 size = offscreen ? sceneSize : drawableSize;
  r.stats.sceneSize = size;
  if (offscreen) {
    r.target.BindForDrawing();
  } else {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }
  glViewport(0, 0, size.x, size.y);

  r.camera = ComputeCameraMatrices(frame.camera, glm::vec2(size));
  r.cameraPosition = frame.camera.position;
  // glm indexes [column][row], so these read the first two rows of the view rotation, which are
  // the camera's right and up axes in world space.
  r.cameraRight = glm::vec3(r.camera.view[0][0], r.camera.view[1][0], r.camera.view[2][0]);
  r.cameraUp = glm::vec3(r.camera.view[0][1], r.camera.view[1][1], r.camera.view[2][1]);
  r.frustum = ExtractFrustum(r.camera.viewProjection);

  // This clears whichever framebuffer is bound, so it has to follow the binding above.
  r.BeginScenePass(frame.camera.clearColor);

  // Reads r.camera and r.cameraPosition, which must already be set for this frame.
  r.SetFrameUniforms(frame);
  r.DrawSky(frame);
  r.CollectItems(frame.items, frame.fog);
  r.DrawOpaque();
  if (q.shadows)
    r.DrawBlobShadows(frame);
  r.DrawTransparent();
  r.DrawUi(frame.worldUi, r.camera.viewProjection, true);
  r.DrawParticles(frame);
  r.DrawText(frame);
  r.DrawLines(frame);

  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  if (offscreen)
    r.target.PresentTo(drawableSize);
  glViewport(0, 0, drawableSize.x, drawableSize.y);
  // Screen canvases in drawable pixels, origin bottom-left.
  const glm::vec2 pixels(drawableSize);
  glm::mat4 screen(1.0f);
  // Maps pixels to clip space: in an 800-pixel-wide window x = 0 goes to -1, 400 to 0 and 800 to
  // 1.
  screen[0][0] = 2.0f / pixels.x;
  screen[1][1] = 2.0f / pixels.y;
  screen[3] = glm::vec4(-1.0f, -1.0f, 0.0f, 1.0f);
  r.DrawUi(frame.screenUi, screen, false);
  r.stats.cpuMilliseconds = ThreadMilliseconds() - cpuStart;
  r.stats.wallMilliseconds =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void Renderer::WaitForGpu() const {
  glFinish();
}

const RenderStats& Renderer::stats() const {
  return impl_->stats;
}

std::span<const QualityLevel> Renderer::qualityLevels() const {
  return impl_->levels;
}
int Renderer::qualityIndex() const {
  return impl_->qualityIndex;
}
// The index stays within `levels` because ChooseQuality and ApplyQuality both check the range
// before storing it.
const QualityLevel& Renderer::quality() const {
  return impl_->levels[static_cast<std::size_t>(impl_->qualityIndex)];
}

bool Renderer::ApplyQuality(int index) {
  if (index < 0 || index >= static_cast<int>(impl_->levels.size())) {
    impl_->log.Error("quality level " + std::to_string(index) + " does not exist (0.." +
                     std::to_string(impl_->levels.size() - 1) + ")");
    return false;
  }
  impl_->qualityIndex = index;
  // The next frame builds the target the new level needs.
  impl_->target.Release();
  return true;
}

const FontAtlas& Renderer::font() const {
  return *impl_->font;
}
bool Renderer::isGles() const {
  return impl_->gles;
}

Image Renderer::ReadFramebuffer() const {
  Image image;
  const glm::ivec2 size = impl_->stats.drawableSize;
  // Before the first Render the stats still hold a zero size, and the result is an empty image.
  if (size.x <= 0 || size.y <= 0)
    return image;
  image.width = size.x;
  image.height = size.y;
  // Widening before the multiplication keeps large sizes from overflowing int.
  image.rgba.resize(static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y) * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
  // The window's alpha channel is whatever blending left there; a screenshot is opaque.
  for (std::size_t i = 3; i < image.rgba.size(); i += 4)
    image.rgba[i] = 255;
  return image;
}

}  // namespace engine::render
