#pragma once
// Image: a sprite of the UI atlas (see sprite_atlas.h), tinted by its colour.
//
// Content:
//   {"type": "Image", "sprite": "coin", "color": [1, 1, 1, 1], "imageType": "simple",
//    "preserveAspect": true}
//   {"type": "Image", "sprite": "rounded-panel", "imageType": "sliced", "sliceScale": 1.5}
//   {"type": "Image", "sprite": "circle", "imageType": "filled", "fillMethod": "radial",
//    "fillOrigin": "top", "fillClockwise": true, "fillAmount": 0.65}
//
// simple stretches the sprite over the rectangle (or fits it, keeping its proportions,
// with preserveAspect); sliced keeps the sprite's borders at sliceScale canvas units per
// sprite pixel and stretches the middle (borders shrink together when the rectangle is
// too small for them); filled shows fillAmount (0..1) of it: horizontally (origin "left"
// or "right"), vertically ("bottom" or "top") or radially around the centre starting at
// "top", "right", "bottom" or "left". An empty sprite name draws the solid "white".

#include <cstdint>
#include <string>

#include "engine/ui/graphic.h"

namespace engine::ui {

struct Sprite;

enum class ImageType : std::uint8_t { Simple, Sliced, Filled };
enum class FillMethod : std::uint8_t { Horizontal, Vertical, Radial };
enum class FillOrigin : std::uint8_t { Left, Right, Bottom, Top };

class Image final : public Graphic {
 public:
  std::string sprite;
  ImageType imageType = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  FillOrigin fillOrigin = FillOrigin::Left;
  bool fillClockwise = true;
  float fillAmount = 1.0f;
  bool preserveAspect = false;
  float sliceScale = 1.0f;

  Image() = default;
  // The copy keeps the authored fields; the sprite is looked up again on first use.
  Image(const Image& other);

  void SetSprite(const std::string& name) { sprite = name; }
  // Clamped to 0..1.
  void SetFillAmount(float amount);
  // The sprite drawn (the named one, or white when the name is empty or unknown).
  [[nodiscard]] const Sprite& resolvedSprite();

  void Populate(UiMeshWriter& out, const UiRect& rect, const PopulateContext& context) override;

  static void DescribeOperations(OperationsBuilder<Image>& b);
  void Reflect(Visitor& v) override;

 private:
  // The largest rectangle of the sprite's proportions centred in `rect`.
  [[nodiscard]] UiRect Fitted(const UiRect& rect, const Sprite& s) const;
  void AddSliced(UiMeshWriter& out, const UiRect& rect, const Sprite& s,
                 const glm::vec4& tone) const;
  void AddFilled(UiMeshWriter& out, const UiRect& rect, const Sprite& s,
                 const glm::vec4& tone) const;
  void AddRadial(UiMeshWriter& out, const UiRect& rect, const Sprite& s,
                 const glm::vec4& tone) const;

  std::string resolvedName_;
  const Sprite* resolved_ = nullptr;
};

// Adds the quad `rect` with texture coordinates uvMin..uvMax (a sprite quad).
void AddSpriteQuad(UiMeshWriter& out, const UiRect& rect, const glm::vec2& uvMin,
                   const glm::vec2& uvMax, const glm::vec4& tone);

}  // namespace engine::ui
