// The shop drawn in a real window: every slot's picture shows its skin's own template
// (pixels unlike the slot's background), in both tabs. With FS_WIDGET_SCREENSHOTS=DIR set
// it also writes DIR/main-menu.png, shop-characters.png, shop-items.png, shop-draw.png (the
// highlight hopping) and shop-new-character.png (the drawn character running the next level).

#include <algorithm>
#include <cmath>
#include <string>

#include "app/shop_window.h"
#include "engine/render/image.h"

namespace {

using ShopScreens = fs_test::ShopWindowTest;

// Share of a grid of samples inside `slot`'s picture whose colour stands out from the
// slot's own background on the same row (sampled beside the picture).
template <class Slot>
float PictureCoverage(const engine::render::Image& frame, const Slot& slot) {
  glm::vec3 corners[4];
  slot.thumbnails.front()->template GetComponent<engine::ui::RectTransform>()->GetOutputCorners(
      corners);
  glm::vec3 slotCorners[4];
  slot.template GetComponent<engine::ui::RectTransform>()->GetOutputCorners(slotCorners);
  const glm::vec2 low = glm::min(glm::vec2(corners[0]), glm::vec2(corners[2]));
  const glm::vec2 high = glm::max(glm::vec2(corners[0]), glm::vec2(corners[2]));
  const float edgeX = std::min(slotCorners[0].x, slotCorners[2].x) + 4.0f;
  int differing = 0;
  int samples = 0;
  for (int i = 1; i < 12; ++i) {
    for (int j = 1; j < 12; ++j) {
      const glm::vec2 at = low + (high - low) * glm::vec2(i / 12.0f, j / 12.0f);
      const glm::vec4 c = frame.PixelAt(static_cast<int>(at.x), static_cast<int>(at.y));
      const glm::vec4 b = frame.PixelAt(static_cast<int>(edgeX), static_cast<int>(at.y));
      const glm::vec4 d = glm::abs(c - b);
      differing += std::max({d.x, d.y, d.z}) > 0.12f ? 1 : 0;
      ++samples;
    }
  }
  return static_cast<float>(differing) / static_cast<float>(samples);
}

TEST_F(ShopScreens, EverySlotShowsAPictureOfItsOwnSkin) {
  StartGame();
  if (IsSkipped() || HasFatalFailure())
    return;
  app->WinCurrencies(3000);
  Seconds(1.5);
  Screenshot("main-menu");  // with its shop buttons
  game::UICharacPanel& characters = *shop->characPanels.front();
  OpenOn(&characters);
  Frames(2);
  const engine::render::Image charactersFrame = renderer->ReadFramebuffer();
  Screenshot("shop-characters");
  ASSERT_FALSE(characters.slots.empty());
  for (const auto& slot : characters.slots) {
    EXPECT_GT(PictureCoverage(charactersFrame, *slot), 0.08f)
        << game::PlayerSkinController::NameOf(slot->skinDef);
  }

  game::UIPickupsPanel& items = *shop->vehiclePanel;
  OpenOn(&items);
  const engine::render::Image itemsFrame = renderer->ReadFramebuffer();
  Screenshot("shop-items");
  ASSERT_FALSE(items.slots.empty());
  for (const auto& slot : items.slots) {
    EXPECT_GT(PictureCoverage(itemsFrame, *slot), 0.05f)
        << game::PickupsSkinsController::NameOf(slot->skinDef);
  }

  // A draw in progress, then the drawn character on the track.
  app->WinCurrencies(100000);
  OpenOn(&characters);
  characters.DrawGacha();
  ASSERT_TRUE(characters.Drawing());
  Seconds(1.0);
  Screenshot("shop-draw");
  for (int i = 0; i < 60 * 20 && characters.Drawing(); ++i)
    Frames(1);
  Seconds(1.0);
  shop->Close();
  Seconds(0.8);
  app->Go();
  Seconds(2.5);
  Screenshot("shop-new-character");
  EXPECT_EQ(capture.CountLevel(engine::LogLevel::Error), 0);
}

}  // namespace
