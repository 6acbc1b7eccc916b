/*
 * Turns a named sprite into textured triangles for the UI mesh. Populate resolves the sprite
 * through a cached atlas lookup, selects the atlas texture, then emits a stretched quad, a
 * nine-part grid or a partial fill, depending on imageType. The helpers work in the rectangle's
 * own space with y up and derive texture coordinates from position, so a cut or stretched shape
 * still samples the matching part of the sprite. Reflect reads and checks the authored fields,
 * while the drawing code guards itself again, because those fields are public and can be set
 * directly.
 */
#include "engine/ui/image.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/content/reflect.h"
#include "engine/core/math.h"
#include "engine/engine.h"
#include "engine/ui/content_fields.h"
#include "engine/ui/sprite_atlas.h"
#include "engine/ui/ui_mesh_writer.h"

namespace engine::ui {
namespace {

constexpr std::array<NamedValue<ImageType>, 3> kTypes = {{
    {"simple", ImageType::Simple},
    {"sliced", ImageType::Sliced},
    {"filled", ImageType::Filled},
}};
constexpr std::array<NamedValue<FillMethod>, 3> kMethods = {{
    {"horizontal", FillMethod::Horizontal},
    {"vertical", FillMethod::Vertical},
    {"radial", FillMethod::Radial},
}};
constexpr std::array<NamedValue<FillOrigin>, 4> kOrigins = {{
    {"left", FillOrigin::Left},
    {"right", FillOrigin::Right},
    {"bottom", FillOrigin::Bottom},
    {"top", FillOrigin::Top},
}};

using Mode = render::UiVertexMode;

// Maps a point of the rectangle linearly into the sprite's part of the atlas: rect.min gives uvMin
// and the opposite corner uvMax. The floor on the size prevents a division by zero when the
// rectangle has no width or height.
glm::vec2 UvAt(const UiRect& rect, const Sprite& s, const glm::vec2& p) {
  const glm::vec2 t = (p - rect.min) / glm::max(rect.size, glm::vec2(1e-6f));
  return s.uvMin + (s.uvMax - s.uvMin) * t;
}

// Where a ray from the centre at `radians` leaves the rectangle.
glm::vec2 EdgePoint(const UiRect& rect, float radians) {
  // The ray stops at whichever side it meets first. With half = (50, 25) and 45 degrees, tx is
  // about 70.7 and ty about 35.4, so the point lies (25, 25) from the centre, on the top edge. An
  // axis-parallel ray never meets one pair of sides, and 1e30 takes that pair out of the minimum.
  const glm::vec2 half = rect.size * 0.5f;
  const glm::vec2 dir(std::cos(radians), std::sin(radians));
  const float tx = std::abs(dir.x) > 1e-6f ? half.x / std::abs(dir.x) : 1e30f;
  const float ty = std::abs(dir.y) > 1e-6f ? half.y / std::abs(dir.y) : 1e30f;
  return rect.center() + dir * std::min(tx, ty);
}

}  // namespace

// Corners run counter-clockwise from the bottom-left, with uvMin at the low corner and uvMax at
// the high one.
void AddSpriteQuad(UiMeshWriter& out, const UiRect& rect, const glm::vec2& uvMin,
                   const glm::vec2& uvMax, const glm::vec4& tone) {
  const glm::vec2 lo = rect.min;
  const glm::vec2 hi = rect.max();
  const auto a = out.Vertex(lo, uvMin, tone, Mode::Sprite);
  const auto b = out.Vertex({hi.x, lo.y}, {uvMax.x, uvMin.y}, tone, Mode::Sprite);
  const auto c = out.Vertex(hi, uvMax, tone, Mode::Sprite);
  const auto d = out.Vertex({lo.x, hi.y}, {uvMin.x, uvMax.y}, tone, Mode::Sprite);
  out.Quad(a, b, c, d);
}

// Lists the fields by hand so that resolved_ and resolvedName_ stay at their defaults. A newly
// added authored field must be added here too, or copies silently lose it.
Image::Image(const Image& other)
    : Graphic(other),
      sprite(other.sprite),
      imageType(other.imageType),
      fillMethod(other.fillMethod),
      fillOrigin(other.fillOrigin),
      fillClockwise(other.fillClockwise),
      fillAmount(other.fillAmount),
      preserveAspect(other.preserveAspect),
      sliceScale(other.sliceScale) {}

void Image::SetFillAmount(float amount) {
  // A NaN would pass through std::clamp unchanged, so non-finite input becomes 0 first; that
  // includes positive infinity.
  fillAmount = std::isfinite(amount) ? std::clamp(amount, 0.0f, 1.0f) : 0.0f;
}

const Sprite& Image::resolvedSprite() {
  // The lookup runs only on first use or after the name changes, which is why SetSprite can simply
  // assign the field.
  if (resolved_ == nullptr || resolvedName_ != sprite) {
    const SpriteAtlas& atlas = engine().spriteAtlas();
    resolved_ = atlas.Find(sprite.empty() ? std::string_view("white") : sprite);
    if (resolved_ == nullptr)
      resolved_ = atlas.Find("white");
    // Stores the requested name, not the fallback's, so an unknown sprite is not searched for
    // again on every call.
    resolvedName_ = sprite;
  }
  return *resolved_;
}

UiRect Image::Fitted(const UiRect& rect, const Sprite& s) const {
  if (!preserveAspect || s.size.x <= 0.0f || s.size.y <= 0.0f)
    return rect;
  // The smaller ratio makes both axes fit. A 50 × 50 sprite in a 200 × 100 rectangle gets min(4,
  // 2) = 2, so it is drawn 100 × 100 with 50 free on the left and right.
  const float scale = std::min(rect.size.x / s.size.x, rect.size.y / s.size.y);
  const glm::vec2 size = s.size * scale;
  return {rect.center() - size * 0.5f, size};
}

void Image::AddSliced(UiMeshWriter& out, const UiRect& rect, const Sprite& s,
                      const glm::vec4& tone) const {
  // Border widths in canvas units: left, right (x) and bottom, top (y).
  glm::vec2 low(s.border.x, s.border.y);
  glm::vec2 high(s.border.z, s.border.w);
  low *= sliceScale;
  high *= sliceScale;
  for (int axis = 0; axis < 2; ++axis) {
    const float sum = low[axis] + high[axis];
    if (sum > rect.size[axis] && sum > 0.0f) {
      // Shrinks both borders by one factor so they keep their ratio and just meet. Borders of 30
      // and 30 on a width of 40 become 20 and 20, leaving no middle.
      const float shrink = rect.size[axis] / sum;
      low[axis] *= shrink;
      high[axis] *= shrink;
    }
  }
  const glm::vec2 uvPerPixel = (s.uvMax - s.uvMin) / glm::max(s.size, glm::vec2(1.0f));
  const float xs[4] = {rect.min.x, rect.min.x + low.x, rect.max().x - high.x, rect.max().x};
  const float ys[4] = {rect.min.y, rect.min.y + low.y, rect.max().y - high.y, rect.max().y};
  // Texture cuts use the unscaled border in sprite pixels, so sliceScale and shrinking resize the
  // drawn border without changing which part of the sprite it shows.
  const float us[4] = {s.uvMin.x, s.uvMin.x + s.border.x * uvPerPixel.x,
                       s.uvMax.x - s.border.z * uvPerPixel.x, s.uvMax.x};
  const float vs[4] = {s.uvMin.y, s.uvMin.y + s.border.y * uvPerPixel.y,
                       s.uvMax.y - s.border.w * uvPerPixel.y, s.uvMax.y};
  std::uint32_t index[4][4];
  for (int j = 0; j < 4; ++j) {
    for (int i = 0; i < 4; ++i)
      index[j][i] = out.Vertex({xs[i], ys[j]}, {us[i], vs[j]}, tone, Mode::Sprite);
  }
  for (int j = 0; j < 3; ++j) {
    for (int i = 0; i < 3; ++i) {
      // Skips parts without area, such as a side with no border or a middle used up by shrinking.
      if (xs[i + 1] - xs[i] <= 0.0f || ys[j + 1] - ys[j] <= 0.0f)
        continue;
      out.Quad(index[j][i], index[j][i + 1], index[j + 1][i + 1], index[j + 1][i]);
    }
  }
}

void Image::AddFilled(UiMeshWriter& out, const UiRect& rect, const Sprite& s,
                      const glm::vec4& tone) const {
  const float amount = math::Clamp01(fillAmount);
  if (amount <= 0.0f)
    return;
  if (fillMethod == FillMethod::Radial) {
    AddRadial(out, rect, s, tone);
    return;
  }
  UiRect part = rect;
  glm::vec2 uvMin = s.uvMin;
  glm::vec2 uvMax = s.uvMax;
  const int axis = fillMethod == FillMethod::Horizontal ? 0 : 1;
  // An origin that does not belong to the axis counts as the low end: "top" with a horizontal fill
  // starts at the left.
  const bool fromHigh = axis == 0 ? fillOrigin == FillOrigin::Right : fillOrigin == FillOrigin::Top;
  part.size[axis] = rect.size[axis] * amount;
  const float uvSpan = (s.uvMax[axis] - s.uvMin[axis]) * amount;
  // Rectangle and texture are cut by the same fraction, so the sprite is revealed rather than
  // squeezed. For amount 0.25 from the right of a rectangle 200 wide at x = 0, the part is 50
  // wide, starts at x = 150 and shows the last quarter of the sprite.
  if (fromHigh) {
    part.min[axis] = rect.max()[axis] - part.size[axis];
    uvMin[axis] = s.uvMax[axis] - uvSpan;
  } else {
    uvMax[axis] = s.uvMin[axis] + uvSpan;
  }
  AddSpriteQuad(out, part, uvMin, uvMax, tone);
}

void Image::AddRadial(UiMeshWriter& out, const UiRect& rect, const Sprite& s,
                      const glm::vec4& tone) const {
  const float amount = math::Clamp01(fillAmount);
  if (amount >= 1.0f) {
    AddSpriteQuad(out, rect, s.uvMin, s.uvMax, tone);
    return;
  }
  float start = 90.0f;
  if (fillOrigin == FillOrigin::Right)
    start = 0.0f;
  if (fillOrigin == FillOrigin::Bottom)
    start = 270.0f;
  if (fillOrigin == FillOrigin::Left)
    start = 180.0f;
  // Angles grow counter-clockwise, so a clockwise fill has a negative sweep. It cannot be zero
  // here, because AddFilled returns early for an empty amount; the divisions by sweep below depend
  // on that.
  const float sweep = 360.0f * amount * (fillClockwise ? -1.0f : 1.0f);
  // The boundary from the start angle to the end, through every corner in between.
  std::vector<float> angles{start};
  const glm::vec2 half = rect.size * 0.5f;
  const float corner = std::atan2(half.y, half.x) * math::kRad2Deg;
  const float corners[4] = {corner, 180.0f - corner, 180.0f + corner, 360.0f - corner};
  std::vector<float> between;
  for (float c : corners) {
    // The sweep may leave 0..360 in either direction, so each corner is also tried one turn lower
    // and higher. For a square, origin top, clockwise and amount 0.5, the sweep is -180 and the
    // boundary becomes 90, 45, -45, -90; the -45 is the corner at 315 less a turn. Without these
    // corners a triangle would cut straight across them.
    for (float turn : {-360.0f, 0.0f, 360.0f}) {
      const float a = c + turn;
      const float along = (a - start) / sweep;
      if (along > 0.0f && along < 1.0f)
        between.push_back(a);
    }
  }
  // Ordering by the fraction of the sweep, not by the angle, also suits clockwise fills, whose
  // angles descend.
  std::sort(between.begin(), between.end(),
            [&](float a, float b) { return (a - start) / sweep < (b - start) / sweep; });
  angles.insert(angles.end(), between.begin(), between.end());
  angles.push_back(start + sweep);
  const glm::vec2 centre = rect.center();
  const auto hub = out.Vertex(centre, UvAt(rect, s, centre), tone, Mode::Sprite);
  std::uint32_t previous = 0;
  // Builds a fan around the hub; the first boundary point only opens it, and each later one closes
  // a triangle with its predecessor.
  for (std::size_t i = 0; i < angles.size(); ++i) {
    const glm::vec2 p = EdgePoint(rect, angles[i] * math::kDeg2Rad);
    const auto v = out.Vertex(p, UvAt(rect, s, p), tone, Mode::Sprite);
    if (i > 0)
      out.Triangle(hub, previous, v);
    previous = v;
  }
}

void Image::Populate(UiMeshWriter& out, const UiRect& rect, const PopulateContext& context) {
  const Sprite& s = resolvedSprite();
  out.UseTexture(&engine().spriteAtlas().texture());
  const glm::vec4 tone = DrawColor(context.alpha);
  // Without borders there is nothing to slice, so a sliced image falls back to one stretched quad.
  // Sliced images ignore preserveAspect in both cases.
  const bool sliceable = s.border != glm::vec4(0.0f);
  switch (imageType) {
    case ImageType::Simple:
      AddSpriteQuad(out, Fitted(rect, s), s.uvMin, s.uvMax, tone);
      break;
    case ImageType::Sliced:
      if (sliceable) {
        AddSliced(out, rect, s, tone);
      } else {
        AddSpriteQuad(out, rect, s.uvMin, s.uvMax, tone);
      }
      break;
    case ImageType::Filled:
      AddFilled(out, Fitted(rect, s), s, tone);
      break;
  }
}

void Image::DescribeOperations(OperationsBuilder<Image>& b) {
  Graphic::DescribeOperations(b);
  b.Add("SetSprite", &Image::SetSprite);
  b.Add("SetFillAmount", &Image::SetFillAmount);
}

void Image::Reflect(Visitor& v) {
  Graphic::Reflect(v);
  v("sprite", sprite);
  // An empty name is valid and means white. An unknown one is reported but kept in the field, and
  // drawing falls back to white.
  if (v.reading() && !sprite.empty()) {
    const SpriteAtlas& atlas = engine().spriteAtlas();
    if (atlas.Find(sprite) == nullptr)
      ReportFieldProblem(v,
                         "unknown sprite '" + sprite + "' (the atlas has " + atlas.Names() + ")");
  }
  VisitNamed(v, "imageType", imageType, kTypes);
  VisitNamed(v, "fillMethod", fillMethod, kMethods);
  VisitNamed(v, "fillOrigin", fillOrigin, kOrigins);
  v("fillClockwise", fillClockwise);
  v("fillAmount", fillAmount);
  // Written as a negated range test so that NaN is reported too; sliceScale below uses the same
  // form.
  if (v.reading() && !(fillAmount >= 0.0f && fillAmount <= 1.0f))
    ReportFieldProblem(v, "fillAmount must lie in 0..1");
  v("preserveAspect", preserveAspect);
  v("sliceScale", sliceScale);
  if (v.reading() && !(sliceScale > 0.0f))
    ReportFieldProblem(v, "sliceScale must be positive");
}

}  // namespace engine::ui
