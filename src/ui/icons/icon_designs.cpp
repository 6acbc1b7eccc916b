/*
 * Paints the game's icons from signed distance shapes joined, cut and intersected in a unit square
 * whose y axis points up. Layers go from back to front, so later fills cover earlier ones and a
 * rim is simply a larger shape painted first. The painters keep no state; the table at the end
 * pairs each with its name, and IconDesigns hands that table out.
 */
#include "ui/icons/icon_designs.h"

#include <array>
#include <cmath>

#include "engine/core/math.h"
#include "engine/ui/icon_painter.h"

namespace game {
namespace {

using engine::ui::IconDesign;
using engine::ui::IconPainter;
using engine::ui::Sdf;
using glm::vec2;
using glm::vec4;
using namespace engine::ui::sdf;
namespace math = engine::math;

// Splits 0xRRGGBB into channels from 0 to 1 with no gamma step: 0xF7A928 gives 247/255, 169/255
// and 40/255, about 0.97, 0.66 and 0.16.
constexpr vec4 Hex(unsigned rgb, float alpha = 1.0f) {
  return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f,
          static_cast<float>((rgb >> 8) & 0xFF) / 255.0f, static_cast<float>(rgb & 0xFF) / 255.0f,
          alpha};
}

// The game's icon palette.
constexpr vec4 kGoldLight = Hex(0xFFE27A);
constexpr vec4 kGold = Hex(0xF7A928);
constexpr vec4 kGoldDeep = Hex(0xD9860B);
constexpr vec4 kGoldEdge = Hex(0xA8620A);
constexpr vec4 kWhite = Hex(0xFFFFFF);
constexpr vec4 kSteelLight = Hex(0xD5DEE9);
constexpr vec4 kSteel = Hex(0x8C9BB0);
constexpr vec4 kSteelEdge = Hex(0x4B5A70);

// Paints `shape` gold with a darker rim around it.
void GoldWithRim(IconPainter& p, const Sdf& shape, float rim = 0.028f) {
  p.Fill(Grow(shape, rim), kGoldEdge);
  p.FillGradient(shape, kGoldLight, kGold);
}

// The wedge opening to the right from `center`, `halfAngle` degrees each side.
Sdf RightWedge(vec2 center, float halfAngle) {
  const float a = halfAngle * math::kDeg2Rad;
  // HalfPlane keeps the side its normal points away from. With 48 degrees the normals are about
  // (-0.74, 0.67) and (-0.74, -0.67), so a point straight to the right is inside both.
  return Intersect(HalfPlane(center, {-std::sin(a), std::cos(a)}),
                   HalfPlane(center, {-std::sin(a), -std::cos(a)}));
}

Sdf Speaker() {
  return Grow(Union(Box({0.24f, 0.5f}, {0.08f, 0.11f}, 0.02f),
                    Polygon({{0.24f, 0.4f}, {0.24f, 0.6f}, {0.46f, 0.78f}, {0.46f, 0.22f}})),
              0.025f);
}

// The screen is a hole, set slightly high: the border is 0.13 at the bottom and 0.07 at the top.
Sdf Phone() {
  return Subtract(Box({0.5f, 0.5f}, {0.16f, 0.3f}, 0.06f), Box({0.5f, 0.53f}, {0.1f, 0.2f}, 0.02f));
}

void Coin(IconPainter& p) {
  const vec2 c(0.5f, 0.5f);
  p.Fill(Circle(c, 0.47f), kGoldEdge);
  p.FillGradient(Circle(c, 0.42f), kGoldLight, kGold);
  p.Fill(Outline(Circle(c, 0.32f), 0.02f), kGoldDeep);
  // The dark star sits 0.017 lower than the light one painted over it, so it shows as a shadow
  // along the lower edges.
  p.Fill(Grow(Star({0.5f, 0.478f}, 0.19f, 0.085f), 0.012f), kGoldDeep);
  p.FillGradient(Grow(Star({0.5f, 0.495f}, 0.19f, 0.085f), 0.012f), Hex(0xFFF6C8), kGoldLight);
  // A glint along the upper-left rim.
  p.Fill(Intersect(Outline(Circle(c, 0.385f), 0.014f), HalfPlane(c, {1.0f, -1.0f})),
         Hex(0xFFFFFF, 0.55f));
}

void Star5(IconPainter& p) {
  const Sdf star = Grow(Star({0.5f, 0.47f}, 0.41f, 0.175f), 0.03f);
  p.Fill(Grow(star, 0.03f), kGoldEdge);
  p.FillGradient(star, kGoldLight, kGold);
  p.Fill(
      Intersect(Grow(Star({0.5f, 0.47f}, 0.41f, 0.175f), 0.0f), HalfPlane({0.5f, 0.5f}, {1, -1})),
      Hex(0xFFFFFF, 0.18f));
}

void Key(IconPainter& p) {
  Sdf key = Union(Circle({0.27f, 0.5f}, 0.19f), Box({0.6f, 0.5f}, {0.29f, 0.06f}, 0.03f));
  key = Union(key, Box({0.79f, 0.39f}, {0.045f, 0.08f}, 0.015f));
  key = Union(key, Box({0.66f, 0.4f}, {0.04f, 0.065f}, 0.015f));
  const Sdf hole = Circle({0.25f, 0.5f}, 0.075f);
  const vec2 c(0.5f, 0.5f);
  // A negative growth shrinks the hole from 0.075 to 0.047 in the dark layer, so the rim also runs
  // around the inside of the hole. Both layers turn about the same centre and stay aligned.
  p.Fill(Rotate(Subtract(Grow(key, 0.028f), Grow(hole, -0.028f)), c, -40.0f), kGoldEdge);
  p.FillGradient(Rotate(Subtract(key, hole), c, -40.0f), kGoldLight, kGold);
}

void Lock(IconPainter& p) {
  // The corner radius equals the half width, 0.17, which makes the top a round arch. The half
  // plane cuts the loop at y 0.5, and the body, painted later up to y 0.59, hides the cut ends.
  const Sdf shackle = Intersect(Outline(Box({0.5f, 0.6f}, {0.17f, 0.22f}, 0.17f), 0.05f),
                                HalfPlane({0.5f, 0.5f}, {0.0f, -1.0f}));
  p.Fill(Grow(shackle, 0.025f), kSteelEdge);
  p.FillGradient(shackle, kSteelLight, kSteel);
  const Sdf body = Box({0.5f, 0.35f}, {0.31f, 0.24f}, 0.07f);
  GoldWithRim(p, body);
  p.Fill(Union(Circle({0.5f, 0.39f}, 0.055f), Box({0.5f, 0.3f}, {0.024f, 0.07f}, 0.02f)),
         Hex(0x7A3E06));
}

void Gear(IconPainter& p) {
  const vec2 c(0.5f, 0.5f);
  Sdf gear = Circle(c, 0.31f);
  for (int k = 0; k < 8; ++k) {
    // Eight teeth, 45 degrees apart. The unturned one starts at y 0.72, below the disc's top at
    // 0.81, so it joins without a gap.
    gear = Union(gear, Rotate(Box({0.5f, 0.83f}, {0.075f, 0.11f}, 0.025f), c,
                              45.0f * static_cast<float>(k)));
  }
  gear = Subtract(gear, Circle(c, 0.12f));
  p.Fill(Subtract(Grow(gear, 0.028f), Circle(c, 0.09f)), kSteelEdge);
  p.FillGradient(gear, kSteelLight, kSteel);
  p.Fill(Outline(Circle(c, 0.2f), 0.018f), Hex(0x6B7A90, 0.8f));
}

void House(IconPainter& p) {
  // The chimney goes first so that the roof covers its foot.
  p.Fill(Box({0.72f, 0.76f}, {0.055f, 0.11f}, 0.015f), Hex(0x9F1D1D));
  const Sdf body = Box({0.5f, 0.3f}, {0.31f, 0.24f}, 0.03f);
  p.Fill(Grow(body, 0.025f), Hex(0x9A6A2E));
  p.FillGradient(body, Hex(0xFFF4D6), Hex(0xF6D98E));
  const Sdf roof = Grow(Polygon({{0.1f, 0.54f}, {0.5f, 0.88f}, {0.9f, 0.54f}}), 0.035f);
  p.Fill(Grow(roof, 0.025f), Hex(0x8E1B1B));
  p.FillGradient(roof, Hex(0xF87171), Hex(0xD62C2C));
  p.Fill(Box({0.5f, 0.19f}, {0.085f, 0.14f}, 0.035f), Hex(0x8A4B12));
  for (float x : {0.29f, 0.71f}) {
    p.Fill(Box({x, 0.34f}, {0.075f, 0.075f}, 0.015f), Hex(0x8A4B12));
    p.FillGradient(Box({x, 0.34f}, {0.055f, 0.055f}, 0.01f), Hex(0xBFE3FF), Hex(0x5AA9F0));
  }
}

void Chest(IconPainter& p) {
  const Sdf body = Box({0.5f, 0.31f}, {0.4f, 0.21f}, 0.05f);
  const Sdf lid = Box({0.5f, 0.62f}, {0.42f, 0.15f}, 0.09f);
  // One rim around the union keeps a dark line from showing between body and lid.
  p.Fill(Grow(Union(body, lid), 0.028f), Hex(0x4A2306));
  p.FillGradient(body, Hex(0xB8642A), Hex(0x7C3A12));
  p.FillGradient(lid, Hex(0xD98A3A), Hex(0xA8541E));
  const vec4 band = Hex(0xFBC02D);
  // The band spans y 0.453 to 0.517 and so covers the lid's lower edge at 0.47.
  p.Fill(Box({0.5f, 0.485f}, {0.42f, 0.032f}), band);
  for (float x : {0.24f, 0.76f})
    p.Fill(Box({x, 0.45f}, {0.04f, 0.34f}, 0.01f), band);
  p.Fill(Box({0.5f, 0.45f}, {0.085f, 0.1f}, 0.025f), Hex(0xA86A08));
  p.FillGradient(Box({0.5f, 0.45f}, {0.065f, 0.08f}, 0.02f), Hex(0xFFF1A8), Hex(0xF5B921));
  p.Fill(Union(Circle({0.5f, 0.47f}, 0.022f), Box({0.5f, 0.43f}, {0.011f, 0.03f})), Hex(0x5A2A06));
}

void Play(IconPainter& p) {
  p.Fill(Grow(Polygon({{0.32f, 0.22f}, {0.32f, 0.78f}, {0.8f, 0.5f}}), 0.05f), kWhite);
}

void Close(IconPainter& p) {
  p.Fill(Union(Segment({0.25f, 0.25f}, {0.75f, 0.75f}, 0.075f),
               Segment({0.25f, 0.75f}, {0.75f, 0.25f}, 0.075f)),
         kWhite);
}

void Check(IconPainter& p) {
  p.Fill(Union(Segment({0.2f, 0.52f}, {0.42f, 0.3f}, 0.075f),
               Segment({0.42f, 0.3f}, {0.82f, 0.72f}, 0.075f)),
         kWhite);
}

void Video(IconPainter& p) {
  p.Fill(Union(Box({0.4f, 0.5f}, {0.27f, 0.2f}, 0.07f),
               Grow(Polygon({{0.66f, 0.5f}, {0.88f, 0.67f}, {0.88f, 0.33f}}), 0.03f)),
         kWhite);
}

void SoundOn(IconPainter& p) {
  p.Fill(Speaker(), kWhite);
  // Both arcs share one centre near the mouth of the cone, so a single wedge trims them to the
  // same angle.
  const Sdf wedge = RightWedge({0.44f, 0.5f}, 48.0f);
  for (float radius : {0.2f, 0.34f})
    p.Fill(Intersect(Outline(Circle({0.44f, 0.5f}, radius), 0.042f), wedge), kWhite);
}

void SoundOff(IconPainter& p) {
  p.Fill(Speaker(), kWhite);
  p.Fill(Union(Segment({0.62f, 0.39f}, {0.84f, 0.61f}, 0.05f),
               Segment({0.62f, 0.61f}, {0.84f, 0.39f}, 0.05f)),
         kWhite);
}

// The tips point left for `dir` 1 and right for -1. From x 0.25 the inner tip is at 0.19 and the
// outer at 0.07; from 0.75 with -1 they mirror to 0.81 and 0.93.
Sdf Chevrons(float x, float dir) {
  Sdf marks = Union(Segment({x, 0.62f}, {x - 0.06f * dir, 0.5f}, 0.03f),
                    Segment({x - 0.06f * dir, 0.5f}, {x, 0.38f}, 0.03f));
  const float outer = x - 0.11f * dir;
  return Union(marks, Union(Segment({outer, 0.68f}, {outer - 0.07f * dir, 0.5f}, 0.03f),
                            Segment({outer - 0.07f * dir, 0.5f}, {outer, 0.32f}, 0.03f)));
}

void VibrationOn(IconPainter& p) {
  p.Fill(Phone(), kWhite);
  p.Fill(Union(Chevrons(0.25f, 1.0f), Chevrons(0.75f, -1.0f)), kWhite);
}

void VibrationOff(IconPainter& p) {
  const Sdf slash = Segment({0.2f, 0.16f}, {0.8f, 0.84f}, 0.045f);
  // The widened slash is cut out first, leaving a gap of 0.05 on each side; without it white would
  // merge into white.
  p.Fill(Subtract(Phone(), Grow(slash, 0.05f)), kWhite);
  p.Fill(slash, kWhite);
}

void Arrow(IconPainter& p) {
  p.Fill(Union(Segment({0.18f, 0.5f}, {0.76f, 0.5f}, 0.07f),
               Union(Segment({0.52f, 0.76f}, {0.79f, 0.5f}, 0.07f),
                     Segment({0.52f, 0.24f}, {0.79f, 0.5f}, 0.07f))),
         kWhite);
}

constexpr std::array<IconDesign, 16> kDesigns = {{
    {"coin", &Coin},
    {"key", &Key},
    {"lock", &Lock},
    {"gear", &Gear},
    {"house", &House},
    {"chest", &Chest},
    {"star", &Star5},
    {"play", &Play},
    {"close", &Close},
    {"check", &Check},
    {"video", &Video},
    {"sound-on", &SoundOn},
    {"sound-off", &SoundOff},
    {"vibration-on", &VibrationOn},
    {"vibration-off", &VibrationOff},
    {"arrow", &Arrow},
}};

}  // namespace

std::span<const engine::ui::IconDesign> IconDesigns() {
  // A view of a constant with static storage, so it stays valid for the whole run.
  return kDesigns;
}

}  // namespace game
